// Dictionary and array preferences: their members through the factory, the typed reads and read-or-creates, and
// the walk over a dictionary's members.
#include "PluginFixture.h"
#include "vkcaipArtColor.h"
#include "vkcaipColor.h"
#include "vkccoreArrayPref.h"
#include "vkccoreArtColor.h"
#include "vkccoreArtColorPref.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardPointPref.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreArtboardRectPref.h"
#include "vkccoreBoolPref.h"
#include "vkccoreColorPref.h"
#include "vkccoreDashStylePref.h"
#include "vkccoreDictionaryPref.h"
#include "vkccoreNumberPref.h"
#include "vkccorePoint.h"
#include "vkccorePointPref.h"
#include "vkccoreRect.h"
#include "vkccoreRectPref.h"
#include "vkccoreSize.h"
#include "vkccoreSizePref.h"
#include "vkccoreStringPref.h"
#include "vkccoreTransformMatrix.h"
#include "vkccoreTransformMatrixPref.h"

#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vkc::core;

namespace {

class PrefContainers : public vkctest::PluginFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp(), so the flag is already in place
    // when set-up runs.
    PrefContainers() { withFacade = true; }

    // A handle of class Pref over the value the text gives.
    template <class Pref> static Pref parsed(const std::string& text) {
        Pref handle;
        std::unique_ptr<PrefData> made = PrefData::fromJSON(text);
        // A fatal ASSERT cannot be used in a function that returns a value. Text that fails to
        // parse therefore records a failure and yields an empty handle, and the calling test goes
        // on with it.
        EXPECT_NE(made, nullptr) << text;
        if (made)
            handle = *made;
        return handle;
    }
};

} // namespace

TEST_F(PrefContainers, TypedReadsFindOnlyTheirOwnKind) {
    // Objects are told apart by their member keys. "d" carries the dash style keys and "p" the
    // point keys, so neither counts as a dictionary, while "plain" has no such keys and does.
    auto group = parsed<DictionaryPref>(R"({"d":{"__ct":1,"__lens":[2],"__off":0},"n":3,"p":{"__x":1,"__y":2},)"
                                        R"("plain":{"a":1},"nothing":null})");
    DictionaryPref dictionary;
    DashStylePref dash;
    PointPref point;
    NumberPref number;
    EXPECT_FALSE(group.getDictionary("d", dictionary));
    EXPECT_TRUE(group.getDashStyle("d", dash));
    EXPECT_EQ(dash.value().lengths[0], 2.0);
    EXPECT_FALSE(group.getDictionary("p", dictionary));
    EXPECT_TRUE(group.getPoint("p", point));
    EXPECT_EQ(point.value(), Point(1, 2));
    EXPECT_FALSE(group.getDashStyle("plain", dash));
    EXPECT_TRUE(group.getDictionary("plain", dictionary));
    EXPECT_EQ(dictionary.key(), "plain");
    EXPECT_FALSE(group.getNumber("p", number));
    EXPECT_FALSE(group.getNumber("nothing", number));
    EXPECT_FALSE(group.getNumber("missing", number));
    EXPECT_TRUE(number.isEmpty()) << "a failed read leaves the out handle alone";

    // The untyped get() chooses the handle class from the stored value, so the same object under
    // "p" arrives as a PointType handle.
    std::unique_ptr<PrefData> slot;
    ASSERT_TRUE(group.get("p", slot));
    EXPECT_EQ(slot->type(), PrefData::PointType);
    // A null member gives no handle at all, and the slot keeps the point from the call before.
    EXPECT_FALSE(group.get("nothing", slot));
    EXPECT_EQ(slot->type(), PrefData::PointType) << "a failed get leaves the slot alone";
}

// A value handed out is one the container holds: a read-or-create over another kind puts the default in its place.
TEST_F(PrefContainers, ReadOrCreateOfAnotherKindReplacesTheMember) {
    auto group = parsed<DictionaryPref>(R"({"k":3})");
    DashStylePref dash;
    // The number 3 gives way to a default dash style. This differs from PersistentDictionary,
    // whose read-or-create calls return null and leave a member of another kind as it was.
    EXPECT_TRUE(group.getOrCreateDashStyle("k", DashStyle(), dash));
    EXPECT_EQ(group.toJSON(), R"({"k":{"__ct":0,"__lens":[],"__off":0}})");
    PointPref point;
    EXPECT_TRUE(group.getOrCreatePoint("k", Point(5, 6), point));
    EXPECT_EQ(point.value(), Point(5, 6));
    EXPECT_EQ(group.toJSON(), R"({"k":{"__x":5,"__y":6}})");
    NumberPref text;
    auto strings = parsed<DictionaryPref>(R"({"m":"1"})");
    EXPECT_TRUE(strings.getOrCreateNumber("m", 0, text));
    // Writing through the returned handle and then reading the container proves that the handle
    // refers to the member itself, not to a copy of the default.
    EXPECT_TRUE(text.setIntValue(4));
    EXPECT_EQ(strings.toJSON(), R"({"m":4})");

    // A missing key takes the same path as a replaced one: the default is added and handed out.
    // The second call below finds that member and returns a handle equal to the first.
    EXPECT_TRUE(group.getOrCreateDashStyle("d", DashStyle(), dash));
    EXPECT_EQ(group.toJSON(), R"({"d":{"__ct":0,"__lens":[],"__off":0},"k":{"__x":5,"__y":6}})");
    DashStylePref again;
    EXPECT_TRUE(group.getOrCreateDashStyle("d", DashStyle(), again));
    EXPECT_TRUE(again == dash);
}

TEST_F(PrefContainers, AddAndRemoveShareAndDetachNodes) {
    DictionaryPref group(nullptr, "g");
    auto number = parsed<NumberPref>("1");
    // The dictionary files a value under the value's own key, so the key has to be set before
    // add().
    number.setKey("n");
    EXPECT_TRUE(group.add(number));
    EXPECT_FALSE(group.add(number)) << "the key is taken";
    EXPECT_FALSE(group.add(NumberPref()));
    // Changed after the add, yet the group's text shows 2, because handle and container share one
    // node.
    EXPECT_TRUE(number.setIntValue(2));
    EXPECT_EQ(group.toJSON(), R"({"n":2})");

    // The slot starts out filled so that a failed remove can be seen to leave it alone. The raw
    // pointer is kept because held takes over ownership.
    auto slot = std::make_unique<StringPref>();
    PrefData* before = slot.get();
    std::unique_ptr<PrefData> held = std::move(slot);
    EXPECT_FALSE(group.remove("missing", held));
    EXPECT_EQ(held.get(), before);
    EXPECT_TRUE(group.remove("n", held));
    EXPECT_EQ(held->toJSON(), "2");
    EXPECT_EQ(group.toJSON(), "{}");
    // The original handle and the one given by remove() still share the node, so a write through
    // the first shows in the second, while the group stays empty.
    EXPECT_TRUE(number.setIntValue(3));
    EXPECT_EQ(held->toJSON(), "3") << "the removed value lives on, detached";
}

TEST_F(PrefContainers, HandlesWithoutAContainerAnswerFalseEverywhere) {
    auto number = parsed<NumberPref>("1");
    // Both container handles are built over the node of a plain number, so neither has members or
    // elements to work on. Each call must answer as if empty, and the number must come through
    // unchanged, even after clear().
    DictionaryPref overNumber(number);
    ArrayPref arrayOverNumber(number);
    std::unique_ptr<PrefData> slot;
    BoolPref flag;
    EXPECT_FALSE(overNumber.add(number));
    EXPECT_FALSE(overNumber.get("x", slot));
    EXPECT_FALSE(overNumber.getOrCreateBool("x", true, flag));
    // The walk is at its end from the start, so a loop over such a handle simply runs zero times.
    EXPECT_TRUE(overNumber.iterator().atEnd());
    EXPECT_EQ(arrayOverNumber.count(), 0u);
    EXPECT_FALSE(arrayOverNumber.append(number));
    EXPECT_FALSE(arrayOverNumber.getOrCreateBool(0, true, flag));
    arrayOverNumber.clear();
    EXPECT_EQ(number.toJSON(), "1");
    EXPECT_TRUE(flag.isEmpty());
}

TEST_F(PrefContainers, ArrayReadOrCreatesInsertAtTheirIndex) {
    // The style flag selects the dash style call instead of the number call. The answer is the
    // expected return value, and after is the array's text once the call is done.
    struct Case {
        const char* what;
        uint32_t index;
        bool style;
        bool answer;
        const char* after;
    };
    // The array holds the single element true, so index 1 equals its count. A number at 0 meets
    // another kind and goes in before it, at 1 it is appended, and at 2 it is refused. A dash
    // style at 0 is refused instead of being inserted in front of the other kind.
    const Case cases[] = {
        {"number at 0", 0, false, true, "[5,true]"},
        {"number at 1", 1, false, true, "[true,5]"},
        {"number past the end", 2, false, false, "[true]"},
        {"dash at 0", 0, true, false, "[true]"},
        {"dash at 1", 1, true, true, R"([true,{"__ct":0,"__lens":[],"__off":0}])"},
        {"dash past the end", 2, true, true, "[true]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto array = parsed<ArrayPref>("[true]");
        // Points at whichever handle the case uses, so that the checks after the branch serve both
        // kinds.
        PrefData* made = nullptr;
        NumberPref number;
        DashStylePref dash;
        if (c.style) {
            EXPECT_EQ(array.getOrCreateDashStyle(c.index, DashStyle(), dash), c.answer);
            made = &dash;
        } else {
            EXPECT_EQ(array.getOrCreateNumber(c.index, 5, number), c.answer);
            made = &number;
        }
        EXPECT_EQ(array.toJSON(), c.after);
        // A handle is filled exactly when the call answers true.
        EXPECT_EQ(made->isEmpty(), !c.answer);
        if (c.answer) {
            EXPECT_EQ(made->key(), "");
        }
    }
}

TEST_F(PrefContainers, ArrayEditsFollowTheirIndexes) {
    auto array = parsed<ArrayPref>("[1,null]");
    std::unique_ptr<PrefData> slot;
    // False here does not mean that nothing happened: the null at the end is removed, but there is
    // no handle to give for it.
    EXPECT_FALSE(array.removeLast(slot));
    EXPECT_EQ(array.toJSON(), "[1]");
    EXPECT_FALSE(array.append(array)) << "an array cannot hold itself";

    auto s = parsed<StringPref>(R"("s")");
    auto list = parsed<ArrayPref>("[1,2,3]");
    EXPECT_TRUE(list.insert(1, s));
    EXPECT_EQ(list.toJSON(), R"([1,"s",2,3])");
    // The list has four elements by now, so index 4 appends. The same handle goes in a second
    // time, which an array allows because its elements need no distinct keys.
    EXPECT_TRUE(list.insert(4, s));
    // With five elements, 5 would be the last index accepted.
    EXPECT_FALSE(list.insert(6, s));
    EXPECT_EQ(list.count(), 5u);
    ASSERT_TRUE(list.removeAt(0, slot));
    EXPECT_EQ(slot->toJSON(), "1");
    // Removing the first element left "s",2,3,"s", so index 4 is now past the end and the slot
    // still holds the 1 removed before.
    EXPECT_FALSE(list.removeAt(4, slot));
    EXPECT_EQ(slot->toJSON(), "1");
    EXPECT_FALSE(list.get(4, slot));
    // The last valid index, where the second "s" sits.
    ASSERT_TRUE(list.get(3, slot));
    EXPECT_EQ(slot->type(), PrefData::StringType);
    list.clear();
    EXPECT_EQ(list.toJSON(), "[]");
    ArrayPref empty;
    EXPECT_FALSE(empty.removeLast(slot));
}

TEST_F(PrefContainers, ContainersFromItemsShareTheItemsNodes) {
    auto one = parsed<NumberPref>("1");
    auto size = parsed<SizePref>(R"({"__h":50,"__w":100})");
    size.setKey("size");
    NumberPref empty;
    // A null pointer and an empty handle are both skipped, so four entries give two elements in
    // the array and two members in the dictionary.
    std::vector<PrefData*> items = {&one, nullptr, &empty, &size};
    ArrayPref array(&items, "a");
    DictionaryPref window(&items, "window");
    EXPECT_EQ(array.toJSON(), R"([1,{"__h":50,"__w":100}])");
    EXPECT_EQ(window.toJSON(), R"({"":1,"size":{"__h":50,"__w":100}})");
    // Size takes the width first, whereas the text lists "__h" first because keys are sorted. The
    // new width of 101 appears in the window, which shares the node of the size handle.
    EXPECT_TRUE(size.setValue(Size(101, 50)));
    EXPECT_EQ(window.toJSON(), R"({"":1,"size":{"__h":50,"__w":101}})");
}

TEST_F(PrefContainers, TheWalkVisitsMembersInKeyOrderAndSurvivesRemovals) {
    // The members are given out of order, so a walk in text order would start with "b" and fail
    // the check on the keys.
    auto group = parsed<DictionaryPref>(R"({"b":2,"a":1,"c":null,"d":{"__x":0,"__y":0}})");
    std::vector<std::string> keys;
    std::vector<int32_t> types;
    for (auto it = group.iterator(); !it.atEnd(); it.next()) {
        keys.push_back(it.key());
        std::unique_ptr<PrefData> slot;
        // A null member yields no handle, and -1 marks it in the list of types.
        types.push_back(it.get(slot) ? slot->type() : -1);
        std::unique_ptr<PrefData> removed;
        // Removes the very member the walk stands on, so next() has to find its way without it.
        // The null under "c" is not taken out by remove(), which is why it is all that remains at
        // the end.
        group.remove(it.key(), removed);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(types, (std::vector<int32_t>{PrefData::NumberType, PrefData::NumberType, -1, PrefData::PointType}));
    EXPECT_EQ(group.toJSON(), R"({"c":null})");

    // Members added behind the position are visited, those before it are not.
    auto more = parsed<DictionaryPref>(R"({"b":1})");
    // The position is on "b". Of the two keys added next, "a" sorts before it and is passed over,
    // while "c" sorts after it and is reached.
    auto it = more.iterator();
    ASSERT_EQ(it.key(), "b");
    NumberPref added;
    ASSERT_TRUE(more.getOrCreateNumber("a", 0, added));
    ASSERT_TRUE(more.getOrCreateNumber("c", 0, added));
    it.next();
    EXPECT_EQ(it.key(), "c");
    it.next();
    EXPECT_TRUE(it.atEnd());
    // Past the end the walk can still be queried: the key is empty and get() answers false.
    EXPECT_EQ(it.key(), "");
    std::unique_ptr<PrefData> slot;
    EXPECT_FALSE(it.get(slot));
    EXPECT_TRUE(DictionaryPref().iterator().atEnd());
}

// Each host kind made at an array index, stored under its keys, found again from the stored text alone, and read
// back alike; its empty handle reads the kind's default.
TEST_F(PrefContainers, HostValuesRoundTripThroughTheirHandles) {
    // The edges are set one by one, but the stored form is an origin and a size: the width is 4 -
    // 1 = 3 and the height 6 - 2 = 4.
    ArtboardRect board;
    board.setLeft(1);
    board.setTop(2);
    board.setRight(4);
    board.setBottom(6);
    // A new matrix starts as the identity, so with only the translation set, the stored text has 1
    // for "__a" and "__d" and 0 for "__b" and "__c".
    TransformMatrix moved;
    moved.tx = 10;
    moved.ty = -20;
    // One row for each host kind: make creates the value in an empty array, json is the exact text
    // expected, readsBack reads it from an array parsed from that text, and emptyDefault checks a
    // handle that holds nothing.
    struct Case {
        const char* kind;
        std::function<bool(ArrayPref&)> make;
        const char* json;
        std::function<bool(ArrayPref&)> readsBack;
        std::function<bool()> emptyDefault;
    };
    // The rows that use board and moved capture them by reference. Both are declared before the
    // table in the same test, so they outlive each call.
    const Case cases[] = {
        {"point",
         [](ArrayPref& a) {
             // The handle is local and gone when the call returns. The value lives on in the
             // array, whose text is compared afterwards.
             PointPref p;
             return a.getOrCreatePoint(0, Point(1.5, -2), p);
         },
         R"([{"__x":1.5,"__y":-2}])",
         [](ArrayPref& a) {
             PointPref p;
             return a.getPoint(0, p) && p.value() == Point(1.5, -2);
         },
         [] { return PointPref().value() == Point(0, 0); }},
        {"rect",
         [](ArrayPref& a) {
             RectPref r;
             // The arguments are x, y, width and height, as the stored origin and size show.
             return a.getOrCreateRect(0, Rect(1.5, 2, 3, 4), r);
         },
         R"([{"__origin":{"__x":1.5,"__y":2},"__size":{"__h":4,"__w":3}}])",
         [](ArrayPref& a) {
             RectPref r;
             return a.getRect(0, r) && r.value() == Rect(1.5, 2, 3, 4);
         },
         [] { return RectPref().value() == Rect(); }},
        {"size",
         [](ArrayPref& a) {
             SizePref z;
             return a.getOrCreateSize(0, Size(3, 4), z);
         },
         R"([{"__h":4,"__w":3}])",
         [](ArrayPref& a) {
             SizePref z;
             return a.getSize(0, z) && z.value() == Size(3, 4);
         },
         [] { return SizePref().value() == Size(0, 0); }},
        {"artboard point",
         [](ArrayPref& a) {
             ArtboardPointPref p;
             return a.getOrCreateArtboardPoint(0, ArtboardPoint(7, 8), p);
         },
         R"([{"__abx":7,"__aby":8}])",
         [](ArrayPref& a) {
             ArtboardPointPref p;
             return a.getArtboardPoint(0, p) && p.value() == ArtboardPoint(7, 8);
         },
         [] { return ArtboardPointPref().value() == ArtboardPoint(0, 0); }},
        {"artboard rect",
         [&](ArrayPref& a) {
             ArtboardRectPref r;
             return a.getOrCreateArtboardRect(0, board, r);
         },
         R"([{"__aborigin":{"__abx":1,"__aby":2},"__absize":{"__h":4,"__w":3}}])",
         [&](ArrayPref& a) {
             ArtboardRectPref r;
             return a.getArtboardRect(0, r) && r.value() == board;
         },
         [] { return ArtboardRectPref().value() == ArtboardRect(); }},
        {"matrix",
         [&](ArrayPref& a) {
             TransformMatrixPref m;
             return a.getOrCreateMatrix(0, moved, m);
         },
         R"([{"__a":1,"__b":0,"__c":0,"__d":1,"__tx":10,"__ty":-20}])",
         [&](ArrayPref& a) {
             TransformMatrixPref m;
             return a.getMatrix(0, m) && m.value() == moved;
         },
         [] { return TransformMatrixPref().value().isIdentity(); }},
        {"colour",
         [](ArrayPref& a) {
             ColorPref c;
             return a.getOrCreateColor(0, Color(vkc::aip::Color(1, 0.5, 0, 1)), c);
         },
         R"([{"__b":0,"__g":0.5,"__o":1,"__r":1}])",
         [](ArrayPref& a) {
             ColorPref c;
             return a.getColor(0, c) && c.value() == Color(vkc::aip::Color(1, 0.5, 0, 1));
         },
         [] { return ColorPref().value() == Color::black(); }},
        {"art colour",
         [](ArrayPref& a) {
             ArtColorPref c;
             // The one argument ends up in "__c1"; the other members of the text are defaults that
             // are stored as well.
             return a.getOrCreateArtColor(0, ArtColor(0.25), c);
         },
         R"([{"__c1":0.25,"__c2":0,"__c3":0,"__c4":0,"__customFlags":1,"__customName":"","__customTint":1,)"
         R"("__customType":0,"__type":0}])",
         [](ArrayPref& a) {
             ArtColorPref c;
             return a.getArtColor(0, c) && c.value() == ArtColor(0.25);
         },
         [] { return ArtColorPref().value() == ArtColor(0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Built without items, so the array is empty and index 0 is its end, where a
        // read-or-create appends.
        ArrayPref made(nullptr, "");
        ASSERT_TRUE(c.make(made));
        EXPECT_EQ(made.toJSON(), c.json);
        // Parsed from the expected text and not taken from made, so no state of the first array
        // can help the reading.
        auto stored = parsed<ArrayPref>(c.json);
        EXPECT_TRUE(c.readsBack(stored));
        EXPECT_TRUE(c.emptyDefault());
        // Found by its own kind only.
        NumberPref number;
        EXPECT_FALSE(stored.getNumber(0, number));
        // Each stored form is a JSON object, so its keys alone keep it from being read as a
        // dictionary.
        DictionaryPref dictionary;
        EXPECT_FALSE(stored.getDictionary(0, dictionary));
    }
}

// A group kept while the registry is out of reach (as after shutdown) hands nothing out and adds no member.
TEST_F(PrefContainers, WithoutTheRegistryTypedOperationsHandNothingOut) {
    auto group = parsed<DictionaryPref>(R"({"n":1})");
    NumberPref number;
    DashStylePref dash;
    // The group is parsed beforehand, while handles can still be made. The checks up to the
    // reattach are EXPECT and not ASSERT, so a failure does not leave the function early and the
    // registry is put back in any case.
    detachCoreGlobals();
    EXPECT_FALSE(group.getNumber("n", number));
    // Answers false because no handle can be made, yet the number 2 is stored under "m", as the
    // final text shows. A false result therefore does not prove that the group is unchanged.
    EXPECT_FALSE(group.getOrCreateNumber("m", 2, number));
    // Unlike the plain number, the dash style leaves no member behind.
    EXPECT_FALSE(group.getOrCreateDashStyle("d", DashStyle(), dash));
    reattachCoreGlobals();
    EXPECT_TRUE(number.isEmpty());
    EXPECT_TRUE(dash.isEmpty());
    EXPECT_EQ(group.toJSON(), R"({"m":2,"n":1})") << "the container itself still takes a plain value";
}

// A handle's rename files its value anew, and one onto a key that is taken is refused with nothing changed.
TEST_F(PrefContainers, RenamingAHandleRefilesItsValueOrRefuses) {
    auto group = parsed<DictionaryPref>(R"({"a":1,"b":2})");
    NumberPref a;
    ASSERT_TRUE(group.getNumber("a", a));
    // The handle is bound to a member of the group, so its rename is checked against the keys of
    // the other members.
    EXPECT_FALSE(a.setKey("b"));
    EXPECT_EQ(group.toJSON(), R"({"a":1,"b":2})");
    EXPECT_TRUE(a.setKey("c"));
    EXPECT_EQ(group.toJSON(), R"({"b":2,"c":1})");
    NumberPref c;
    ASSERT_TRUE(group.getNumber("c", c));
    // The handle from before the rename still refers to the member that is now found under "c".
    EXPECT_TRUE(c == a);
    EXPECT_FALSE(NumberPref().setKey("x")) << "an empty handle has nothing to rename";
}
