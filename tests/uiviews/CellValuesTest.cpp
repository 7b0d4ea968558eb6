// The cells of column and tree-column entries: text, PNG and SVG cells written into a row's per-column lists and read
// back, what a row made with mixed picture kinds keeps, cells of unknown kinds, and the empty entry.
#include "PluginFixture.h"

#include "vkccoreColumnEntry.h"
#include "vkccoreEntryValue.h"
#include "vkccoreImageIDs.h"
#include "vkccoreSVGIDs.h"
#include "vkccoreTreeColumnEntry.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiColumnEntryData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::ColumnEntry;
using vkc::core::EntryValue;
using vkc::core::ImageIDs;
using vkc::core::SVGIDs;

// Slots 0 and 5 are filled, both of them slots that kScaledOnly leaves at zero. Two different
// numbers in separate slots let a test tell a shifted or half-copied list from a correct one.
const ImageIDs kImage(100, 0, 0, 0, 0, 103, 0, 0, 0, 0);
// Pictures only at scales above 100 %: no picture the rows would show at 100 %.
const ImageIDs kScaledOnly(0, 150, 200, 0, 0, 0, 155, 205, 0, 0);

// The value starts as text "x" and then has its kind overwritten, so the text stays behind. A
// reader that took an unknown kind for text would give itself away by an "x" among the results.
EntryValue ofKind(int32_t kind) {
    EntryValue value("x");
    value.__setType(kind);
    return value;
}

// A cell as the tests compare it: kind and every field it carries.
std::string describe(const EntryValue& value) {
    std::string out = std::to_string(value.type()) + " '" + value.text() + "' [";
    // The PNG slots are all printed, also for a text or SVG cell, so a number that strayed into
    // the wrong field changes the string and fails the comparison.
    for (size_t i = 0; i < ImageIDs::kCount; ++i)
        out += (i ? "," : "") + std::to_string(value.imageIDs().id(i));
    out += "] (" + std::to_string(value.svgIDs().id(0)) + "," + std::to_string(value.svgIDs().id(1)) + ")";
    return out;
}

// The order and number of cells take part in the comparison: a dropped column makes the list
// shorter instead of showing up as an empty cell.
std::vector<std::string> describe(const std::vector<EntryValue>& values) {
    std::vector<std::string> out;
    for (const EntryValue& value : values)
        out.push_back(describe(value));
    return out;
}

class CellValuesTest : public PluginFixture {
protected:
    // The test body's handles are destroyed before this runs, so an entry still in a registry has
    // outlived its last handle. The registries are read before the base class tears down, and are
    // skipped when there are no globals.
    void TearDown() override {
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->columnEntryRegistry.size(), 0u) << "an entry was left alive";
            EXPECT_EQ(globals->treeColumnEntryRegistry.size(), 0u) << "a tree-column entry was left alive";
        }
        PluginFixture::TearDown();
    }
};

TEST_F(CellValuesTest, ValuesCarryTheirKindAndOnlyTheirOwnField) {
    EXPECT_EQ(describe(EntryValue("a")), "10 'a' [0,0,0,0,0,0,0,0,0,0] (0,0)");
    EXPECT_EQ(describe(EntryValue(kImage)), "20 '' [100,0,0,0,0,103,0,0,0,0] (0,0)");
    EXPECT_EQ(describe(EntryValue(SVGIDs(7, 8))), "30 '' [0,0,0,0,0,0,0,0,0,0] (7,8)");
    const EntryValue copy(EntryValue(SVGIDs(7, 8)));
    EXPECT_EQ(describe(copy), describe(EntryValue(SVGIDs(7, 8))));
}

TEST_F(CellValuesTest, CellsReadBackFromTheRowsLists) {
    const EntryValue a("a"), c("c"), empty(""), image(kImage), scaledOnly(kScaledOnly), svg(SVGIDs(7, 8));
    const EntryValue lightSvg(SVGIDs(7, 0)), darkSvg(SVGIDs(0, 8));
    struct Case {
        const char* name;
        std::vector<EntryValue> given;
        std::vector<EntryValue> built; // read back from an entry made with the cells
        std::vector<EntryValue> reset; // read back after `setValues` with the same cells
    };
    // Every case is checked twice, because making an entry and resetting it follow different
    // rules. Only "image and SVG" expects different results: the PNG cell reads back as empty text
    // after construction but survives `setValues`.
    const Case cases[] = {
        {"text, image, text", {a, image, c}, {a, image, c}, {a, image, c}},
        // A row with an SVG cell is made from the SVG pairs and keeps no PNG records.
        {"image and SVG", {image, svg}, {empty, svg}, {image, svg}},
        {"empty text stays a cell", {empty}, {empty}, {empty}},
        {"image without 100 % pictures reads as text", {scaledOnly}, {empty}, {empty}},
        {"either SVG identifier counts", {lightSvg, darkSvg}, {lightSvg, darkSvg}, {lightSvg, darkSvg}},
        {"unknown kinds add no column", {a, ofKind(40), c}, {a, c}, {a, c}},
        {"no cells", {}, {}, {}},
    };
    // Both kinds of multi-column entry, seen through the two operations the table needs.
    struct Cells {
        // The two closures share ownership of one entry, which lives until the `Cells` that holds
        // them goes out of scope at the end of each case. That is why nothing is left registered
        // at the end.
        std::function<std::vector<EntryValue>()> values;
        std::function<void(const std::vector<EntryValue>&)> setValues;
    };
    struct Kind {
        const char* name;
        std::function<Cells(const std::vector<EntryValue>&)> make;
    };
    const Kind kinds[] = {
        {"column",
         [](const std::vector<EntryValue>& given) {
             // The entry sits in a shared_ptr because it must outlive this lambda, and because
             // std::function needs targets that can be copied.
             auto entry = std::make_shared<ColumnEntry>("row", given, ColumnEntry::UserData(), true);
             return Cells{[entry] { return entry->values(); },
                          [entry](const std::vector<EntryValue>& v) { entry->setValues(v); }};
         }},
        {"tree-column",
         [](const std::vector<EntryValue>& given) {
             auto entry = std::make_shared<vkc::core::TreeColumnEntry>(
                 "row", given, vkc::core::TreeColumnEntry::UserData(), true, false);
             return Cells{[entry] { return entry->values(); },
                          [entry](const std::vector<EntryValue>& v) { entry->setValues(v); }};
         }},
    };
    for (const Kind& kind : kinds) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + k.name);
            const Cells entry = kind.make(k.given);
            EXPECT_EQ(describe(entry.values()), describe(k.built));
            // Three cells of other values go in first, so the second call has something to
            // replace. For "no cells" the row must shrink from three columns to none, and a
            // leftover would show as 'old' or as the pair (1,1).
            entry.setValues({EntryValue("old"), EntryValue(SVGIDs(1, 1)), EntryValue("old")});
            entry.setValues(k.given);
            EXPECT_EQ(describe(entry.values()), describe(k.reset));
        }
    }
}

// Four cells go in, and kinds 40 and 0 are dropped, which leaves two columns. The image was third
// in the list and so becomes column 1, with an empty text to keep the lists equally long.
TEST_F(CellValuesTest, TheRowRecordHoldsOneColumnPerKnownCell) {
    ColumnEntry entry("row", {EntryValue("a"), ofKind(40), EntryValue(kImage), ofKind(0)}, {}, true);
    const vkc::pui::ColumnEntryData* row = vkc::core::columnEntryData(entry);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->columnTexts(), (std::vector<std::string>{"a", ""}));
    ASSERT_EQ(row->columnImageIDs().size(), 2u);
    EXPECT_EQ(row->columnImageIDs()[1][5], 103);
    // Without an SVG cell the SVG list stays empty instead of being filled with zero pairs.
    EXPECT_TRUE(row->columnSvgIDs().empty());

    ColumnEntry withSvg("svg", {EntryValue(kImage), EntryValue(SVGIDs(7, 8))}, {}, true);
    const vkc::pui::ColumnEntryData* svgRow = vkc::core::columnEntryData(withSvg);
    ASSERT_NE(svgRow, nullptr);
    // One SVG cell decides for the whole row: the PNG list is empty, while the SVG list has an
    // item for both cells, so the pair (7,8) still stands at column 1.
    EXPECT_TRUE(svgRow->columnImageIDs().empty());
    ASSERT_EQ(svgRow->columnSvgIDs().size(), 2u);
    EXPECT_EQ(svgRow->columnSvgIDs()[1], (vkc::pui::EntrySvgIDs{7, 8}));
}

TEST_F(CellValuesTest, AnEntryWithoutIdentifierIsEmptyAndIgnoresSetters) {
    const size_t before = coreGlobals()->columnEntryRegistry.size();
    // Values, user data and the enabled flag are all given here, so the empty answers below show
    // that they were discarded along with the missing identifier.
    ColumnEntry empty("", {EntryValue("a")}, {1, 2}, true);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(coreGlobals()->columnEntryRegistry.size(), before) << "an empty entry was registered";
    // Even a valid identifier given later does not bring the entry to life; it stays without a row
    // record.
    empty.setID("now");
    empty.setValues({EntryValue("b")});
    empty.setEnabled(true);
    empty.setUserData({3});
    EXPECT_EQ(empty.id(), "");
    EXPECT_TRUE(empty.values().empty());
    EXPECT_FALSE(empty.isEnabled());
    EXPECT_TRUE(empty.userData().empty());
    EXPECT_EQ(vkc::core::columnEntryData(empty), nullptr);
    // Two empty entries compare equal although they were made with different arguments.
    EXPECT_TRUE(empty == ColumnEntry("", {}, {}, false));
}

TEST_F(CellValuesTest, CopiesShareTheRowAndTheLastOneFreesIt) {
    // A reference, so each size() below reads the live registry and not a snapshot.
    auto& registry = coreGlobals()->columnEntryRegistry;
    ColumnEntry a("a", {EntryValue("A")}, {7, 9}, false);
    EXPECT_EQ(registry.size(), 1u);
    EXPECT_FALSE(a.isEnabled());
    EXPECT_EQ(a.userData(), (ColumnEntry::UserData{7, 9}));
    {
        ColumnEntry copy(a);
        copy.setValues({EntryValue("changed")});
        copy.setUserData({1});
        EXPECT_TRUE(copy == a);
        EXPECT_EQ(describe(a.values()), describe(std::vector<EntryValue>{EntryValue("changed")}));
        EXPECT_EQ(a.userData(), (ColumnEntry::UserData{1}));

        ColumnEntry b("b", {}, {}, true);
        EXPECT_TRUE(b != a);
        // Assignment has to release b's own entry as well as take a's. Three handles then share
        // one row, and the registry count goes back to 1.
        b = a;
        EXPECT_TRUE(b == a);
        EXPECT_EQ(registry.size(), 1u) << "the entry b gave up stayed registered";
        // Self-assignment must keep the row. Going through std::as_const still selects the copy
        // assignment, without the warning some compilers give for a plain `b = b`.
        b = std::as_const(b);
        EXPECT_EQ(b.id(), "a");
    }
    EXPECT_EQ(registry.size(), 1u);
    EXPECT_EQ(a.id(), "a");
    // Equal cells are not the same entry.
    EXPECT_TRUE(ColumnEntry("a", a.values(), {}, false) != a);
}

} // namespace
} // namespace vkctest
