#include "vkccoreTreeEntry.h"

#include "vkccore__EntryHandle.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>
#include <vector>

namespace vkc::core {

// The entry's own node and handles sharing its children. Children popped from the entry are kept alive here until
// the entry goes: a shown tree may still point to their nodes until it is rebuilt.
class __IntTreeEntryData {
public:
    explicit __IntTreeEntryData(pui::TreeEntryData<void*>* node) : node(node) {}
    __IntTreeEntryData(const __IntTreeEntryData&) = delete;
    __IntTreeEntryData& operator=(const __IntTreeEntryData&) = delete;
    // The child nodes in the node's list belong to the child entries: the list is emptied before the node goes.
    virtual ~__IntTreeEntryData() {
        for (TreeEntry* child : children)
            delete child;
        for (TreeEntry* child : popped)
            delete child;
        node->children.clear();
        delete node;
    }

    pui::TreeEntryData<void*>* node = nullptr; // owned
    std::vector<TreeEntry*> children;          // owned
    std::vector<TreeEntry*> popped;            // owned
};

class __IntTreeEntryContainer {
public:
    // Takes the next identifier of the process; the first container gets 1, none is reused.
    __IntTreeEntryContainer() : id(++lastID), key(int32_t(id)) {}
    __IntTreeEntryContainer(const __IntTreeEntryContainer&) = delete;
    __IntTreeEntryContainer& operator=(const __IntTreeEntryContainer&) = delete;
    virtual ~__IntTreeEntryContainer() { delete data; }

    static inline uint32_t lastID = 0;

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    __IntTreeEntryData* data = nullptr; // owned; null for an empty entry
};

namespace {

using Handle = __EntryHandle<__IntTreeEntryContainer>;
using Registry = Handle::Registry;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals && pui::__uiGlobals() ? &globals->treeEntryRegistry : nullptr;
}

std::unique_ptr<pui::TreeEntryData<void*>> makeNode(const std::string& id, const EntryValue& value, void* userData) {
    using Node = pui::TreeEntryData<void*>;
    const __EntryCells cells = __cellsFromValues({value});
    switch (value.type()) {
    case EntryValue::kText:
        return std::make_unique<Node>(id, value.text(), userData, true, false);
    case EntryValue::kImage:
        return std::make_unique<Node>(id, cells.imageIDs.front(), userData, true, false);
    case EntryValue::kSvg:
        return std::make_unique<Node>(id, cells.svgIDs.front(), userData, true, false);
    default:
        return nullptr;
    }
}

} // namespace

TreeEntry::TreeEntry(const std::string& id, const EntryValue& value, void* userData, bool enabled, bool expanded)
    : container_(new __IntTreeEntryContainer) {
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    std::unique_ptr<pui::TreeEntryData<void*>> node = makeNode(id, value, userData);
    if (!node)
        return;
    node->setEnabled(enabled);
    node->setExpanded(expanded);
    container_->data = new __IntTreeEntryData(node.release());
    map->add(container_->key, container_);
}

TreeEntry::TreeEntry(const TreeEntry& other) : container_(Handle::copy(other.container_)) {}

TreeEntry::~TreeEntry() {
    Handle::release(registry(), container_);
}

TreeEntry& TreeEntry::operator=(const TreeEntry& other) {
    Handle::assign(registry(), container_, other.container_);
    return *this;
}

pui::TreeEntryData<void*>* TreeEntry::node() const {
    return Handle::record(container_, &__IntTreeEntryData::node);
}

bool TreeEntry::isEmpty() const {
    return !node();
}

std::string TreeEntry::id() const {
    const auto* entry = node();
    return entry ? entry->id() : "";
}

void TreeEntry::setID(const std::string& id) {
    if (auto* entry = node())
        entry->setID(id);
}

EntryValue TreeEntry::value() const {
    const auto* entry = node();
    if (!entry)
        return EntryValue("");
    const std::vector<EntryValue> shown =
        __valuesFromCells({entry->text()}, {entry->imageIDs()}, {entry->svgIDs()});
    return shown.empty() ? EntryValue(entry->text()) : shown.front();
}

void TreeEntry::setValue(const EntryValue& value) {
    auto* entry = node();
    if (!entry)
        return;
    const __EntryCells cells = __cellsFromValues({value});
    switch (value.type()) {
    case EntryValue::kText:
        entry->setText(value.text());
        break;
    case EntryValue::kImage:
        entry->setImageIDs(cells.imageIDs.front());
        break;
    case EntryValue::kSvg:
        entry->setSvgIDs(cells.svgIDs.front());
        break;
    default:
        break;
    }
}

bool TreeEntry::isEnabled() const {
    const auto* entry = node();
    return entry && entry->isEnabled();
}

void TreeEntry::setEnabled(bool enabled) {
    if (auto* entry = node())
        entry->setEnabled(enabled);
}

bool TreeEntry::isExpanded() const {
    const auto* entry = node();
    return entry && entry->isExpanded();
}

void TreeEntry::setExpanded(bool expanded) {
    if (auto* entry = node())
        entry->setExpanded(expanded);
}

void* TreeEntry::userData() const {
    const auto* entry = node();
    return entry ? entry->userData() : nullptr;
}

void TreeEntry::setUserData(void* userData) {
    if (auto* entry = node())
        entry->setUserData(userData);
}

uint32_t TreeEntry::childCount() const {
    if (!node())
        return 0;
    return static_cast<uint32_t>(container_->data->children.size());
}

TreeEntry* TreeEntry::childAt(uint32_t index) const {
    if (!node() || index >= childCount())
        return nullptr;
    const TreeEntry* child = container_->data->children[index];
    return child ? new TreeEntry(*child) : nullptr;
}

bool TreeEntry::contains(const TreeEntry& entry) const {
    if (!node())
        return false;
    if (container_ == entry.container_)
        return true;
    for (const TreeEntry* child : container_->data->children)
        if (child && child->contains(entry))
            return true;
    return false;
}

bool TreeEntry::pushChild(const TreeEntry& child) {
    if (!node() || child.isEmpty() || child.contains(*this))
        return false;
    container_->data->children.push_back(new TreeEntry(child));
    return true;
}

bool TreeEntry::popChild(TreeEntry& out) {
    if (!node() || container_->data->children.empty())
        return false;
    const std::unique_ptr<TreeEntry> last(childAt(childCount() - 1));
    if (!last)
        return false;
    // The popped handle stays with this entry until it goes, so the child's node outlives any tree still showing it.
    container_->data->popped.push_back(container_->data->children.back());
    container_->data->children.pop_back();
    out = *last;
    return true;
}

bool TreeEntry::operator==(const TreeEntry& other) const {
    return Handle::same(container_, other.container_);
}

bool TreeEntry::operator!=(const TreeEntry& other) const {
    return !(*this == other);
}

pui::TreeEntryData<void*>* treeEntryData(const TreeEntry& entry) {
    return entry.node();
}

} // namespace vkc::core
