// The host's arrays as a plug-in calls them: writes by index, removal, reordering, copies, and the entries standing
// for elements. Contents are read back through HostContainers.h, not through the entries under test.
#include <functional>
#include <string>
#include <vector>

#include "HostContainerTestSupport.h"

using hosttest::HostContainerTest;
using hosttest::sentinel;
namespace hs = hostsim;

namespace {

using Values = std::vector<hs::ContainerValue>;

// Drives the array suite's entries and compares the results with what the host's model reports.
// The fixture gives each test a fresh array, and contents and fill read and write it past the
// suite, so a faulty entry cannot hide its own mistake. Tests that take references clear the
// ledger where they need a new start and end with expectBalanced, which is why the order of
// clearing, calling and releasing matters.
class HostArray : public HostContainerTest {
protected:
    HostArrayRef a = hs::newArray(host, doc);

    // An array the model gives no contents for reads as empty.
    Values contents(HostArrayRef of) { return hs::arrayContents(host, of).value_or(Values{}); }
    // Each value goes in at the current count, so fill appends to whatever is there. A failed
    // ASSERT leaves only this helper, not the calling test.
    void fill(HostArrayRef of, const Values& values) {
        for (const hs::ContainerValue& v : values)
            ASSERT_TRUE(hs::putRawElement(host, of, int32_t(contents(of).size()), v));
    }
};

hs::ContainerValue i(int32_t value) {
    return hs::integerValue(value);
}

} // namespace

TEST_F(HostArray, WritesReplaceBelowTheCountAppendAtItAndFailBeyond) {
    HostDictionaryRef inner = hs::newDictionary(host, doc);
    HostArrayRef nested = hs::newArray(host, doc);
    struct Setter {
        const char* name;
        std::function<HostErr(int32_t)> set;
        hs::ContainerValue stored;
    } const setters[] = {
        {"boolean", [&](int32_t at) { return arr->setBooleanEntry(a, at, 1); }, hs::booleanValue(1)},
        {"integer", [&](int32_t at) { return arr->setIntegerEntry(a, at, -7); }, i(-7)},
        {"real", [&](int32_t at) { return arr->setRealEntry(a, at, 0.5f); }, hs::realValue(0.5f)},
        {"text", [&](int32_t at) { return arr->setUnicodeStringEntry(a, at, text(u"\u20ac")); },
         hs::unicodeValue(u"\u20ac")},
        {"dictionary", [&](int32_t at) { return arr->setDictEntry(a, at, inner); }, hs::dictionaryValue(inner)},
        {"array", [&](int32_t at) { return arr->setArrayEntry(a, at, nested); }, hs::arrayValue(nested)},
        {"entry",
         [&](int32_t at) {
             // The first call appends 9 to nested and later ones overwrite it, so index 0 holds it
             // each time. A successful set takes over the entry's reference; after a failed one
             // the caller still has it and must release it, or the ledger would not balance.
             HostEntryRef e = nullptr;
             EXPECT_EQ(arr->setIntegerEntry(nested, 0, 9), kHostNoErr);
             e = arr->get(nested, 0);
             HostErr err = arr->set(a, at, e);
             if (err)
                 entries->release(e);
             return err;
         },
         i(9)},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.name);
        // The ledger restarts per row, so an imbalance is reported under the setter that caused
        // it.
        hs::clearLedger(host);
        // This appends to the empty array in the first row and overwrites the last row's element
        // in the others; the loop then trims the array back to one element.
        ASSERT_TRUE(hs::putRawElement(host, a, 0, i(1)));
        while (contents(a).size() > 1)
            ASSERT_EQ(arr->deleteEntry(a, 1), kHostNoErr);
        EXPECT_EQ(s.set(1), kHostNoErr);
        EXPECT_EQ(contents(a), (Values{i(1), s.stored})) << "at the count: appended";
        EXPECT_EQ(s.set(0), kHostNoErr);
        EXPECT_EQ(contents(a), (Values{s.stored, s.stored})) << "below: replaced";
        // The count is 2 by now, so index 2 would still append and 3 is the first one refused.
        EXPECT_EQ(s.set(3), kHostOutOfRangeErr);
        EXPECT_EQ(s.set(-1), kHostOutOfRangeErr);
        EXPECT_EQ(arr->size(a), 2);
        expectBalanced();
    }
}

TEST_F(HostArray, RemovalAndReorderingMoveElementsByIndex) {
    struct Move {
        // The target is the element's index after the move: taking 1 from index 0 to 2 gives 2, 3,
        // 1. Index 3 is refused although the array holds three elements, so a move cannot aim at
        // the count.
        int32_t from, to;
        HostErr expected;
        Values after;
    } const moves[] = {
        {0, 2, kHostNoErr, {i(2), i(3), i(1)}},          {2, 0, kHostNoErr, {i(3), i(1), i(2)}},
        {1, 1, kHostNoErr, {i(1), i(2), i(3)}},          {0, 3, kHostOutOfRangeErr, {i(1), i(2), i(3)}},
        {-1, 0, kHostOutOfRangeErr, {i(1), i(2), i(3)}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.from) + " to " + std::to_string(m.to));
        HostArrayRef three = hs::newArray(host, doc);
        fill(three, {i(1), i(2), i(3)});
        EXPECT_EQ(arr->moveEntry(three, three, m.from, m.to), m.expected);
        EXPECT_EQ(contents(three), m.after);
    }
    fill(a, {i(1), i(2), i(3)});
    // moveEntry takes two arrays but works within one, so a different second array is a bad
    // parameter.
    EXPECT_EQ(arr->moveEntry(a, hs::newArray(host, doc), 0, 1), kHostBadParameterErr) << "the same array twice";

    EXPECT_EQ(arr->deleteEntry(a, 1), kHostNoErr);
    EXPECT_EQ(contents(a), (Values{i(1), i(3)}));
    EXPECT_EQ(arr->deleteEntry(a, 2), kHostOutOfRangeErr);
    EXPECT_EQ(arr->size(a), 2);
    for (int32_t at : {2, -1})
        EXPECT_EQ(arr->get(a, at), nullptr);
    EXPECT_TRUE(host.deadHandleCalls().empty()) << "an index out of range is no dead handle";
    expectBalanced();
}

TEST_F(HostArray, ACopyHasTheSameValuesAndSharesNestedObjects) {
    HostDictionaryRef inner = hs::newDictionary(host, doc);
    fill(a, {i(1), hs::dictionaryValue(inner), hs::unicodeValue(u"s")});
    // This entry is taken before copying, so a copy that carried entries over would hand back the
    // same one.
    HostEntryRef held = arr->get(a, 0);
    HostArrayRef copy = sentinel<HostArrayRef>();
    ASSERT_EQ(arr->copy(a, &copy), kHostNoErr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(hs::referenceCount(host, copy), 1);
    EXPECT_EQ(contents(copy), contents(a));
    EXPECT_NE(arr->get(copy, 0), held) << "the copy's elements get entries of their own";

    ASSERT_EQ(arr->setIntegerEntry(copy, 0, 5), kHostNoErr);
    EXPECT_EQ(contents(a)[0], i(1)) << "the original keeps its values";
    HostDictionaryRef throughCopy = nullptr;
    ASSERT_EQ(arr->getDictEntry(copy, 1, &throughCopy), kHostNoErr);
    EXPECT_EQ(throughCopy, inner) << "nested objects are shared";

    HostDictionaryRef none = sentinel<HostDictionaryRef>();
    // Element 0 is an integer and index 3 equals the count, so the two calls fail for different
    // reasons; neither may touch the output.
    EXPECT_EQ(arr->getDictEntry(copy, 0, &none), kHostWrongEntryTypeErr);
    EXPECT_EQ(arr->getDictEntry(copy, 3, &none), kHostOutOfRangeErr);
    EXPECT_EQ(none, sentinel<HostDictionaryRef>());

    // References taken above, such as held and copy, are not released here, so the ledger is
    // cleared to let the final check cover only create and release.
    hs::clearLedger(host);
    HostArrayRef made = sentinel<HostArrayRef>();
    ASSERT_TRUE(host.closeDocument(doc));
    EXPECT_EQ(arr->create(&made), kHostNoDocumentErr) << "a new array belongs to the current document";
    EXPECT_EQ(made, sentinel<HostArrayRef>());
    host.openDocument();
    ASSERT_EQ(arr->create(&made), kHostNoErr);
    EXPECT_EQ(contents(made), Values{});
    EXPECT_EQ(arr->release(made), kHostNoErr);
    expectBalanced();
}
