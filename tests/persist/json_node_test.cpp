/*
 * Exercises the reference-counted JSON node on its own: how objects and arrays file their
 * children, when they refuse one, and how values convert between number types. A node starts with
 * one reference owned by its creator, and a container adds its own on a successful insert or
 * append. member(), element() and parent() return counted references too, so each test releases
 * what it was given. Parent links hold no reference, so a container can go while its children live
 * on.
 */
#include "vkcjsonNode.h"
#include "vkcjsonText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace vkc::json;

namespace {

// A node that reports its destruction, to see counts without reading them.
struct Probe : Node {
    // The flag belongs to the test and has to outlive the node, since the destructor writes
    // through the pointer.
    Probe(int32_t kind, const std::string& key, bool* destroyed) : Node(kind, key), destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_;
};

std::vector<std::string> memberKeys(const Node* object) {
    std::vector<std::string> keys;
    // members() is null for an array, so the argument has to be an object.
    for (const auto& entry : *object->members()) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace

TEST(JsonNode, MembersSortByUnsignedBytesAndLookupIsExact) {
    Node* root = newNode(ObjectType, "");
    for (const char* key :
         {"vCheckFreq", "Orthix mode", "__vs", "SaveCount", "autoVCheck", "__vn", "vCheckDue", "\xC3\xA9"}) {
        Node* n = newIntegerNode(key, 1);
        EXPECT_TRUE(root->insert(n)) << key;
        n->release();
    }
    // Upper case sorts before the underscore, and that before lower case. The last key starts with
    // byte C3, which as a signed char would be negative and come first.
    EXPECT_EQ(memberKeys(root), (std::vector<std::string>{"Orthix mode", "SaveCount", "__vn", "__vs", "autoVCheck",
                                                          "vCheckDue", "vCheckFreq", "\xC3\xA9"}));
    Node* prefs = newNode(ObjectType, "Prefs");
    root->insert(prefs);
    EXPECT_EQ(root->member("prefs"), nullptr);
    Node* found = root->member("Prefs");
    EXPECT_EQ(found, prefs);
    Node* parent = found->parent();
    EXPECT_EQ(parent, root);
    parent->release();
    found->release();
    prefs->release();
    root->release();
}

TEST(JsonNode, InsertUnderTakenKeyKeepsFirstAndLeavesRefusedCount) {
    Node* object = newNode(ObjectType, "");
    Node* first = newIntegerNode("a", 1);
    bool refusedGone = false;
    Node* second = new Probe(NumberType, "a", &refusedGone);
    ASSERT_TRUE(object->insert(first));
    // A refused insert takes no reference and sets no parent, so the creator's release below
    // destroys the node.
    EXPECT_FALSE(object->insert(second));
    Node* a = object->member("a");
    EXPECT_EQ(a->integerValue(), 1);
    EXPECT_EQ(second->parent(), nullptr);
    second->release(); // the creator's reference was its only one
    EXPECT_TRUE(refusedGone);
    a->release();
    first->release();
    object->release();
}

TEST(JsonNode, RefusesSelfWrongKindNullAndEveryCycle) {
    Node* array = newNode(ArrayType, "");
    Node* object = newNode(ObjectType, "");
    Node* inner = newNode(ArrayType, "");
    EXPECT_FALSE(array->append(array));
    EXPECT_FALSE(array->append(nullptr));
    EXPECT_FALSE(object->append(inner));
    EXPECT_FALSE(array->insert(inner));
    ASSERT_TRUE(array->append(inner));
    EXPECT_FALSE(inner->append(array)); // the node's own container
    EXPECT_EQ(array->elementCount(), 1u);
    EXPECT_EQ(inner->elementCount(), 0u);
    inner->release();
    object->release();
    array->release();
}

// The parent walk alone misses Y's first container once W holds Y too.
TEST(JsonNode, CycleThroughSharedNodeIsRefusedAndEverythingFrees) {
    bool xGone = false, yGone = false, wGone = false;
    Node* x = new Probe(ArrayType, "", &xGone);
    Node* y = new Probe(ArrayType, "", &yGone);
    Node* w = new Probe(ArrayType, "", &wGone);
    EXPECT_TRUE(x->append(y));
    EXPECT_TRUE(w->append(y));
    // x holds y, but y names w as its parent, so the way up from y does not meet x; the refusal
    // has to come from finding y below x.
    EXPECT_FALSE(y->append(x));
    EXPECT_EQ(writeJSON(x, false), "[[]]");
    Node* yParent = y->parent();
    EXPECT_EQ(yParent, w); // the last container is named
    yParent->release();
    y->release();
    w->release();
    EXPECT_TRUE(wGone);
    EXPECT_FALSE(yGone);
    x->release();
    EXPECT_TRUE(xGone);
    EXPECT_TRUE(yGone);
}

TEST(JsonNode, ElementsCountSharedEntriesAndRangeChecks) {
    Node* array = newNode(ArrayType, "");
    bool gone = false;
    Node* child = new Probe(StringType, "", &gone);
    ASSERT_TRUE(array->append(child));
    // The same node may be filed twice, and each entry holds a reference of its own; removing one
    // entry must leave the other's.
    ASSERT_TRUE(array->append(child));
    EXPECT_EQ(array->elementCount(), 2u);
    EXPECT_EQ(array->element(2), nullptr);
    EXPECT_FALSE(array->removeElement(2));
    EXPECT_TRUE(array->removeElement(0));
    EXPECT_EQ(array->elementCount(), 1u);
    child->release();
    EXPECT_FALSE(gone); // the remaining entry holds it
    Node* left = array->element(0);
    EXPECT_EQ(left, child);
    left->release();
    array->release();
    EXPECT_TRUE(gone);
}

TEST(JsonNode, DestroyedContainerClearsOnlyParentLinksNamingIt) {
    Node* a = newNode(ArrayType, "");
    Node* b = newNode(ArrayType, "");
    Node* kept = newNode(NullType, "");
    Node* moved = newNode(NullType, "");
    a->append(kept);
    a->append(moved);
    b->append(moved);
    a->release();
    EXPECT_EQ(kept->parent(), nullptr);
    // a was the first to hold this node, but the link already names b; clearing it without
    // comparing would lose a living parent.
    Node* p = moved->parent();
    EXPECT_EQ(p, b);
    p->release();
    kept->release();
    moved->release();
    b->release();
}

TEST(JsonNode, SetKeyRefilesTheMemberAndRefusesATakenKey) {
    Node* object = newNode(ObjectType, "");
    Node* a = newIntegerNode("a", 7);
    Node* b = newIntegerNode("b", 8);
    object->insert(a);
    object->insert(b);
    // The object files members by key, so a rename has to move the entry; onto a taken key it
    // fails and changes neither node.
    EXPECT_FALSE(a->setKey("b"));
    EXPECT_EQ(a->key(), "a");
    EXPECT_EQ(writeJSON(object, false), "{\"a\":7,\"b\":8}");
    EXPECT_TRUE(a->setKey("c"));
    EXPECT_EQ(object->member("a"), nullptr);
    Node* found = object->member("c");
    EXPECT_EQ(found, a);
    found->release();
    EXPECT_TRUE(object->removeMember(a));
    EXPECT_EQ(writeJSON(object, false), "{\"b\":8}");
    Node* loose = newIntegerNode("x", 1);
    EXPECT_TRUE(loose->setKey("b")) << "a node in no object takes any key";
    EXPECT_EQ(loose->key(), "b");
    loose->release();
    a->release();
    b->release();
    object->release();
}

TEST(JsonNode, RemoveMemberOnlyTakesTheVerySameNode) {
    Node* object = newNode(ObjectType, "");
    Node* a = newIntegerNode("a", 1);
    Node* other = newIntegerNode("a", 2);
    object->insert(a);
    // Same key but another node: what counts is identity, so the filed member stays.
    EXPECT_FALSE(object->removeMember(other));
    EXPECT_FALSE(object->removeMember(nullptr));
    EXPECT_TRUE(object->removeMember(a));
    EXPECT_EQ(object->member("a"), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    other->release();
    a->release();
    object->release();
}

TEST(JsonNode, SettersMatchKindAndDoublesAreMadeFinite) {
    Node* number = newIntegerNode("", 5);
    EXPECT_FALSE(number->setString("x"));
    EXPECT_FALSE(number->setBool(true));
    EXPECT_EQ(number->integerValue(), 5);
    // JSON can spell neither NaN nor infinity, so setDouble() stores 0 for the first and the
    // largest finite double of the same sign for the second.
    EXPECT_TRUE(number->setDouble(std::nan("")));
    EXPECT_TRUE(number->__holdsDouble());
    EXPECT_EQ(number->doubleValue(), 0.0);
    number->setDouble(INFINITY);
    EXPECT_EQ(number->doubleValue(), DBL_MAX);
    number->setDouble(-INFINITY);
    EXPECT_EQ(number->doubleValue(), -DBL_MAX);
    // 2^53 + 1 has no exact double and rounds to the even neighbour 2^53, so a large integer can
    // lose precision when read this way.
    number->setInteger((int64_t{1} << 53) + 1);
    EXPECT_EQ(number->doubleValue(), 9007199254740992.0);
    number->release();

    Node* array = newNode(ArrayType, "");
    Node* null = newNode(NullType, "");
    EXPECT_EQ(array->valueAsString(), "");
    EXPECT_EQ(null->valueAsString(), "");
    EXPECT_EQ(null->integerValue(), 0);
    EXPECT_EQ(array->members(), nullptr);
    EXPECT_EQ(null->elements(), nullptr);
    null->release();
    array->release();
}

TEST(JsonNode, IntegerValueRoundsHalfAwayAndSaturates) {
    struct Case {
        Node* node;
        int64_t expected;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond the int64_t
    // range stop at its limits, as a plain cast would be undefined there. A string is not parsed,
    // so "12" gives 0.
    const Case cases[] = {
        {newDoubleNode("", 2.5), 3},
        {newDoubleNode("", -2.5), -3},
        {newDoubleNode("", 2.4999), 2},
        {newBoolNode("", true), 1},
        {newDoubleNode("", 1e300), std::numeric_limits<int64_t>::max()},
        {newDoubleNode("", -1e300), std::numeric_limits<int64_t>::min()},
        {newDoubleNode("", std::nan("")), 0},
        {newStringNode("", "12"), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->integerValue(), c.expected) << c.node->doubleValue();
        c.node->release();
    }
}

TEST(JsonNode, ReleaseNodeRefNullsTheHolder) {
    // Two references exist here, the creator's and the retained one. releaseNodeRef() drops one
    // and nulls only the variable passed in, so held stays valid until the last release.
    Node* held = retain(newNode(NullType, ""));
    Node* holder = held;
    releaseNodeRef(holder);
    EXPECT_EQ(holder, nullptr);
    releaseNodeRef(holder); // harmless on null
    EXPECT_EQ(retain(nullptr), nullptr);
    held->release();
}
