/*
 * Builds and edits a tree of JSON values whose nodes may sit in several containers at once, kept
 * alive by reference counts. Adding a child goes through one chain: canAdopt refuses a wrong kind
 * or a cycle, then adopt takes the container's reference and repoints the parent link. Removal
 * clears that link and gives the reference back, and the last release destroys the node together
 * with every descendant nobody else holds. Nodes handed out by parent, element and member carry a
 * reference the caller must release, while elements and members lend the containers themselves.
 */
#include "vkcjsonNode.h"

#include "vkcmath.h"
#include "vkcplatStringUtils.h"

#include <cfloat>
#include <unordered_set>

namespace vkc::json {

namespace {

// True when `target` is `root` or sits anywhere below it. The parent links alone miss a shared node's other
// containers, so the whole subtree is searched, with an explicit stack and each shared node visited once.
bool subtreeHolds(const Node* root, const Node* target) {
    if (root == target) {
        return true;
    }
    std::vector<const Node*> pending{root};
    std::unordered_set<const Node*> seen;
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        auto visit = [&](const Node* child) {
            // Compared before the emptiness test below, because the target may itself be an empty
            // container, which is never queued.
            if (child == target) {
                return true;
            }
            if (child && (child->elementCount() > 0 || (child->members() && !child->members()->empty())) &&
                seen.insert(child).second) {
                pending.push_back(child);
            }
            return false;
        };
        if (const auto* list = n->elements()) {
            for (const Node* child : *list) {
                if (visit(child)) {
                    return true;
                }
            }
        }
        if (const auto* map = n->members()) {
            for (const auto& entry : *map) {
                if (visit(entry.second)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

Node::Node(int32_t kind, const std::string& key) : key_(key), kind_(kind) {}

// Works off a list instead of recursing: each doomed node first moves its own doomed children onto
// the list, then is deleted with nothing left to drop.
Node::~Node() {
    std::vector<Node*> dying;
    dropChildren(dying);
    while (!dying.empty()) {
        Node* n = dying.back();
        dying.pop_back();
        n->dropChildren(dying);
        delete n; // its containers are empty now, so this does not recurse
    }
}

void Node::dropChildren(std::vector<Node*>& dying) {
    MemberMap members;
    // Emptying the containers first means a later pass over this node finds no child to count down
    // twice.
    members.swap(members_);
    ElementList elements;
    elements.swap(elements_);
    auto drop = [&](Node* child) {
        if (!child || child == this) {
            return;
        }
        // A child shared with another container may name that one as its parent, and then the link
        // must stay.
        if (child->parent_ == this) {
            child->parent_ = nullptr;
        }
        if (--child->count_ == 0) {
            dying.push_back(child);
        }
    };
    for (auto& entry : members) {
        drop(entry.second);
    }
    // Walked backwards because the destructor pops from the end: for elements 0, 1, 2 the list
    // holds 2, 1, 0, so element 0 goes first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        drop(*it);
    }
}

void Node::retain() {
    ++count_;
}

void Node::release() {
    if (--count_ < 1) {
        delete this;
    }
}

// Refiles the member before changing the key, since removeMember finds a child by its current key
// and would miss one filed under the old one.
bool Node::setKey(const std::string& key) {
    if (key == key_) {
        return true;
    }
    // Filed under the old key, the member would be written under the new one beside any member already there.
    if (parent_ && parent_->kind_ == ObjectType) {
        MemberMap& members = parent_->members_;
        auto it = members.find(key_);
        if (it != members.end() && it->second == this) {
            if (members.count(key)) {
                return false;
            }
            // Extracting moves the existing map entry, so the reference count and parent link need
            // no change.
            auto entry = members.extract(it);
            entry.key() = key;
            members.insert(std::move(entry));
        }
    }
    key_ = key;
    return true;
}

Node* Node::parent() const {
    // Qualified because the member function retain, which takes no argument, would otherwise hide
    // the free one.
    return json::retain(parent_);
}

int64_t Node::integerValue() const {
    if (kind_ == BoolType) {
        return bool_ ? 1 : 0;
    }
    if (kind_ == NumberType) {
        return holdsDouble_ ? vkc::math::roundToInt(double_) : integer_;
    }
    return 0;
}

double Node::doubleValue() const {
    if (kind_ == BoolType) {
        return bool_ ? 1.0 : 0.0;
    }
    if (kind_ == NumberType) {
        // Integers beyond 2^53 can lose precision here: 9007199254740993 comes back as
        // 9007199254740992.
        return holdsDouble_ ? double_ : static_cast<double>(integer_);
    }
    return 0.0;
}

std::string Node::valueAsString() const {
    switch (kind_) {
    case BoolType:
        return bool_ ? "true" : "false";
    case NumberType:
        // Integers are printed from the 64-bit field directly, so they keep every digit that
        // doubleValue could round away.
        return holdsDouble_ ? vkc::plat::doubleToString(double_) : vkc::plat::int64ToString(integer_);
    case StringType:
        return string_;
    default:
        return "";
    }
}

bool Node::setBool(bool value) {
    if (kind_ != BoolType) {
        return false;
    }
    bool_ = value;
    return true;
}

// The kind is fixed at construction, so a setter for another kind fails instead of converting.
// Within numbers, the flag decides which of the two fields counts, and the other keeps its old
// content.
bool Node::setInteger(int64_t value) {
    if (kind_ != NumberType) {
        return false;
    }
    integer_ = value;
    holdsDouble_ = false;
    return true;
}

bool Node::setDouble(double value) {
    if (kind_ != NumberType) {
        return false;
    }
    // NaN has to go first, as it compares false with both bounds and a range limit alone cannot be
    // relied on to remove it.
    double v = vkc::math::replaceNaN(value, 0.0);
    v = vkc::math::limitInfinity(v, DBL_MAX);
    double_ = vkc::math::clamp(v, -DBL_MAX, DBL_MAX);
    holdsDouble_ = true;
    return true;
}

bool Node::setString(const std::string& value) {
    if (kind_ != StringType) {
        return false;
    }
    string_ = value;
    return true;
}

void Node::__restoreNumber(int64_t integer, double value, bool holdsDouble) {
    integer_ = integer;
    double_ = value;
    holdsDouble_ = holdsDouble;
}

uint32_t Node::elementCount() const {
    return kind_ == ArrayType ? static_cast<uint32_t>(elements_.size()) : 0;
}

Node* Node::element(uint32_t index) const {
    if (kind_ != ArrayType || index >= elements_.size()) {
        return nullptr;
    }
    return json::retain(elements_[index]);
}

const Node::ElementList* Node::elements() const {
    return kind_ == ArrayType ? &elements_ : nullptr;
}

// A cycle would keep its members' counts above zero forever, so a child whose subtree already
// holds this node is refused. A child that merely sits in another container is accepted and
// becomes shared.
bool Node::canAdopt(const Node* child, int32_t kind, bool searchCycle) const {
    if (!child || child == this || kind_ != kind) {
        return false;
    }
    return !searchCycle || !subtreeHolds(child, this);
}

// Takes a reference of the container's own; the caller still holds, and must release, the one it
// had.
void Node::adopt(Node* child) {
    ++child->count_;
    child->parent_ = this;
}

bool Node::appendChecked(Node* child, bool searchCycle) {
    if (!canAdopt(child, ArrayType, searchCycle)) {
        return false;
    }
    adopt(child);
    elements_.push_back(child);
    return true;
}

bool Node::append(Node* child) {
    return appendChecked(child, true);
}

bool Node::__appendFresh(Node* child) {
    return appendChecked(child, false);
}

bool Node::__insertElementAt(uint32_t index, Node* child) {
    // For three elements, index 3 adds at the end and 4 is refused. On a non-array the count is 0,
    // so index 0 passes the first test and the kind check refuses it.
    if (index > elementCount() || !canAdopt(child, ArrayType, true)) {
        return false;
    }
    adopt(child);
    elements_.insert(elements_.begin() + index, child);
    return true;
}

bool Node::removeElement(uint32_t index) {
    if (kind_ != ArrayType || index >= elements_.size()) {
        return false;
    }
    Node* child = elements_[index];
    elements_.erase(elements_.begin() + index);
    // The link is cleared before the release, which may delete the child; a surviving child must
    // not keep pointing at a container that could die before it.
    if (child->parent_ == this) {
        child->parent_ = nullptr;
    }
    child->release();
    return true;
}

Node* Node::member(const std::string& key) const {
    if (kind_ != ObjectType) {
        return nullptr;
    }
    auto it = members_.find(key);
    return it == members_.end() ? nullptr : json::retain(it->second);
}

const Node::MemberMap* Node::members() const {
    return kind_ == ObjectType ? &members_ : nullptr;
}

bool Node::insertChecked(Node* child, bool searchCycle) {
    if (!canAdopt(child, ObjectType, searchCycle)) {
        return false;
    }
    // An occupied key leaves the existing member in place, and adoption waits until the entry is
    // in, so a refused child keeps its count and parent.
    auto [it, added] = members_.try_emplace(child->key_, child);
    if (!added) {
        return false;
    }
    adopt(child);
    return true;
}

bool Node::insert(Node* child) {
    return insertChecked(child, true);
}

bool Node::__insertFresh(Node* child) {
    return insertChecked(child, false);
}

bool Node::removeMember(Node* child) {
    if (!child || kind_ != ObjectType) {
        return false;
    }
    auto it = members_.find(child->key_);
    // The identity check keeps a different node that happens to have the same key from being
    // removed in the child's place.
    if (it == members_.end() || it->second != child) {
        return false;
    }
    members_.erase(it);
    if (child->parent_ == this) {
        child->parent_ = nullptr;
    }
    child->release();
    return true;
}

Node* newNode(int32_t kind, const std::string& key) {
    return new Node(kind, key);
}

Node* newBoolNode(const std::string& key, bool value) {
    Node* n = new Node(BoolType, key);
    n->setBool(value);
    return n;
}

Node* newIntegerNode(const std::string& key, int64_t value) {
    Node* n = new Node(NumberType, key);
    n->setInteger(value);
    return n;
}

Node* newDoubleNode(const std::string& key, double value) {
    Node* n = new Node(NumberType, key);
    // Goes around setDouble, which would turn NaN into 0 and limit the infinities.
    n->__restoreNumber(0, value, true);
    return n;
}

Node* newStringNode(const std::string& key, const std::string& value) {
    Node* n = new Node(StringType, key);
    n->setString(value);
    return n;
}

Node* retain(Node* node) {
    if (node) {
        node->retain();
    }
    return node;
}

void releaseNodeRef(Node*& holder) {
    if (holder) {
        Node* n = holder;
        // The holder is nulled before the release, so it never names a node that is being
        // destroyed.
        holder = nullptr;
        n->release();
    }
}

} // namespace vkc::json
