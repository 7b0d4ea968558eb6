// SVG path data as the host reads it into path records (y flipped, float) and writes it back.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostPathData.h"

namespace hs = hostsim;

namespace {

// Holds an expected point in host coordinates, so v is already the negated y of the path data.
struct P {
    float h, v;
};

// Anchors of each subpath, "Z" after a closed one: "(10 -20) (15 -20) Z | (0 0)".
std::string anchors(const std::vector<hs::Subpath>& subpaths) {
    // Points are printed through formatFloat, which writes negative zero as "0". A zero y that was
    // flipped therefore compares as "0", and these texts cannot show the sign of a zero.
    std::string text;
    for (const hs::Subpath& sub : subpaths) {
        if (!text.empty())
            text += " | ";
        for (size_t i = 0; i < sub.segments.size(); ++i)
            text += (i ? " (" : "(") + hs::formatFloat(sub.segments[i].p.h) + " " +
                    hs::formatFloat(sub.segments[i].p.v) + ")";
        if (sub.closed)
            text += " Z";
    }
    return text;
}

// Compares exactly, without a tolerance: a straight line's handles must be the anchor's own
// floats, not merely close to them.
bool onAnchor(const HostPathSegment& s) {
    return s.in.h == s.p.h && s.in.v == s.p.v && s.out.h == s.p.h && s.out.v == s.p.v;
}

// A tolerance of 0 demands equal values, though 0 and -0 still count as equal.
void expectNear(const HostRealPoint& got, P want, double tolerance, const char* what) {
    EXPECT_NEAR(got.h, want.h, tolerance) << what;
    EXPECT_NEAR(got.v, want.v, tolerance) << what;
}

} // namespace

// Each text goes through readPathData and is compared by its flipped anchors. In "m10 20 l5 0 0 5
// z" the second pair repeats the relative l: (10, 20), (15, 20), (15, 25). In ".5.5" the second
// dot starts a new number. An arc that ends where it starts adds nothing, and one with a zero
// radius becomes a line.
TEST(HostPathData, ReadsTheGrammarIntoHostAnchors) {
    struct Case {
        const char* data;
        const char* expected;
        // True where reading stops at an error. The anchors before the error are kept, so "M0 0
        // L10" still yields (0 0); empty or blank data yields nothing and is no error.
        bool warned;
    } const cases[] = {
        {"m10 20 l5 0 0 5 z", "(10 -20) (15 -20) (15 -25) Z", false},
        {"M0 0 10 0 10 10", "(0 0) (10 0) (10 -10)", false},
        {"M.5.5L-1-1e1", "(0.5 -0.5) (-1 10)", false},
        {"M-.5e-3,+2E+1 h1.5 v-1 H0 V0", "(-5e-04 -20) (1.4995 -20) (1.4995 -19) (0 -19) (0 0)", false},
        {"M0 0 L10 0 L10 10 L0 0 Z", "(0 0) (10 0) (10 -10) Z", false},
        {"M0 0 L10 0 L10 10 L0 0", "(0 0) (10 0) (10 -10) (0 0)", false},
        {"M0 0 L10 0 L10 10 Z L20 20", "(0 0) (10 0) (10 -10) Z | (0 0) (20 -20)", false},
        {"M5 5 l1 0 z l0 3", "(5 -5) (6 -5) Z | (5 -5) (5 -8)", false},
        {"M0 0 Z Z M1 1", "(0 0) Z | (1 -1)", false},
        {"M0 0 A1 1 0 0 1 0 0 L1 0", "(0 0) (1 0)", false},
        {"M0 0 A0 5 0 0 1 10 0", "(0 0) (10 0)", false},
        {"M0 0 L10", "(0 0)", true},
        {"M0 0 L1 1 X 2 2", "(0 0) (1 -1)", true},
        {"M0 0 L1 1, L2 2", "(0 0) (1 -1)", true},
        {"M,0 0", "", true},
        {"L10 10", "", true},
        {"", "", false},
        {"  \n ", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        hs::PathDataResult read = hs::readPathData(c.data);
        EXPECT_EQ(anchors(read.subpaths), c.expected);
        EXPECT_EQ(!read.warning.empty(), c.warned) << read.warning;
        // None of the cases holds a curve, so this must be true of each segment read, including
        // those that came from arc commands.
        for (const hs::Subpath& sub : read.subpaths)
            for (const HostPathSegment& s : sub.segments)
                EXPECT_TRUE(onAnchor(s)) << "straight lines have their handles on the anchors";
    }
}

TEST(HostPathData, CurvesKeepTheirHandles) {
    // S reflects the previous handle about the current point; T the previous control point.
    hs::PathDataResult s = hs::readPathData("M0 0 C0 10 10 10 10 0 S20 -10 20 0");
    // The count is asserted before indexing, since a shorter result would make the lines below
    // read past the end of the vector.
    ASSERT_EQ(s.subpaths.size(), 1u);
    ASSERT_EQ(s.subpaths[0].segments.size(), 3u);
    // The first curve's second control point (10, 10) is flipped to (10, -10). Reflected about the
    // joint (10, 0), it gives (10, 10) in host coordinates as the out handle.
    expectNear(s.subpaths[0].segments[1].in, {10, -10}, 0, "in of the joint");
    expectNear(s.subpaths[0].segments[1].out, {10, 10}, 0, "reflected out of the joint");
    EXPECT_EQ(s.subpaths[0].segments[1].corner, 0) << "a smooth joint";
    EXPECT_EQ(s.subpaths[0].segments[0].corner, 1) << "an end with one handle";

    // A quadratic's handles lie two thirds of the way to its control point.
    hs::PathDataResult q = hs::readPathData("M0 0 Q10 10 20 0 T40 0");
    ASSERT_EQ(q.subpaths[0].segments.size(), 3u);
    // From (0, 0) two thirds of the way to (10, 10) is (20/3, 20/3), and from (20, 0) it is (40/3,
    // 20/3). T reflects the control point to (30, -10), so its handle is (80/3, -20/3); flipping
    // negates each v.
    expectNear(q.subpaths[0].segments[0].out, {20.0f / 3, -20.0f / 3}, 1e-5, "first handle");
    expectNear(q.subpaths[0].segments[1].in, {40.0f / 3, -20.0f / 3}, 1e-5, "second handle");
    expectNear(q.subpaths[0].segments[1].out, {80.0f / 3, 20.0f / 3}, 1e-5, "T reflects the control point");

    hs::PathDataResult bare = hs::readPathData("M0 0 S10 10 20 0");
    expectNear(bare.subpaths[0].segments[0].out, {0, 0}, 0, "S after no curve starts on the current point");
}

TEST(HostPathData, ArcsBecomeCubicsOfAtMostAQuarterTurn) {
    // A quarter circle needs one cubic, whose handles are 0.55228475 times the radius long. The
    // ends must match exactly and only the handles get a tolerance.
    hs::PathDataResult quarter = hs::readPathData("M100 0 A100 100 0 0 1 0 100");
    ASSERT_EQ(quarter.subpaths[0].segments.size(), 2u);
    const auto& q = quarter.subpaths[0].segments;
    expectNear(q[0].p, {100, 0}, 0, "start");
    expectNear(q[0].out, {100, -55.228475f}, 1e-4, "start handle");
    expectNear(q[1].p, {0, -100}, 0, "end");
    expectNear(q[1].in, {55.228475f, -100}, 1e-4, "end handle");

    // Radii too small for the ends are scaled up: a half circle of radius 5 through (5, 5).
    hs::PathDataResult half = hs::readPathData("M0 0 A1 1 0 0 1 10 0");
    // The ends are 10 apart, so radius 1 grows to 5. The half turn is split into two quarters,
    // which gives three anchors.
    ASSERT_EQ(half.subpaths[0].segments.size(), 3u);
    expectNear(half.subpaths[0].segments[0].p, {0, 0}, 1e-5, "start");
    expectNear(half.subpaths[0].segments[1].p, {5, 5}, 1e-5, "middle");
    expectNear(half.subpaths[0].segments[2].p, {10, 0}, 1e-5, "end");

    // Flags need no separators; the large arc the other way round goes below.
    hs::PathDataResult flags = hs::readPathData("M0 0A5 5 0 1010 0");
    // "1010" reads as large-arc flag 1, sweep flag 0 and x = 10, because a flag is a single digit.
    ASSERT_EQ(flags.subpaths[0].segments.size(), 3u);
    expectNear(flags.subpaths[0].segments[1].p, {5, -5}, 1e-5, "middle, sweeping the other way");

    // A whole circle closed on its start: four quarters, the last merged into the first, every point smooth.
    hs::PathDataResult circle = hs::readPathData("M10 0 A10 10 0 0 1 -10 0 A10 10 0 0 1 10 0 Z");
    // Four quarters produce five anchors; the fifth coincides with the first and is merged away by
    // Z.
    ASSERT_EQ(circle.subpaths[0].segments.size(), 4u);
    EXPECT_TRUE(circle.subpaths[0].closed);
    for (const HostPathSegment& s : circle.subpaths[0].segments) {
        EXPECT_NEAR(std::hypot(s.p.h, s.p.v), 10.0, 1e-5);
        EXPECT_EQ(s.corner, 0);
    }
    // Without this handle the closing quarter would lose its curve at the start point, because the
    // merged anchor was the one that carried it.
    expectNear(circle.subpaths[0].segments[0].in, {10, 5.5228475f}, 1e-4, "the first anchor took the last's handle");
}

TEST(HostPathData, AppliesTheTransformBeforeFlipping) {
    // The order matters: (1 + 5) * 2 = 12 and 1 * 3 = 3, flipped to -3. Scaling first would give 7
    // for the first h.
    hs::SvgMatrix shiftThenScale = hs::SvgMatrix{1, 0, 0, 1, 5, 0}.then(hs::SvgMatrix{2, 0, 0, 3, 0, 0});
    hs::PathDataResult read = hs::readPathData("M1 1 L2 2", shiftThenScale);
    EXPECT_EQ(anchors(read.subpaths), "(12 -3) (14 -6)");
}

TEST(HostPathData, DropsSubpathsLongerThanAHostPath) {
    std::string data = "M0 0";
    // Counting starts at 1 because M already supplies the first anchor, so the path ends up with
    // exactly kHostMaxPathSegments anchors. It stays open, so none is merged away.
    for (size_t i = 1; i < hs::kHostMaxPathSegments; ++i)
        data += " L1 " + std::to_string(i % 7);
    hs::PathDataResult longest = hs::readPathData(data);
    ASSERT_EQ(longest.subpaths.size(), 1u);
    EXPECT_EQ(longest.subpaths[0].segments.size(), hs::kHostMaxPathSegments);
    EXPECT_TRUE(longest.warning.empty());
    // One anchor over the limit drops the whole subpath with a warning rather than cutting it
    // short.
    hs::PathDataResult tooLong = hs::readPathData(data + " L2 2");
    EXPECT_TRUE(tooLong.subpaths.empty());
    EXPECT_FALSE(tooLong.warning.empty());
}

// Writing turns y back and makes relative commands absolute. A straight closing side is left to Z,
// while a curved one is written as a C back to the start, because Z alone would lose its handles.
TEST(HostPathData, WritesAbsoluteDataThatReadsBackTheSame) {
    struct Case {
        const char* data;
        const char* written;
    } const cases[] = {
        {"m10 20 l5 0 0 5 z", "M10 20 L15 20 L15 25 Z"},
        {"M0 0 C0 10 10 10 10 0", "M0 0 C0 10 10 10 10 0"},
        {"M0 0 C0 10 10 10 10 0 Z", "M0 0 C0 10 10 10 10 0 Z"},
        {"M0 0 L10 0 C10 5 5 5 0 0 Z", "M0 0 L10 0 C10 5 5 5 0 0 Z"},
        {"M0 -0 L.1 1e-7", "M0 0 L0.1 1e-07"},
        {"M0 0 L1 1 M5 5", "M0 0 L1 1 M5 5"},
        {"M1 0 A1 1 0 0 1 -1 0 A1 1 0 0 1 1 0 Z",
         "M1 0 C1 0.5522848 0.5522848 1 0 1 C-0.5522848 1 -1 0.5522848 -1 0 C-1 -0.5522848 -0.5522848 -1 0 -1 "
         "C0.5522848 -1 1 -0.5522848 1 0 Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::vector<hs::Subpath> read = hs::readPathData(c.data).subpaths;
        // If no text is returned, "(none)" takes its place and the case fails with a readable
        // mismatch.
        std::string written = hs::writePathData(read).value_or("(none)");
        EXPECT_EQ(written, c.written);
        std::vector<hs::Subpath> again = hs::readPathData(written).subpaths;
        ASSERT_EQ(again.size(), read.size());
        for (size_t i = 0; i < read.size(); ++i) {
            // The inner loop compares raw bytes, so even the sign of a zero and the corner value
            // have to survive the round trip.
            ASSERT_EQ(again[i].segments.size(), read[i].segments.size());
            EXPECT_EQ(again[i].closed, read[i].closed);
            for (size_t k = 0; k < read[i].segments.size(); ++k)
                EXPECT_EQ(std::memcmp(&again[i].segments[k], &read[i].segments[k], sizeof(HostPathSegment)), 0)
                    << "segment " << k << " of subpath " << i;
        }
    }
}

TEST(HostPathData, NumbersAreTheShortestTextOfTheFloat) {
    struct Case {
        float value;
        const char* text;
    } const cases[] = {
        {0.1f, "0.1"}, {-0.0f, "0"}, {1.0f / 3.0f, "0.33333334"}, {1e-7f, "1e-07"}, {16777216.0f, "16777216"}};
    for (const Case& c : cases) {
        EXPECT_EQ(hs::formatFloat(c.value), c.text);
        // The text must be short yet still parse to the same float: one third needs eight digits,
        // 0.33333334, to do so.
        EXPECT_EQ(std::stof(hs::formatFloat(c.value)), c.value == 0 ? 0.0f : c.value);
    }
}

// A closing anchor merges into the first when they are one float32 point, however they differ as doubles; a point is
// smooth (corner 0) only with both handles extended and within a thousandth of a radian of opposite.
TEST(HostPathData, ClosingAnchorsMergeAsFloatsAndCornersFollowTheHandles) {
    // Floats near 0.1 are about 7.5e-9 apart, so 0.100000001 rounds to the same float as 0.1,
    // while 0.1000001 lies several floats away.
    struct MergeCase {
        const char* data;
        size_t anchors;
    } const merges[] = {
        {"M0.1 0 L10 0 L10 10 L0.100000001 0 Z", 3}, // the same float, another double
        {"M0.1 0 L10 0 L10 10 L0.1000001 0 Z", 4},   // the next floats over
        {"M0.1 0 L10 0 L10 10 L0.100000001 0", 4},   // open: nothing merges
    };
    for (const MergeCase& c : merges) {
        SCOPED_TRACE(c.data);
        std::vector<hs::Subpath> read = hs::readPathData(c.data).subpaths;
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].segments.size(), c.anchors);
    }

    // A joint at (10, 0) with its handles 10 apart, the out handle turned by `turn` radians off the straight line.
    struct CornerCase {
        // The in handle is 5 long and points straight back, so `turn` is exactly the angle missing
        // from opposite. 0.0009 on either side stays smooth and 0.0011 does not.
        double turn;
        int32_t corner;
    } const corners[] = {{0.0, 0}, {0.0009, 0}, {-0.0009, 0}, {0.0011, 1}, {0.5, 1}};
    for (const CornerCase& c : corners) {
        SCOPED_TRACE(c.turn);
        char data[160];
        // Seventeen significant digits carry each double through the text unchanged, so the tiny
        // turn is not rounded away before it is read.
        std::snprintf(data, sizeof(data), "M0 0 C0 0 5 0 10 0 C%.17g %.17g 20 0 20 0", 10.0 + 5.0 * std::cos(c.turn),
                      5.0 * std::sin(c.turn));
        std::vector<hs::Subpath> read = hs::readPathData(data).subpaths;
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read[0].segments.size(), 3u);
        EXPECT_EQ(read[0].segments[1].corner, c.corner);
    }
    // The L leaves the joint's out handle on the anchor. The path runs straight on there, yet the
    // point counts as a corner.
    std::vector<hs::Subpath> oneHandle = hs::readPathData("M0 0 C0 0 5 0 10 0 L20 0").subpaths;
    EXPECT_EQ(oneHandle[0].segments[1].corner, 1) << "a handle on its anchor makes a corner";
}
