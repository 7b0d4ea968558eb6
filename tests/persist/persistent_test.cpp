/*
 * Checks the persistent wrapper classes by their effect on JSON text. Most tests parse a document
 * into a node, give that node to a wrapper, call the wrapper and compare the text written back, so
 * a wrong result and an unwanted side effect both show. Containers hand out new wrapper objects,
 * which the tests hold in unique_ptr, while the node underneath stays shared with the container.
 * Refused calls are therefore checked twice: once by their false or null result, once by unchanged
 * text.
 */
#include "vkcjsonText.h"
#include "vkcplatPersistentArray.h"
#include "vkcplatPersistentBool.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"
#include "vkcplatPersistentVersionedData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace vkc::plat;
using vkc::json::Node;
using vkc::json::parseJSON;
using vkc::json::writeJSON;

namespace {

// Dictionary members come out in key order, not in the order they were added, so the expected
// texts list their keys sorted.
std::string compact(const PersistentData& value) {
    return writeJSON(value.__nodePtr(), false);
}

// Fresh A, B, C, each held only by the array once the test's own values are gone.
std::unique_ptr<PersistentArray> abc() {
    auto array = std::make_unique<PersistentArray>(parseJSON("[\"A\",\"B\",\"C\"]"));
    return array;
}

} // namespace

TEST(PersistentArray, InsertPlacesInPlaceOrRefusesWithoutChange) {
    // With ownContainer set, the value inserted is an array that already holds the array under
    // test. Accepting it would make the two contain each other.
    struct Case {
        uint32_t index;
        bool ownContainer;
        bool result;
        std::string after;
    };
    // The array starts with three elements, so index 3 equals the count and appends, while 4 and 5
    // lie past the end and are refused.
    const Case cases[] = {
        {1, false, true, "[\"A\",\"X\",\"B\",\"C\"]"}, {0, false, true, "[\"X\",\"A\",\"B\",\"C\"]"},
        {3, false, true, "[\"A\",\"B\",\"C\",\"X\"]"}, {5, false, false, "[\"A\",\"B\",\"C\"]"},
        {4, false, false, "[\"A\",\"B\",\"C\"]"},      {1, true, false, "[\"A\",\"B\",\"C\"]"},
    };
    for (const Case& c : cases) {
        auto array = abc();
        PersistentArray outer(nullptr, "outer");
        // Done in every case, not just the ownContainer one, so being held by another array is
        // also shown not to hinder an ordinary insert.
        ASSERT_TRUE(outer.append(array.get()));
        PersistentString x("X", "");
        // The cast gives both arms of the conditional the common type PersistentData*.
        EXPECT_EQ(array->insert(c.index, c.ownContainer ? static_cast<PersistentData*>(&outer) : &x), c.result)
            << c.index;
        EXPECT_EQ(compact(*array), c.after) << c.index;
    }
    auto array = abc();
    EXPECT_FALSE(array->insert(0, nullptr));
    // The shortest possible cycle: an array put into itself.
    EXPECT_FALSE(array->insert(0, array.get()));
    EXPECT_EQ(compact(*array), "[\"A\",\"B\",\"C\"]");
}

TEST(PersistentArray, RemovalsWrapByKindAndStillRemoveNulls) {
    PersistentArray array(parseJSON("[1,null]"));
    // A JSON null has no wrapper class, so the result is nullptr even though the element is
    // removed. Only the text, now "[1]", tells this apart from a call that did nothing.
    EXPECT_EQ(array.removeLast(), nullptr);
    EXPECT_EQ(compact(array), "[1]");
    std::unique_ptr<PersistentData> last(array.removeLast());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->dataType(), PersistentData::NumberType);
    EXPECT_EQ(array.count(), 0u);
    // On an empty array nullptr means that there was nothing to remove.
    EXPECT_EQ(array.removeLast(), nullptr);
    EXPECT_EQ(array.removeAt(0), nullptr);

    PersistentArray mixed(parseJSON("[1,null,\"x\"]"));
    // Index 3 equals the count of the three-element array, one past the last valid index.
    EXPECT_EQ(mixed.removeAt(3), nullptr);
    std::unique_ptr<PersistentData> middle(mixed.get(1));
    // Here nullptr stands for the null element at index 1, which is within range.
    EXPECT_EQ(middle, nullptr);
    mixed.clear();
    EXPECT_EQ(mixed.count(), 0u);
    EXPECT_EQ(compact(mixed), "[]");
}

TEST(PersistentArray, GetOrCreateInsertsAtIndexInFrontOfOtherTypes) {
    PersistentArray array(parseJSON("[7]"));
    // Index 0 holds the number 7, which is no string. The new "s" is inserted before it, and 7
    // moves to index 1.
    std::unique_ptr<PersistentString> s(array.getOrCreateString(0, "s"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(compact(array), "[\"s\",7]");
    std::unique_ptr<PersistentNumber> n(array.getOrCreateNumber(1, 9));
    EXPECT_EQ(n->intValue(), 7); // found, not created
    std::unique_ptr<PersistentBool> far(array.getOrCreateBool(9, true));
    EXPECT_EQ(far, nullptr); // past the end: nothing that a later change would be lost in
    EXPECT_EQ(compact(array), "[\"s\",7]");
}

TEST(PersistentArray, ItemsGoInInListOrder) {
    // The int64_t type selects the integer constructor, since the class can also be built from a
    // floating value.
    PersistentNumber one(int64_t{1}, "one");
    PersistentString two("2", "two");
    // The list is filled with the addresses of one and two, and both containers are built from
    // that same list. The keys matter to the dictionary alone; the array's text shows just the
    // values.
    PersistentItems items;
    items.pushBack(&one);
    items.pushBack(&two);
    PersistentArray array(&items, "list");
    PersistentDictionary dictionary(&items, "map");
    EXPECT_EQ(compact(array), "[1,\"2\"]");
    EXPECT_EQ(array.key(), "list");
    EXPECT_EQ(compact(dictionary), "{\"one\":1,\"two\":\"2\"}");
}

TEST(PersistentDictionary, GetWrapsEachKindAsItsClass) {
    PersistentDictionary dictionary(parseJSON("{\"a\":[1],\"b\":true,\"c\":{},\"n\":1.5,\"s\":\"x\",\"z\":null}"));
    struct Case {
        const char* key;
        int32_t type;
    };
    // Type 0 stands for a null wrapper, so a member that is null and a key that is absent give the
    // same answer from get().
    const Case cases[] = {{"a", PersistentData::ArrayType},
                          {"b", PersistentData::BoolType},
                          {"c", PersistentData::DictionaryType},
                          {"n", PersistentData::NumberType},
                          {"s", PersistentData::StringType},
                          {"z", 0},
                          {"missing", 0}};
    for (const Case& c : cases) {
        std::unique_ptr<PersistentData> value(dictionary.get(c.key));
        EXPECT_EQ(value ? value->dataType() : 0, c.type) << c.key;
    }
    EXPECT_EQ(dictionary.getNumber("z"), nullptr);
    // The typed getters do not convert: a string is not read as a number, nor an array as a
    // dictionary.
    EXPECT_EQ(dictionary.getNumber("s"), nullptr);
    EXPECT_EQ(dictionary.getDictionary("a"), nullptr);
    std::unique_ptr<PersistentArray> a(dictionary.getArray("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count(), 1u);
}

TEST(PersistentDictionary, GetOrCreateFindsCreatesOrRefusesAnotherKind) {
    PersistentDictionary dictionary(parseJSON("{\"n\":\"text\"}"));
    EXPECT_EQ(dictionary.getOrCreateNumber("n", 5), nullptr) << "no value that a later change would be lost in";
    EXPECT_EQ(compact(dictionary), "{\"n\":\"text\"}");

    std::unique_ptr<PersistentBool> b(dictionary.getOrCreateBool("b", true));
    EXPECT_EQ(compact(dictionary), "{\"b\":true,\"n\":\"text\"}");
    // The default false is ignored because "b" exists. Both wrappers are separate objects over one
    // node, so a change through either is seen by the other.
    std::unique_ptr<PersistentBool> again(dictionary.getOrCreateBool("b", false));
    EXPECT_EQ(again->__nodePtr(), b->__nodePtr());
    EXPECT_TRUE(again->value());

    std::unique_ptr<PersistentNumber> d(dictionary.getOrCreateNumber("d", 0.25));
    std::unique_ptr<PersistentDictionary> sub(dictionary.getOrCreateDictionary("sub"));
    std::unique_ptr<PersistentArray> list(dictionary.getOrCreateArray("list"));
    EXPECT_EQ(compact(dictionary), "{\"b\":true,\"d\":0.25,\"list\":[],\"n\":\"text\",\"sub\":{}}");
}

TEST(PersistentDictionary, GetOrCreateOfEachKindLeavesAnyOtherKindAlone) {
    // The member is raw JSON text, and create asks for a value of a different kind under the same
    // key.
    struct Case {
        const char* member;
        std::function<PersistentData*(PersistentDictionary&)> create;
    };
    // Numbers appear twice because the integer and floating defaults are separate overloads. A
    // null member also counts as another kind: it is left alone, not filled in.
    const Case cases[] = {
        {"\"1\"", [](PersistentDictionary& d) { return d.getOrCreateNumber("m", int64_t{0}); }},
        {"true", [](PersistentDictionary& d) { return d.getOrCreateNumber("m", 0.5); }},
        {"3", [](PersistentDictionary& d) { return d.getOrCreateString("m", "s"); }},
        {"[1]", [](PersistentDictionary& d) { return d.getOrCreateBool("m", true); }},
        {"null", [](PersistentDictionary& d) { return d.getOrCreateArray("m"); }},
        {"\"x\"", [](PersistentDictionary& d) { return d.getOrCreateDictionary("m"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Built without spaces so that it can be compared directly with the compact output.
        const std::string text = std::string("{\"m\":") + c.member + "}";
        PersistentDictionary dictionary(parseJSON(text));
        std::unique_ptr<PersistentData> made(c.create(dictionary));
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(compact(dictionary), text);
    }
}

TEST(PersistentDictionary, RenamingRefilesAndRefusesATakenKey) {
    PersistentDictionary dictionary(parseJSON("{\"a\":1,\"b\":2}"));
    std::unique_ptr<PersistentData> a(dictionary.get("a"));
    EXPECT_FALSE(a->setKey("b")) << "b is taken";
    EXPECT_EQ(a->key(), "a");
    EXPECT_EQ(compact(dictionary), "{\"a\":1,\"b\":2}");
    // Renaming to the key it already has succeeds and is not mistaken for a clash with itself.
    EXPECT_TRUE(a->setKey("a"));
    EXPECT_TRUE(a->setKey("c"));
    EXPECT_EQ(compact(dictionary), "{\"b\":2,\"c\":1}");
    std::unique_ptr<PersistentData> c(dictionary.get("c"));
    ASSERT_NE(c, nullptr);
    // The rename moves the same node to the new key, so the older wrapper still refers to the live
    // member.
    EXPECT_EQ(c->__nodePtr(), a->__nodePtr());
    EXPECT_EQ(dictionary.get("a"), nullptr);
    // Reading the text back would expose a member written under a stale or repeated key. The
    // parsed node goes to no wrapper here, so the test must release it itself.
    Node* back = parseJSON(compact(dictionary));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->members()->size(), 2u) << "each member read back";
    back->release();
}

TEST(PersistentDictionary, AddAndRemoveFollowTheFilingKey) {
    PersistentDictionary dictionary(parseJSON("{\"a\":1}"));
    PersistentNumber taken(int64_t{2}, "a");
    EXPECT_FALSE(dictionary.add(&taken));
    EXPECT_FALSE(dictionary.add(nullptr));
    EXPECT_EQ(dictionary.remove("x"), nullptr);
    EXPECT_EQ(compact(dictionary), "{\"a\":1}");

    std::unique_ptr<PersistentData> a(dictionary.get("a"));
    EXPECT_TRUE(a->setKey("b")); // filed anew under "b"
    EXPECT_EQ(dictionary.remove("a"), nullptr);
    std::unique_ptr<PersistentData> b(dictionary.remove("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(compact(dictionary), "{}");
    // The removed value keeps its key "b", so it can be filed again without being renamed.
    EXPECT_TRUE(dictionary.add(b.get()));
    EXPECT_EQ(compact(dictionary), "{\"b\":1}");

    PersistentDictionary other(parseJSON("{\"k\":\"v\"}"));
    std::unique_ptr<PersistentData> k(other.remove("k"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(compact(other), "{}");
    EXPECT_TRUE(dictionary.add(k.get())); // the caller may file it elsewhere
    EXPECT_EQ(compact(dictionary), "{\"b\":1,\"k\":\"v\"}");
}

TEST(PersistentValues, ScalarsReadAndRefuseByNodeKind) {
    PersistentNumber nan(std::nan(""), "n");
    // The node keeps a double, yet reading NaN gives 0.0, and negative infinity is brought to the
    // lowest finite double.
    EXPECT_TRUE(nan.__nodePtr()->__holdsDouble());
    EXPECT_EQ(nan.floatValue(), 0.0);
    EXPECT_TRUE(nan.setFloatValue(-INFINITY));
    EXPECT_EQ(nan.floatValue(), -DBL_MAX);
    EXPECT_TRUE(nan.setIntValue(-4));
    EXPECT_EQ(nan.intValue(), -4);

    // The text "12" is not parsed as a number: reading gives 0 and both setters refuse.
    PersistentNumber overString(vkc::json::newStringNode("", "12"));
    EXPECT_EQ(overString.intValue(), 0);
    EXPECT_FALSE(overString.setIntValue(1));
    EXPECT_FALSE(overString.setFloatValue(1.0));

    // The other direction does convert for reading, so 12 becomes "12", but writing is still
    // refused.
    PersistentString overNumber(vkc::json::newIntegerNode("", 12));
    EXPECT_EQ(overNumber.value(), "12");
    EXPECT_FALSE(overNumber.setValue("x"));
    PersistentBool flag(false, "f");
    EXPECT_TRUE(flag.setValue(true));
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(flag.key(), "f");
    // node() hands out a reference that the caller must release, whereas __nodePtr() is used
    // throughout without one.
    Node* held = flag.node();
    EXPECT_EQ(held, flag.__nodePtr());
    held->release();
}

TEST(PersistentVersionedData, CreatesMissingMembersAndKeepsOthers) {
    // Constructing the wrapper is enough to add both version members, before any setter is called.
    PersistentVersionedData fresh(parseJSON("{}"), PersistentData::VersionedDataType);
    EXPECT_EQ(compact(fresh), "{\"__vn\":0,\"__vs\":\"\"}");
    EXPECT_TRUE(fresh.setVersionNumber(-1));
    EXPECT_TRUE(fresh.setVersionString("1.2"));
    EXPECT_EQ(compact(fresh), "{\"__vn\":-1,\"__vs\":\"1.2\"}");
    EXPECT_EQ(fresh.versionNumber(), -1);

    // Existing members of the wrong kind are neither replaced nor converted in place. The text
    // "two" reads as version 0, while the number under "__vs" reads as its digits.
    PersistentVersionedData odd(parseJSON("{\"__vn\":\"two\",\"__vs\":4294967297}"), 1000);
    EXPECT_EQ(odd.versionNumber(), 0);
    EXPECT_FALSE(odd.setVersionNumber(3));
    EXPECT_EQ(odd.versionString(), "4294967297");
    EXPECT_EQ(compact(odd), "{\"__vn\":\"two\",\"__vs\":4294967297}");

    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
    PersistentVersionedData wide(parseJSON("{\"__vn\":4294967297}"), 1000);
    EXPECT_EQ(wide.versionNumber(), 1);

    // An array cannot take the named members, so none are created, reads give the default and
    // writes are refused.
    PersistentVersionedData notObject(parseJSON("[]"), 1000);
    EXPECT_EQ(notObject.versionNumber(), 0);
    EXPECT_FALSE(notObject.setVersionString("x"));
    EXPECT_EQ(compact(notObject), "[]");
}
