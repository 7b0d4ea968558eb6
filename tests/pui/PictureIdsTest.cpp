// The picture identifier records: each position read and written by index, out-of-range positions inert.
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"

#include <gtest/gtest.h>

namespace {

// Each position must read 0 just before it is written, so a write that spills into a later
// position fails there. Reading back through a copy checks that copying carries the values, and a
// stray 7 from the write past the end would replace one of the 1000 + i values.
template <class Record> void expectPositions(std::size_t count, const char* name) {
    SCOPED_TRACE(name);
    Record record;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(record.id(i), 0) << "empty at " << i;
        record.setID(i, static_cast<uint16_t>(1000 + i));
    }
    record.setID(count, 7); // past the end: ignored
    const Record copy = record;
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(copy.id(i), 1000 + i) << "at " << i;
    EXPECT_EQ(copy.id(count), 0);
}

TEST(PictureIds, EveryPositionHoldsItsOwnIdentifier) {
    expectPositions<vkc::core::ImageIDs>(10, "ImageIDs");
    expectPositions<vkc::core::ImageWithRolloverIDs>(20, "ImageWithRolloverIDs");
    expectPositions<vkc::core::SVGIDs>(2, "SVGIDs");
    expectPositions<vkc::core::SVGWithRolloverIDs>(4, "SVGWithRolloverIDs");
}

TEST(PictureIds, RolloverRecordsExtendTheNormalOnes) {
    vkc::core::ImageWithRolloverIDs png;
    png.setID(5, 55);
    png.setID(15, 155);
    // The same object is read through its base type. Position 15 holds 155 but gives 0 here,
    // because id() on the normal record knows ten positions, 0 to 9.
    const vkc::core::ImageIDs& normal = png;
    EXPECT_EQ(normal.id(5), 55);
    EXPECT_EQ(normal.id(15), 0) << "the normal record has no rollover positions";
    vkc::core::SVGWithRolloverIDs svg;
    svg.setID(1, 11);
    svg.setID(3, 33);
    const vkc::core::SVGIDs& plain = svg;
    EXPECT_EQ(plain.id(1), 11);
    EXPECT_EQ(plain.id(3), 0);
}

} // namespace
