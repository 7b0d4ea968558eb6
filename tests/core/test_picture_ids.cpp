// The picture identifier records as their constructors fill them, and the choice of an entry's picture by display
// scale and theme group.
#include "vkccoreImageIDs.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using vkc::core::ImageIDs;
using vkc::core::ImageWithRolloverIDs;
using vkc::core::SVGIDs;
using vkc::core::SVGWithRolloverIDs;

// Every position of `record` below `count`: the listed ones hold their value, all others 0.
template <class Record>
void expectHolds(const Record& record, std::size_t count, const std::map<std::size_t, uint16_t>& set) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = set.find(i);
        // Compares unlisted positions with 0 as well, so a constructor that also writes somewhere
        // it should not is caught.
        EXPECT_EQ(record.id(i), it == set.end() ? 0 : it->second) << "at " << i;
    }
    EXPECT_EQ(record.id(count), 0) << "past the end";
}

TEST(PictureRecords, ConstructorsFillTheirPositions) {
    {
        SCOPED_TRACE("six identifiers: three scales of each group");
        // Each group has five positions, the light one from 0 and the dark one from 5. Three
        // scales fill the first three of each, which leaves 3, 4, 8 and 9 at 0.
        expectHolds(ImageIDs(1, 2, 3, 4, 5, 6), 10, {{0, 1}, {1, 2}, {2, 3}, {5, 4}, {6, 5}, {7, 6}});
    }
    {
        SCOPED_TRACE("ten identifiers in order");
        expectHolds(ImageIDs(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), 10,
                    {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}});
    }
    {
        SCOPED_TRACE("four identifiers: the light pair first, stored normal before rollover");
        // The second argument, the light rollover, lands at 10 and the third, the dark normal
        // picture, at 5. Storage order therefore differs from argument order.
        expectHolds(ImageWithRolloverIDs(1, 2, 3, 4), 20, {{0, 1}, {5, 3}, {10, 2}, {15, 4}});
    }
    {
        SCOPED_TRACE("SVG light and dark");
        expectHolds(SVGIDs(7, 8), 2, {{0, 7}, {1, 8}});
    }
    {
        SCOPED_TRACE("defaults");
        expectHolds(ImageIDs(), 10, {});
        expectHolds(ImageWithRolloverIDs(), 20, {});
        expectHolds(SVGIDs(), 2, {});
        expectHolds(SVGWithRolloverIDs(), 4, {});
    }
    {
        SCOPED_TRACE("the largest identifier survives unchanged");
        // 65535 is the top of uint16_t and would turn negative if it passed through a signed
        // 16-bit type.
        expectHolds(SVGIDs(65535, 1), 2, {{0, 65535}, {1, 1}});
    }
}

TEST(PictureRecords, CopiesAreIndependent) {
    ImageWithRolloverIDs source(1, 2, 3, 4);
    ImageWithRolloverIDs copy = source;
    // Writes to both sides after copying, so storage shared in either direction would show up in
    // the copy.
    copy.setID(19, 99);
    source.setID(0, 50);
    expectHolds(copy, 20, {{0, 1}, {5, 3}, {10, 2}, {15, 4}, {19, 99}});
    SVGWithRolloverIDs svg;
    svg.setID(3, 30);
    SVGWithRolloverIDs svgCopy(svg);
    svg.setID(3, 31);
    expectHolds(svgCopy, 4, {{3, 30}});
    svgCopy.setID(4, 44); // past the end: ignored
    expectHolds(svgCopy, 4, {{3, 30}});
}

// The largest scale variant the display reaches that is set; unset ones fall back downwards only.
TEST(PictureRecords, AnEntryPicksItsPictureByScaleAndGroup) {
    // Ten values fill positions 0 to 9 in order, with the fifth of each group left at 0.
    const ImageIDs all(1, 2, 3, 4, 0, 6, 7, 8, 9, 0);
    ImageIDs only150;
    only150.setID(1, 21);
    ImageIDs gap; // 100 % and 200 %, no 150 %
    gap.setID(0, 31);
    gap.setID(2, 33);
    struct Case {
        const char* name;
        // A reference, so the cases can share records. The temporary in the "no record" case lives
        // as long as the array, because brace initialisation of an aggregate extends its lifetime.
        const ImageIDs& ids;
        double scale;
        // The group is the offset of its first position: 0 for light, 5 for dark. At 150 % in the
        // dark group, position 5 + 1 = 6 is read, which holds 7.
        std::size_t group;
        uint16_t expected;
    } const cases[] = {
        {"100 % light", all, 1.0, 0, 1},
        {"at the 1.01 border", all, 1.01, 0, 1},
        {"just above 1.01", all, 1.02, 0, 2},
        {"150 % dark", all, 1.5, 5, 7},
        {"at the 1.51 border", all, 1.51, 0, 2},
        {"200 % light", all, 2.0, 0, 3},
        {"at the 2.01 border", all, 2.01, 5, 8},
        {"above 2.01 dark", all, 3.0, 5, 9},
        {"never upwards: 150 % only, at 100 %", only150, 1.0, 0, 0},
        {"150 % only, at 300 %", only150, 3.0, 0, 21},
        {"150 % only, dark group empty", only150, 3.0, 5, 0},
        {"a missing 150 % falls back to 100 %", gap, 1.5, 0, 31},
        {"200 % set", gap, 2.5, 0, 33},
        {"no record", ImageIDs(), 2.5, 0, 0},
        {"a group that is neither", all, 1.0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The borders belong to the smaller variant: 1.01 still gives the 100 % picture and 1.02
        // the next. Group 1 must give 0, although position 1 of that record holds 2.
        EXPECT_EQ(vkc::core::entryPictureID(c.ids, c.scale, c.group), c.expected);
    }
}

} // namespace
