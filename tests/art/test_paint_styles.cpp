// The paint style values and their maps of known fields: defaults, maps set at every level, and copies that own
// their colours.
#include "vkccoreArtColor.h"
#include "vkccoreDashStyle.h"
#include "vkccoreFillStyle.h"
#include "vkccorePathStyle.h"
#include "vkccoreStrokeStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vkc::core;

// Every flag of a path style's map, nested maps included, with its name.
std::vector<std::pair<std::string, bool>> flags(const PathStyle::Map& m) {
    // Lists fourteen single flags by hand, so a field added to the map has to be added here and to
    // the count that the map test expects. The names appear in failure messages.
    std::vector<std::pair<std::string, bool>> out = {
        {"fillUsed", m.fillUsed},
        {"fill.color", m.fill.color},
        {"fill.overprint", m.fill.overprint},
        {"strokeUsed", m.strokeUsed},
        {"stroke.color", m.stroke.color},
        {"stroke.overprint", m.stroke.overprint},
        {"stroke.width", m.stroke.width},
        {"stroke.dash.count", m.stroke.dash.count},
        {"stroke.dash.offset", m.stroke.dash.offset},
        {"stroke.cap", m.stroke.cap},
        {"stroke.join", m.stroke.join},
        {"stroke.miterLimit", m.stroke.miterLimit},
        {"evenOdd", m.evenOdd},
        {"resolution", m.resolution},
    };
    // Adds one entry for each dash length. The total of 20 expected below leaves six lengths
    // beside the fourteen flags above.
    for (size_t i = 0; i < m.stroke.dash.lengths.size(); ++i)
        out.emplace_back("stroke.dash.lengths[" + std::to_string(i) + "]", m.stroke.dash.lengths[i]);
    return out;
}

TEST(PaintStyles, DefaultsAreNoPaintButtJoinsAndTheResolution) {
    const StrokeStyle stroke;
    EXPECT_EQ(stroke.cap, 100);
    EXPECT_EQ(stroke.join, 100);
    EXPECT_EQ(stroke.width, 0);
    EXPECT_EQ(stroke.miterLimit, 0);
    EXPECT_FALSE(stroke.overprint);
    EXPECT_EQ(stroke.dash.count, 0);
    EXPECT_EQ(stroke.dash.offset, 0);
    // Every slot is checked, including those beyond the dash count of 0.
    for (double length : stroke.dash.lengths)
        EXPECT_EQ(length, 0);
    EXPECT_EQ(stroke.color.colorType(), kArtColorNone);

    const PathStyle path;
    EXPECT_EQ(path.resolution, 800.0);
    EXPECT_FALSE(path.fillUsed);
    EXPECT_FALSE(path.strokeUsed);
    EXPECT_FALSE(path.evenOdd);
    EXPECT_EQ(path.fill.color.colorType(), kArtColorNone);
    EXPECT_FALSE(path.fill.overprint);
}

TEST(PaintStyles, MapsSetEveryFlagAtEveryLevel) {
    // Runs with both values: a flag that the constructor misses, or that is stuck at one value,
    // fails in at least one of the two rounds.
    for (bool known : {true, false}) {
        SCOPED_TRACE(known);
        const PathStyle::Map map(known);
        const auto all = flags(map);
        EXPECT_EQ(all.size(), 20u);
        for (const auto& [name, flag] : all)
            EXPECT_EQ(flag, known) << name;
        // Copies and assignments carry every flag.
        PathStyle::Map assigned(!known);
        // The target starts with every flag the other way round, so a flag that the assignment
        // skipped would show as a difference.
        assigned = map;
        EXPECT_EQ(flags(assigned), all);
        // Checks the copy constructor separately, as it is a different path from the assignment
        // above.
        EXPECT_EQ(flags(PathStyle::Map(map)), all);
    }
}

TEST(PaintStyles, CopiesOwnTheirColorsAndValues) {
    FillStyle fill;
    fill.color = ArtColor(0.25);
    fill.overprint = true;
    FillStyle copy(fill);
    // Changes the copy and then looks at the source: a colour shared between the two would turn
    // both into 0.75.
    copy.color = ArtColor(0.75);
    EXPECT_EQ(fill.color, ArtColor(0.25));
    EXPECT_EQ(copy.color, ArtColor(0.75));
    EXPECT_TRUE(copy.overprint);

    PathStyle path;
    path.strokeUsed = true;
    path.stroke.color = ArtColor::black();
    path.stroke.width = 2;
    path.stroke.cap = kStrokeCapRound;
    path.stroke.dash.count = 2;
    path.stroke.dash.lengths[1] = 3;
    path.resolution = 300;
    PathStyle assigned;
    // Assigned before the source is changed below. The dash length, for example, must stay 3 here
    // when the source's becomes 9, which also covers values nested two levels down.
    assigned = path;
    path.stroke.color = ArtColor();
    path.stroke.dash.lengths[1] = 9;
    EXPECT_TRUE(assigned.strokeUsed);
    EXPECT_EQ(assigned.stroke.color, ArtColor::black());
    EXPECT_EQ(assigned.stroke.width, 2);
    EXPECT_EQ(assigned.stroke.cap, kStrokeCapRound);
    EXPECT_EQ(assigned.stroke.dash.count, 2);
    EXPECT_EQ(assigned.stroke.dash.lengths[1], 3);
    EXPECT_EQ(assigned.resolution, 300);

    StrokeStyle stroke = assigned.stroke;
    // Self-assignment: an operator that released its own colour before copying from the other side
    // would lose the black checked next.
    stroke = std::as_const(stroke);
    EXPECT_EQ(stroke.color, ArtColor::black());
}

} // namespace
