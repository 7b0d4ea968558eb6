/*
 * Checks the conversions between the vkc::aip geometry types and the host's integer and float
 * records, in both directions. Integer records take rounded values and float records take narrowed
 * ones. Artboard points and rectangles also change the sign of y, while plain points, sizes and
 * matrices do not. Round trips from a host record and back are compared bit for bit.
 */
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkcaipSize.h"
#include "vkcaipTransformMatrix.h"
#include "vkcmath.h"
#include "win32_types.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Expected values are made by the same narrowing or widening and compared exactly.
const double kThird = 1.0 / 3.0;
// Neither 0.1 nor 1/3 is exact in binary, so the float differs from the double and a skipped
// narrowing shows up.
const float kTenthF = static_cast<float>(0.1);
const float kThirdF = static_cast<float>(kThird);

// Stricter than ==, since it tells -0.0 from 0.0. It suits records without padding bytes.
template <class T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(HostConversion, IntegerPointsRoundHalfAwayFromZero) {
    // Halves go away from zero: 2.5 to 3 and -0.5 to -1. Values beyond 32 bits keep their low
    // bits, so 4294967296 + 7 gives 7.
    const struct {
        double x, y;
        int32_t h, v;
    } cases[] = {{2.5, -2.5, 3, -3}, {-0.5, 0.49, -1, 0}, {0.1, kThird, 0, 0}, {4294967296.0 + 7, -1.5, 7, -2}};
    for (const auto& c : cases) {
        // Preset to 99 so that a field left unwritten is noticed.
        HostIntPoint out{99, 99};
        vkc::aip::Point(c.x, c.y).toHostIntPoint(out);
        EXPECT_EQ(out.h, c.h) << c.x;
        EXPECT_EQ(out.v, c.v) << c.y;
    }
    const vkc::aip::Point fromHost(HostIntPoint{-7, 2147483647});
    EXPECT_EQ(fromHost.x, -7);
    EXPECT_EQ(fromHost.y, 2147483647);
}

TEST(HostConversion, IntegerRectanglesRoundEdgesFromSumsAndWrapDifferences) {
    HostIntRect out{};
    // The right edge is round(0.4 + 0.4) = 1. Rounding position and width separately would give 0.
    vkc::aip::Rect(0.4, 0, 0.4, 0).toHostIntRect(out);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.right, 1);
    vkc::aip::Rect(-1.5, 2.5, 1, 1).toHostIntRect(out);
    EXPECT_EQ(out.left, -2);
    EXPECT_EQ(out.top, 3);
    EXPECT_EQ(out.right, -1) << "rounded from -0.5, not from left + width";
    EXPECT_EQ(out.bottom, 4);

    // The host record holds edges, so the width is 5 - 10 = -5. It stays negative, and the edges
    // are not swapped.
    const vkc::aip::Rect r(HostIntRect{10, 20, 5, 60});
    EXPECT_EQ(r.origin.x, 10);
    EXPECT_EQ(r.size.width, -5);
    EXPECT_EQ(r.size.height, 40);
    // The true difference is 4294967295, which is -1 in 32 bits.
    const vkc::aip::Rect wide(HostIntRect{INT32_MIN, 0, INT32_MAX, 0});
    EXPECT_EQ(wide.size.width, -1) << "the 32-bit difference wraps";

    const HostIntRect host{-3, 4, 30, 40};
    HostIntRect back{};
    EXPECT_TRUE(sameBits(vkc::aip::Rect(host).toHostIntRect(back), host));
}

TEST(HostConversion, SizesAndMatricesNarrowWithoutFlip) {
    HostRealSize size{};
    vkc::aip::Size(0.1, kThird).toHostRealSize(size);
    EXPECT_EQ(size.width, kTenthF);
    EXPECT_EQ(size.height, kThirdF);
    const vkc::aip::Size wide(HostRealSize{kTenthF, kThirdF});
    // Widening keeps the float's value and does not bring back the original 0.1.
    EXPECT_EQ(wide.width, double(kTenthF));
    EXPECT_EQ(wide.height, double(kThirdF));

    HostRealMatrix m{};
    vkc::aip::TransformMatrix(1, 0, 0, 1, 0.1, kThird).toHostRealMatrix(m);
    EXPECT_EQ(m.tx, kTenthF);
    EXPECT_EQ(m.ty, kThirdF);
    // Six different values, so that two swapped fields cannot go unnoticed in the round trip.
    const HostRealMatrix host{1.5f, kTenthF, -kThirdF, 2.0f, 16777216.0f, -0.25f};
    const vkc::aip::TransformMatrix fromHost(host);
    EXPECT_EQ(fromHost.b, double(kTenthF));
    EXPECT_EQ(fromHost.c, double(-kThirdF));
    HostRealMatrix back{};
    EXPECT_TRUE(sameBits(fromHost.toHostRealMatrix(back), host));
}

TEST(HostConversion, ArtboardPointsFlipY) {
    // y is negated on the way in and again on the way out, because the host counts it in the
    // opposite direction.
    const vkc::aip::ArtboardPoint p(HostRealPoint{10, 20});
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, -20);
    HostRealPoint out{};
    vkc::aip::ArtboardPoint(0.1, -kThird).toHostRealPoint(out);
    EXPECT_EQ(out.h, kTenthF);
    EXPECT_EQ(out.v, kThirdF);
    // Includes a negative zero, whose sign must survive, and a value near the top of the float
    // range.
    const HostRealPoint hosts[] = {{10, 20}, {kTenthF, -kThirdF}, {-0.0f, 3e38f}};
    for (const auto& host : hosts) {
        vkc::aip::ArtboardPoint q;
        // Goes through assignment from the host record, where the check above used the
        // constructor.
        q = host;
        EXPECT_EQ(q.y, -double(host.v));
        HostRealPoint back{};
        EXPECT_TRUE(sameBits(q.toHostRealPoint(back), host)) << host.h;
    }
}

TEST(HostConversion, ArtboardRectanglesFlipYAndTakeDifferencesInFloat) {
    // Host top 100 and bottom 20 become origin y -100, height 100 - 20 = 80 and bottom -20.
    const vkc::aip::ArtboardRect r(HostRealRect{0, 100, 50, 20});
    EXPECT_EQ(r.origin.x, 0);
    EXPECT_EQ(r.origin.y, -100);
    EXPECT_EQ(r.size.width, 50);
    EXPECT_EQ(r.size.height, 80);
    EXPECT_EQ(r.bottom(), -20);

    // In float, 16777216 - 0.1 rounds back to 16777216. A difference taken in double would give
    // about 16777215.9 and fail.
    const vkc::aip::ArtboardRect f(HostRealRect{kTenthF, 16777216.0f, 16777216.0f, kTenthF});
    EXPECT_EQ(f.size.width, 16777216.0);
    EXPECT_EQ(f.size.height, 16777216.0);
    EXPECT_EQ(f.origin.x, double(kTenthF));

    // The widths and heights of these records are exact in float, so rebuilding the edges gives
    // back the same bits.
    const HostRealRect hosts[] = {{10, 50, 30, 20}, {0, 100, 50, 20}, {-4.5f, 0.25f, 8, -16}};
    for (const auto& host : hosts) {
        HostRealRect back{};
        EXPECT_TRUE(sameBits(vkc::aip::ArtboardRect(host).toHostRealRect(back), host)) << host.left;
    }
    const vkc::aip::ArtboardRect a(HostRealRect{10, 50, 30, 20});
    EXPECT_EQ(a.origin.y, -50);
    EXPECT_EQ(a.size.width, 20);
    EXPECT_EQ(a.size.height, 30);

    HostRealRect out{};
    vkc::aip::ArtboardRect::fromXYWH(0.1, -kThird, 1, 1).toHostRealRect(out);
    EXPECT_EQ(out.left, kTenthF);
    EXPECT_EQ(out.top, kThirdF);
    // The bottom edge is summed in double, negated and then narrowed, giving about -0.667.
    EXPECT_EQ(out.bottom, static_cast<float>(-(1 + -kThird)));
}

#if defined(min) || defined(max)
#error "the Windows stand-in must not define min or max macros"
#endif

TEST(HostConversion, WindowStandInRecordsShareTheIntegerLayouts) {
    // The memcpy below relies on these layouts, so a mismatch stops the build.
    static_assert(sizeof(POINT) == sizeof(HostIntPoint) && offsetof(POINT, y) == offsetof(HostIntPoint, v));
    static_assert(sizeof(RECT) == sizeof(HostIntRect) && offsetof(RECT, bottom) == offsetof(HostIntRect, bottom));
    const RECT windowRect{-3, 4, 30, 40};
    HostIntRect host{};
    std::memcpy(&host, &windowRect, sizeof host);
    const vkc::aip::Rect r(host);
    EXPECT_EQ(r.origin.x, -3);
    EXPECT_EQ(r.size.width, 33);
    EXPECT_EQ(r.size.height, 36);
    EXPECT_EQ(vkc::math::max(2, 3), 3) << "no macro stands in for the function";
}

} // namespace
