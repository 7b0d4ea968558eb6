// The squaring rule on its own: which pairs of anchors the command moves onto an axis, and where to. The command, its
// end-to-end tests and the benchmarks that set a plain program against it all square by this one rule.
#pragma once

#include <cmath>
#include <numbers>

namespace panel {

// A pair that runs within this many degrees of an axis, on either side of it, is moved onto that axis; a pair further
// from both axes stays where it is. Exactly this far counts as beyond. Below 45, so that no pair is near both axes.
inline constexpr double kSquareTolerance = 22.5;
static_assert(kSquareTolerance > 0.0 && kSquareTolerance < 45.0, "a pair may lie near one axis only");

// Anchors closer than this in both coordinates are too short to have a direction worth squaring.
inline constexpr double kShortPair = 0.5;

enum class Lean { Level, Upright, Diagonal };

// Which axis a pair running (dx, dy) lies near, whichever way along it the pair runs.
inline Lean leanOf(double dx, double dy) {
    // The pair's angle from the level axis, 0 to 90: the same above and below it, and the same for either direction.
    const double fromLevel = std::atan2(std::fabs(dy), std::fabs(dx)) * (180.0 / std::numbers::pi);
    if (fromLevel < kSquareTolerance)
        return Lean::Level;
    if (90.0 - fromLevel < kSquareTolerance)
        return Lean::Upright;
    return Lean::Diagonal;
}

inline bool tooShort(double dx, double dy) {
    return std::fabs(dx) < kShortPair && std::fabs(dy) < kShortPair;
}

// The pair from a to b squared in place: near an axis, both anchors take the mean of their coordinates across it.
inline void squarePair(double& ax, double& ay, double& bx, double& by) {
    if (tooShort(bx - ax, by - ay))
        return;
    switch (leanOf(bx - ax, by - ay)) {
    case Lean::Level:
        ay = by = (by + ay) * 0.5;
        break;
    case Lean::Upright:
        ax = bx = (bx + ax) * 0.5;
        break;
    case Lean::Diagonal:
        break;
    }
}

} // namespace panel
