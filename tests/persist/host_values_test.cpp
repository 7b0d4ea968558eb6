// Host values kept as JSON objects and the containers that recognise them, without a host: geometry, matrices and
// RGBA colours. Fonts and art colours need the host and have their own fixture.
#include "vkcaipHostValueKinds.h"
#include "vkcaipPersistentArray.h"
#include "vkcaipPersistentArtboardPoint.h"
#include "vkcaipPersistentArtboardRect.h"
#include "vkcaipPersistentColor.h"
#include "vkcaipPersistentDictionary.h"
#include "vkcaipPersistentMatrix.h"
#include "vkcaipPersistentPoint.h"
#include "vkcaipPersistentRect.h"
#include "vkcaipPersistentSize.h"
#include "vkcjsonText.h"
#include "vkcplatPersistentNumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vkc::aip;
using vkc::json::parseJSON;
using vkc::json::writeJSON;
using vkc::plat::PersistentData;

namespace {

std::string compact(const PersistentData& value) {
    return writeJSON(value.__nodePtr(), false);
}

// The text as the writer gives it back, to compare trees whatever the key order written.
std::string rewritten(const std::string& text) {
    // parseJSON() hands over a reference, which this helper gives back itself because no wrapper
    // takes the tree.
    vkc::json::Node* tree = parseJSON(text);
    std::string out = writeJSON(tree, false);
    vkc::json::releaseNodeRef(tree);
    return out;
}

std::string memberText(PersistentDictionary& holder, const std::string& key) {
    // get() makes a new wrapper for the caller to own and gives null when there is nothing to
    // wrap; the placeholder keeps that apart from real JSON text.
    std::unique_ptr<PersistentData> member(holder.get(key));
    return member ? compact(*member) : std::string("<none>");
}

} // namespace

// Puts each sample through a dictionary, an array and hostObjectType() itself, so the three have
// to agree on what a set of members means. An object needs all the keys of a kind to be taken for
// it; otherwise it is a dictionary.
TEST(HostValueKinds, ContainersClassifyObjectsByTheirWholeKeySet) {
    struct Case {
        const char* json;
        int32_t type; // 0: nothing
    };
    // Extra keys do not matter, so several samples match two kinds and fix which one wins: art
    // colour over colour, font over rectangle, matrix over point, point over size. Member values
    // are not looked at, as the matrix with a string in "__a" shows.
    const Case cases[] = {
        {R"({"__abx":1,"__aby":2,"__x":3,"__y":4})", PersistentData::ArtboardPointType},
        {R"({"__aborigin":{"__abx":0,"__aby":0},"__absize":{"__w":1,"__h":2}})", PersistentData::ArtboardRectType},
        {R"({"__c1":0,"__c2":0,"__c3":0,"__c4":0,"__type":6,"__customFlags":1,"__customName":"",)"
         R"("__customTint":1,"__customType":0,"__r":0,"__g":0,"__b":0,"__o":1})",
         PersistentData::ArtColorType},
        {R"({"__r":0,"__g":0,"__b":0,"__o":1})", PersistentData::ColorType},
        {R"({"__r":0,"__g":0,"__b":0})", PersistentData::DictionaryType},
        {R"({"__face":"x","__size":12,"__origin":{"__x":0,"__y":0}})", PersistentData::FontType},
        {R"({"__a":"any","__b":[],"__c":0,"__d":1,"__tx":0,"__ty":0,"__x":0,"__y":0})", PersistentData::MatrixType},
        {R"({"__x":1,"__y":2,"__w":3,"__h":4})", PersistentData::PointType},
        {R"({"__origin":1,"__size":2})", PersistentData::RectType},
        {R"({"__w":3,"__h":4,"extra":true})", PersistentData::SizeType},
        {R"({"__x":1})", PersistentData::DictionaryType},
        {R"({})", PersistentData::DictionaryType},
        {R"([{"__x":1,"__y":2}])", PersistentData::ArrayType},
        {R"(2.5)", PersistentData::NumberType},
        {R"("__x")", PersistentData::StringType},
        {R"(false)", PersistentData::BoolType},
        {R"(null)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string member = std::string("{\"m\":") + c.json + "}";
        PersistentDictionary dictionary(parseJSON(member));
        std::unique_ptr<PersistentData> byKey(dictionary.get("m"));
        EXPECT_EQ(byKey ? byKey->dataType() : 0, c.type);
        // Wrapping reads and never adds: the members were all there.
        EXPECT_EQ(compact(dictionary), rewritten(member));

        PersistentArray array(parseJSON(std::string("[") + c.json + "]"));
        std::unique_ptr<PersistentData> byIndex(array.get(0));
        EXPECT_EQ(byIndex ? byIndex->dataType() : 0, c.type);

        vkc::json::Node* node = parseJSON(c.json);
        // hostObjectType() speaks for objects only: arrays, numbers, strings and booleans give 0
        // although the containers do wrap them.
        int32_t objectType = node && node->type() == vkc::json::ObjectType ? c.type : 0;
        EXPECT_EQ(hostObjectType(node), objectType);
        vkc::json::releaseNodeRef(node);
    }
    EXPECT_EQ(hostObjectType(nullptr), 0);
    EXPECT_FALSE(isPointNode(nullptr));
    std::unique_ptr<PersistentData> none(wrapHostNode(nullptr));
    EXPECT_EQ(none, nullptr);
}

// The host-aware containers share their class names with the plain ones in vkc::plat, and the
// declared return type does not tell which was made, so the results are checked with dynamic_cast.
TEST(HostValueKinds, ContainersNeverGivePlainContainers) {
    PersistentDictionary dictionary(parseJSON(R"({"d":{"a":[{}]},"l":[[1]]})"));
    std::unique_ptr<PersistentData> d(dictionary.get("d"));
    EXPECT_NE(dynamic_cast<PersistentDictionary*>(d.get()), nullptr);
    std::unique_ptr<PersistentArray> list(dictionary.getArray("l"));
    ASSERT_NE(list, nullptr);
    std::unique_ptr<PersistentData> inner(list->get(0));
    EXPECT_NE(dynamic_cast<PersistentArray*>(inner.get()), nullptr);

    // Held as the base classes, the pairs still make and find the host-aware classes.
    vkc::plat::PersistentDictionary& base = dictionary;
    // Called through the base reference, so this only passes if the call dispatches to the derived
    // class.
    std::unique_ptr<vkc::plat::PersistentDictionary> made(base.getOrCreateDictionary("new"));
    EXPECT_NE(dynamic_cast<PersistentDictionary*>(made.get()), nullptr);
    std::unique_ptr<vkc::plat::PersistentArray> madeList(base.getOrCreateArray("newList"));
    EXPECT_NE(dynamic_cast<PersistentArray*>(madeList.get()), nullptr);
    vkc::plat::PersistentArray& baseList = *list;
    // The list holds one element, so index 1 is its end and a new dictionary is appended there;
    // the get below finds that element instead of making another.
    std::unique_ptr<vkc::plat::PersistentDictionary> element(baseList.getOrCreateDictionary(1));
    EXPECT_NE(dynamic_cast<PersistentDictionary*>(element.get()), nullptr);
    std::unique_ptr<vkc::plat::PersistentDictionary> again(list->getDictionary(1));
    EXPECT_NE(dynamic_cast<PersistentDictionary*>(again.get()), nullptr);
    EXPECT_EQ(compact(dictionary), R"({"d":{"a":[{}]},"l":[[1],{}],"new":{},"newList":[]})");
}

// Each kind written through a get-or-create, checked as text, then read back from a fresh parse of that text.
TEST(HostValues, KindsWriteTheirMembersAndReadBackAlike) {
    // create returns a new value the test owns, json is the exact text the member must have, and
    // readsBack checks a dictionary parsed from that text. The checks are void lambdas, so a
    // failed ASSERT leaves only that lambda and the loop goes on to the next kind.
    struct Case {
        const char* name;
        std::function<PersistentData*(PersistentDictionary&)> create;
        std::string json;
        std::function<void(PersistentDictionary&)> readsBack;
    };
    // Expected texts list the keys in sorted byte order, not in the order of the constructor's
    // arguments: Rect(1.5, 2, 3, 4) has width 3 and height 4, but "__h" comes before "__w".
    const Case cases[] = {
        {"colour", [](PersistentDictionary& d) { return d.getOrCreateColor("v", Color(0, 0, 0, 1)); },
         R"({"__b":0,"__g":0,"__o":1,"__r":0})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentColor> v(d.getColor("v"));
             ASSERT_NE(v, nullptr);
             Color c = v->value();
             EXPECT_EQ(c.r, 0);
             EXPECT_EQ(c.g, 0);
             EXPECT_EQ(c.b, 0);
             EXPECT_EQ(c.a, 1);
         }},
        {"colour of fractions",
         [](PersistentDictionary& d) { return d.getOrCreateColor("v", Color(1, 0.5, 0.25, 0.125)); },
         R"({"__b":0.25,"__g":0.5,"__o":0.125,"__r":1})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentColor> v(d.getColor("v"));
             ASSERT_NE(v, nullptr);
             Color c = v->value();
             // The fractions used here are powers of two and exact in binary, so comparing with
             // EXPECT_EQ needs no tolerance.
             EXPECT_EQ(c.r, 1);
             EXPECT_EQ(c.g, 0.5);
             EXPECT_EQ(c.b, 0.25);
             EXPECT_EQ(c.a, 0.125);
         }},
        {"matrix",
         [](PersistentDictionary& d) { return d.getOrCreateMatrix("v", TransformMatrix(1, 0, 0, 1, 10, -20)); },
         R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":10,"__ty":-20})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentMatrix> v(d.getMatrix("v"));
             ASSERT_NE(v, nullptr);
             TransformMatrix m = v->value();
             EXPECT_EQ(m.a, 1);
             EXPECT_EQ(m.b, 0);
             EXPECT_EQ(m.c, 0);
             EXPECT_EQ(m.d, 1);
             EXPECT_EQ(m.tx, 10);
             EXPECT_EQ(m.ty, -20);
         }},
        {"rectangle", [](PersistentDictionary& d) { return d.getOrCreateRect("v", Rect(1.5, 2, 3, 4)); },
         R"({"__origin":{"__x":1.5,"__y":2},"__size":{"__h":4,"__w":3}})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentRect> v(d.getRect("v"));
             ASSERT_NE(v, nullptr);
             Rect r = v->value();
             EXPECT_EQ(r.origin.x, 1.5);
             EXPECT_EQ(r.origin.y, 2);
             EXPECT_EQ(r.size.width, 3);
             EXPECT_EQ(r.size.height, 4);
         }},
        {"artboard rectangle",
         [](PersistentDictionary& d) {
             // Origin and size go into two nested objects; the negative height is kept as given,
             // not turned into a positive one with a moved origin.
             return d.getOrCreateArtboardRect("v", ArtboardRect(ArtboardPoint(-1, 2.5), Size(6, -7)));
         },
         R"({"__aborigin":{"__abx":-1,"__aby":2.5},"__absize":{"__h":-7,"__w":6}})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentArtboardRect> v(d.getArtboardRect("v"));
             ASSERT_NE(v, nullptr);
             ArtboardRect r = v->value();
             EXPECT_EQ(r.origin.x, -1);
             EXPECT_EQ(r.origin.y, 2.5);
             EXPECT_EQ(r.size.width, 6);
             EXPECT_EQ(r.size.height, -7);
         }},
        {"artboard point",
         [](PersistentDictionary& d) { return d.getOrCreateArtboardPoint("v", ArtboardPoint(0.5, -0.25)); },
         R"({"__abx":0.5,"__aby":-0.25})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentArtboardPoint> v(d.getArtboardPoint("v"));
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(v->value(), ArtboardPoint(0.5, -0.25));
         }},
        {"point", [](PersistentDictionary& d) { return d.getOrCreatePoint("v", Point(3, -4)); },
         R"({"__x":3,"__y":-4})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentPoint> v(d.getPoint("v"));
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(v->value().x, 3);
             EXPECT_EQ(v->value().y, -4);
         }},
        {"size", [](PersistentDictionary& d) { return d.getOrCreateSize("v", Size(100, 50)); },
         R"({"__h":50,"__w":100})",
         [](PersistentDictionary& d) {
             std::unique_ptr<PersistentSize> v(d.getSize("v"));
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(v->value().width, 100);
             EXPECT_EQ(v->value().height, 50);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentDictionary written(nullptr, "");
        std::unique_ptr<PersistentData> value(c.create(written));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->key(), "v");
        EXPECT_EQ(memberText(written, "v"), c.json);
        // Only the text passes from one dictionary to the other, so a value cached in the first
        // cannot make the reading check succeed.
        PersistentDictionary read(parseJSON(compact(written)));
        c.readsBack(read);
    }
}

// Each wrapper is built straight on a partial object. Unlike the typed gets of the containers,
// which demand the whole key set, the constructor accepts what is there and fills in the rest.
TEST(HostValues, MissingMembersAreCreatedWithTheirDefaults) {
    struct Case {
        const char* name;
        std::function<PersistentData*(vkc::json::Node*)> wrap;
        const char* before;
        const char* after;
    };
    // Members already present keep their values: {"__tx":5} becomes the identity matrix moved by
    // 5, and {"__r":0.5} becomes an opaque colour with green and blue 0.
    const Case cases[] = {
        {"matrix", [](vkc::json::Node* n) { return new PersistentMatrix(n); }, R"({"__tx":5})",
         R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":5,"__ty":0})"},
        {"colour", [](vkc::json::Node* n) { return new PersistentColor(n); }, R"({"__r":0.5})",
         R"({"__b":0,"__g":0,"__o":1,"__r":0.5})"},
        // An object under "__size" that is no size is another kind: kept as it is, not completed.
        {"rectangle", [](vkc::json::Node* n) { return new PersistentRect(n); }, R"({"__size":{"__w":2}})",
         R"({"__origin":{"__x":0,"__y":0},"__size":{"__w":2}})"},
        {"artboard rectangle", [](vkc::json::Node* n) { return new PersistentArtboardRect(n); }, R"({})",
         R"({"__aborigin":{"__abx":0,"__aby":0},"__absize":{"__h":0,"__w":0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No value is read or set before the comparison, so building the wrapper is enough to put
        // the missing members into the tree.
        std::unique_ptr<PersistentData> value(c.wrap(parseJSON(c.before)));
        EXPECT_EQ(compact(*value), c.after);
    }
}

// A member whose key holds another kind keeps it; writing that member is a failed write, the others still land.
TEST(HostValues, MembersOfAnotherKindStayAndFailTheirWrites) {
    PersistentPoint point(parseJSON(R"({"__x":"a","__y":2})"));
    // A string under "__x" reads as 0 and is not replaced.
    EXPECT_EQ(point.value().x, 0);
    EXPECT_EQ(point.value().y, 2);
    // The failed x write does not stop the y write, so false means that not everything was stored,
    // not that nothing changed: y goes from 2 to 6.
    EXPECT_FALSE(point.setValue(Point(5, 6)));
    EXPECT_EQ(compact(point), R"({"__x":"a","__y":6})");

    PersistentRect rect(parseJSON(R"({"__origin":3,"__size":{"__w":1,"__h":1}})"));
    // The same holds one level down: "__origin" stays the number 3 while the size goes from 1 by 1
    // to 3 by 4.
    EXPECT_FALSE(rect.setValue(Rect(1, 2, 3, 4)));
    EXPECT_EQ(compact(rect), R"({"__origin":3,"__size":{"__h":4,"__w":3}})");

    // A point where another kind is filed is refused: no value whose writes would be lost.
    PersistentDictionary holder(parseJSON(R"({"p":3})"));
    EXPECT_EQ(holder.getOrCreatePoint("p", Point(1, 1)), nullptr);
    EXPECT_EQ(compact(holder), R"({"p":3})");
    std::unique_ptr<PersistentData> still(holder.get("p"));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->dataType(), PersistentData::NumberType);
}

// Two wrappers look at one colour object: the colour value, and a plain dictionary through which
// single members can be changed behind its back.
TEST(HostValues, ColourReadsItsMembersWhenFirstAskedAndAfterEachWrite) {
    PersistentDictionary holder(parseJSON(R"({"c":{"__r":0.5,"__g":0,"__b":0,"__o":1}})"));
    std::unique_ptr<PersistentColor> colour(holder.getColor("c"));
    ASSERT_NE(colour, nullptr);
    // Changed under the value before it was read: the first read sees the change.
    std::unique_ptr<vkc::plat::PersistentDictionary> raw(
        new vkc::plat::PersistentDictionary(vkc::json::retain(colour->__nodePtr())));
    // The retain() above gives the plain dictionary a reference of its own, so both wrappers can
    // release the same node when they go.
    std::unique_ptr<vkc::plat::PersistentNumber> red(raw->getNumber("__r"));
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->setFloatValue(0.75));
    // Had the constructor read the members, this would still be the parsed 0.5.
    EXPECT_EQ(colour->value().r, 0.75);
    EXPECT_TRUE(colour->setValue(Color(0.1, 0.2, 0.3, 0.4)));
    Color after = colour->value();
    EXPECT_EQ(after.r, 0.1);
    EXPECT_EQ(after.a, 0.4);
    // The number wrapper taken before the write sees the new red, so setValue() changes the
    // existing member node rather than putting a new one in its place.
    EXPECT_EQ(red->floatValue(), 0.1);
}

TEST(HostContainers, TypedGetsFindOnlyTheirKindAndLeaveTheTree) {
    const char* text = R"({"n":3,"p":{"__x":1,"__y":2},"s":{"__w":1,"__h":2}})";
    PersistentDictionary dictionary(parseJSON(text));
    // Although "p" is an object, it is classified as a point, so a request for a dictionary gives
    // null; the kinds exclude one another.
    EXPECT_EQ(dictionary.getDictionary("p"), nullptr);
    EXPECT_EQ(dictionary.getSize("p"), nullptr);
    EXPECT_EQ(dictionary.getPoint("s"), nullptr);
    EXPECT_EQ(dictionary.getPoint("n"), nullptr);
    EXPECT_EQ(dictionary.getPoint("missing"), nullptr);
    std::unique_ptr<PersistentPoint> p(dictionary.getPoint("p"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->dataType(), PersistentData::PointType);
    // The failed gets, "missing" included, must leave no members behind. The source text is
    // rewritten first because the writer puts "__h" before "__w".
    EXPECT_EQ(compact(dictionary), rewritten(text));

    // A point where a number is: refused, and the dictionary keeps the number.
    EXPECT_EQ(dictionary.getOrCreatePoint("n", Point(1, 2)), nullptr);
    std::unique_ptr<vkc::plat::PersistentNumber> n(dictionary.getNumber("n"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->intValue(), 3);
    EXPECT_EQ(compact(dictionary), rewritten(text));
}

// An array treats another kind at the index differently from a dictionary: it inserts before that
// element instead of refusing, since nothing has to give up its place. Only an index past the end
// is refused.
TEST(HostContainers, ArrayGetOrCreateInsertsAtTheIndexOrRefuses) {
    struct Case {
        const char* before;
        uint32_t index;
        const char* after;
        bool attached;
    };
    // For a list of two, index 2 is still valid and appends, while 3 would leave a gap. In the
    // last case a colour is already there, so it is returned with its red of 0.5 and the passed
    // default of 1 is unused.
    const Case cases[] = {
        {"[5]", 0, R"([{"__b":0,"__g":0,"__o":1,"__r":1},5])", true},
        {"[5,6]", 2, R"([5,6,{"__b":0,"__g":0,"__o":1,"__r":1}])", true},
        {"[5,6]", 3, "[5,6]", false},
        {R"([{"__r":0.5,"__g":0,"__b":0,"__o":1}])", 0, R"([{"__b":0,"__g":0,"__o":1,"__r":0.5}])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " at " << c.index);
        PersistentArray array(parseJSON(c.before));
        std::unique_ptr<PersistentColor> colour(array.getOrCreateColor(c.index, Color(1, 0, 0, 1)));
        EXPECT_EQ(compact(array), c.after);
        if (!c.attached) {
            EXPECT_EQ(colour, nullptr) << "past the end: no value that a later change would be lost in";
            continue;
        }
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->key(), "");
        // parent() returns a counted reference, which the test has to release after comparing.
        vkc::json::Node* parent = colour->__nodePtr()->parent();
        EXPECT_EQ(parent == array.__nodePtr(), c.attached);
        vkc::json::releaseNodeRef(parent);
    }
}

TEST(HostContainers, RemovalsGiveTheHostClassAndSkipNulls) {
    PersistentDictionary dictionary(parseJSON(R"({"p":{"__x":1,"__y":2},"z":null})"));
    // A null has no wrapper, and the dictionary also leaves it filed: the text below still has
    // "z".
    EXPECT_EQ(dictionary.remove("z"), nullptr);
    std::unique_ptr<PersistentData> removed(dictionary.remove("p"));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->dataType(), PersistentData::PointType);
    // The wrapper keeps the detached node alive and working.
    EXPECT_TRUE(static_cast<PersistentPoint&>(*removed).setValue(Point(9, 9)));
    EXPECT_EQ(compact(dictionary), R"({"z":null})");

    PersistentArray array(parseJSON(R"([{"__w":1,"__h":2},null])"));
    // The array does take its null off although it returns nothing, so the next call reaches the
    // size and the count ends at 0.
    EXPECT_EQ(array.removeLast(), nullptr);
    std::unique_ptr<PersistentData> last(array.removeLast());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->dataType(), PersistentData::SizeType);
    EXPECT_EQ(array.count(), 0u);
}

TEST(HostContainers, ItemsAreFiledInOrderAndRefusedOnesSkipped) {
    PersistentPoint point(Point(1, 2), "p");
    PersistentSize size(Size(3, 4), "p");
    PersistentColor colour(Color(0, 0, 0, 1), "c");
    vkc::plat::PersistentItems items;
    items.pushBack(&point);
    items.pushBack(nullptr);
    items.pushBack(&size);
    items.pushBack(&colour);
    PersistentDictionary dictionary(&items, "d");
    // Point and size share the key "p" and the first one wins, so the size is missing here, and
    // the null is skipped. The text is in key order, so "c" leads although it was pushed last.
    EXPECT_EQ(compact(dictionary), R"({"c":{"__b":0,"__g":0,"__o":1,"__r":0},"p":{"__x":1,"__y":2}})");
    PersistentArray array(&items, "a");
    // Keys mean nothing to an array, so the point and the size both get in and only the null is
    // dropped: 4 pushed, 3 kept.
    EXPECT_EQ(array.count(), 3u);
    // The items stay the caller's and changes through them show in both containers.
    EXPECT_TRUE(point.setValue(Point(5, 6)));
    std::unique_ptr<PersistentPoint> inArray(array.getPoint(0));
    ASSERT_NE(inArray, nullptr);
    EXPECT_EQ(inArray->value().x, 5);
    EXPECT_EQ(memberText(dictionary, "p"), R"({"__x":5,"__y":6})");
}
