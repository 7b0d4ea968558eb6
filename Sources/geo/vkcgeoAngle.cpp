/*
 * Represents an angle as one radian value that is stored without reduction, so 450 degrees stays
 * 450 degrees. Sums, differences, negation and unit conversions work on that raw value, while
 * comparisons, products, quotients, quadrant tests and bisectors first reduce it to one turn.
 * Reduction keeps both ends of its range, so 0 and a full turn remain different numbers, and
 * equality has to treat them as one direction. Values that are not finite reduce to NaN.
 */
#include "vkcgeoAngle.h"

#include "vkcmath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vkc::geo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
// Ten double epsilons, applied relative to the size of the values compared.
constexpr double kRelTol = 2.220446049250313e-15;
// Beyond this a reduction step by 2pi may not even change the value; fmod first.
constexpr double kHugeAngle = 1e6;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Into the closed range [low, low + 2pi]; the top is kept for values within rounding of it.
double normalizeFrom(double v, double low) {
    const double high = low + kTwoPi;
    if (!std::isfinite(v)) {
        return kNaN;
    }
    // Holds just for zero of either sign, so -0.0 comes back as plain 0.
    if (v * kRelTol >= std::fabs(v)) {
        return 0;
    }
    // fmod leaves a magnitude below one turn, so the loops then need very few steps. Just under
    // the limit they can still take about 159,000.
    if (std::fabs(v) > kHugeAngle) {
        v = std::fmod(v, kTwoPi);
    }
    while (v < low) {
        v += kTwoPi;
    }
    // Must run before the downward loop, or a value one rounding error above the top would drop to
    // the bottom. With low at 0, 7 becomes about 0.717, -2pi becomes 0, and 4pi steps down to 2pi
    // and stays there.
    if (std::fabs(v - high) <= std::max(std::fabs(v), high) * kRelTol) {
        return high;
    }
    while (v > high) {
        v -= kTwoPi;
    }
    return v;
}

double normalizeValue(double v) {
    return normalizeFrom(v, 0);
}

// Gives [-pi, pi], so 3pi/2 becomes -pi/2.
double normalizeSignedValue(double v) {
    return normalizeFrom(v, -kPi);
}

// Lets callers give rounded bounds: a span of 3.14159 is taken as exactly pi, so repeated steps do
// not add up its rounding error.
double snapSpan(double span) {
    if (math::approxEqual(span, kHalfPi, 1e-5)) {
        return kHalfPi;
    }
    if (math::approxEqual(span, kPi, 1e-5)) {
        return kPi;
    }
    if (math::approxEqual(span, kTwoPi, 1e-5)) {
        return kTwoPi;
    }
    return span;
}

// Shifts x by whole spans of the range, not by whole turns, so the direction can change: 3pi/2
// wrapped into [0, pi] gives pi/2. The bounds may come in either order.
double wrapValue(double x, double lo, double hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    const double span = snapSpan(hi - lo);
    // An empty range has one possible result, and a zero span would otherwise be a divisor below.
    if (span == 0) {
        return lo;
    }
    // Done before any stepping: for the range pi to 2pi, a value a hair below pi would otherwise
    // gain a span and end at 2pi.
    if (math::approxEqual(x, lo, 1e-5)) {
        return lo;
    }
    double d = x;
    // Counts the spans between d and the range; it is negative when d is already inside. Past a
    // million, fmod replaces the loops, and a negative remainder is lifted by one span to land at
    // or above lo.
    const double stepsNeeded = std::max(lo - d, d - hi) / span;
    if (stepsNeeded > kHugeAngle) {
        const double r = std::fmod(d - lo, span);
        d = r < 0 ? lo + (r + span) : lo + r;
    }
    // A step too small to change d would never end the loop.
    while (lo > d) {
        const double next = d + span;
        if (next == d) {
            break;
        }
        d = next;
    }
    // Checked before stepping down, so a value just above hi snaps to hi instead of dropping to
    // near lo.
    if (math::approxEqual(d, hi, 1e-5)) {
        return hi;
    }
    while (d > hi) {
        const double next = d - span;
        if (next == d) {
            break;
        }
        d = next;
    }
    return d;
}

Angle fromRad(double r) {
    return Angle(r, Angle::Radians);
}

} // namespace

double Angle::toRadians(double value, Unit unit) {
    switch (unit) {
    case Degrees:
        return value * 0.017453292519943295;
    case Gradians:
        return value * 0.015707963267948967;
    case Turns:
        return value * 6.283185307179586;
    // Any unit without a case above is treated as radians.
    default:
        return value;
    }
}

double Angle::fromRadians(double radians, Unit unit) {
    switch (unit) {
    case Degrees:
        return radians * 57.29577951308232;
    case Gradians:
        return radians * 63.66197723675813;
    case Turns:
        return radians * 0.15915494309189535;
    default:
        return radians;
    }
}

Angle::Angle() = default;

Angle::Angle(double value, Unit unit) : radians_(toRadians(value, unit)) {}

Angle::~Angle() = default;

bool Angle::equalsWithin(const Angle& other, const Angle& tolerance) const {
    // Shifting either side by a turn catches neighbours across the wrap: 359 and 1 degrees differ
    // by 358, but 359 - 360 = -1 is within 3 degrees of 1. The tolerance itself is used unreduced.
    const double s = normalizeValue(radians_);
    const double o = normalizeValue(other.radians_);
    const double t = tolerance.radians_;
    return math::approxEqual(s, o, t) || math::approxEqual(s + kTwoPi, o, t) || math::approxEqual(s - kTwoPi, o, t) ||
           math::approxEqual(s, o + kTwoPi, t) || math::approxEqual(s, o - kTwoPi, t);
}

bool Angle::operator==(const Angle& other) const {
    const double s = normalizeValue(radians_);
    const double o = normalizeValue(other.radians_);
    // The reduced values can sit at opposite ends of the range. For 0 and 360 degrees d is -2pi,
    // and adding a turn gives 0. The bound scales with the larger value, so it shrinks towards
    // nothing near zero.
    const double d = s - o;
    const double bound = std::max(std::fabs(s), std::fabs(o)) * kRelTol;
    return std::fabs(d) <= bound || std::fabs(d - kTwoPi) <= bound || std::fabs(d + kTwoPi) <= bound;
}

bool Angle::operator!=(const Angle& other) const {
    return !(*this == other);
}

// Orders by position within one turn and without tolerance: -90 degrees counts as 270 and is
// therefore greater than 0.
bool Angle::operator<(const Angle& other) const {
    return normalizeValue(radians_) < normalizeValue(other.radians_);
}

bool Angle::operator<=(const Angle& other) const {
    return normalizeValue(radians_) < normalizeValue(other.radians_) || *this == other;
}

bool Angle::operator>(const Angle& other) const {
    return normalizeValue(radians_) > normalizeValue(other.radians_);
}

bool Angle::operator>=(const Angle& other) const {
    return normalizeValue(radians_) > normalizeValue(other.radians_) || *this == other;
}

// The raw result may be negative or exceed a turn: 10 minus 350 degrees is -340. Use difference()
// for the shortest gap, which is 20 here.
Angle Angle::operator-(const Angle& other) const {
    return fromRad(radians_ - other.radians_);
}

Angle Angle::operator-() const {
    return fromRad(-radians_);
}

Angle Angle::operator+(const Angle& other) const {
    return fromRad(radians_ + other.radians_);
}

// Multiplies fractions of a turn, so 180 times 180 degrees is 0.5 * 0.5 = 0.25 turn, or 90
// degrees. A factor of -90 degrees enters as 0.75.
Angle Angle::operator*(const Angle& other) const {
    const double s = fromRadians(normalizeValue(radians_), Turns);
    const double o = fromRadians(normalizeValue(other.radians_), Turns);
    return fromRad(s * o * kTwoPi);
}

// Divides fractions of a turn: 90 by 180 degrees is 0.25 / 0.5, half a turn. A divisor that
// reduces to 0 gives infinity, or NaN for 0 / 0.
Angle Angle::operator/(const Angle& other) const {
    const double s = fromRadians(normalizeValue(radians_), Turns);
    const double o = fromRadians(normalizeValue(other.radians_), Turns);
    return fromRad(s / o * kTwoPi);
}

Angle& Angle::operator=(const Angle& other) {
    radians_ = other.radians_;
    return *this;
}

// The compound forms build on the binary operators, so they share the same rules on reduction.
Angle& Angle::operator+=(const Angle& other) {
    return *this = *this + other;
}

Angle& Angle::operator-=(const Angle& other) {
    return *this = *this - other;
}

Angle& Angle::operator*=(const Angle& other) {
    return *this = *this * other;
}

Angle& Angle::operator/=(const Angle& other) {
    return *this = *this / other;
}

double Angle::radians() const {
    return radians_;
}

double Angle::degrees() const {
    return fromRadians(radians_, Degrees);
}

double Angle::gradians() const {
    return fromRadians(radians_, Gradians);
}

double Angle::turns() const {
    return fromRadians(radians_, Turns);
}

double Angle::valueIn(Unit unit) const {
    return fromRadians(radians_, unit);
}

void Angle::setValue(double value, Unit unit) {
    radians_ = toRadians(value, unit);
}

Angle Angle::normalized() const {
    return fromRad(normalizeValue(radians_));
}

Angle Angle::normalizedSigned() const {
    return fromRad(normalizeSignedValue(radians_));
}

// The bounds are in radians. The angle is reduced to one turn first, then moved by spans of the
// range.
Angle Angle::wrappedToRange(double lo, double hi) const {
    return fromRad(wrapValue(normalizeValue(radians_), lo, hi));
}

Angle Angle::wrappedToQuadrants12() const {
    return wrappedToRange(0, kPi);
}

// Half-turn steps apply in the quadrant variants: an angle of 0 becomes pi here.
Angle Angle::wrappedToQuadrants23() const {
    return wrappedToRange(kHalfPi, kThreeHalfPi);
}

Angle Angle::wrappedToQuadrants34() const {
    return wrappedToRange(kPi, kTwoPi);
}

Angle Angle::wrappedToQuadrants41() const {
    return wrappedToRange(-kHalfPi, kHalfPi);
}

Angle Angle::snappedTo45() const {
    const double v = normalizeSignedValue(radians_);
    // The limits are odd multiples of pi/8, halfway between neighbouring 45-degree directions. A
    // tie goes to the direction nearer zero, so 22.5 degrees gives 0 and -22.5 does too.
    const double b1 = 0.39269908169872414;
    const double b3 = 1.1780972450961724;
    const double b5 = 1.9634954084936207;
    const double b7 = 2.748893571891069;
    // Covers both ends of the signed range, so -170 degrees snaps to +pi and not to -pi.
    double r = kPi;
    if (-b1 <= v && v <= b1) {
        r = 0;
    } else if (b1 < v && v <= b3) {
        r = 0.7853981633974483;
    } else if (b3 < v && v <= b5) {
        r = 1.5707963267948966;
    } else if (b5 < v && v <= b7) {
        r = 2.356194490192345;
    } else if (-b3 <= v && v < -b1) {
        r = -0.7853981633974483;
    } else if (-b5 <= v && v < -b3) {
        r = -1.5707963267948966;
    } else if (-b7 <= v && v < -b5) {
        r = -2.356194490192345;
    }
    return fromRad(r);
}

Angle Angle::bisector(const Angle& other) const {
    const double s = normalizeValue(radians_);
    const double o = normalizeValue(other.radians_);
    double r = (s + o) * 0.5;
    const double gap = std::fabs(s - o);
    // With more than half a turn between them, the plain average points away from the shorter arc.
    // For 10 and 350 degrees it is 180, and adding half a turn gives 360. The result is not
    // reduced: 350 and 100 give 405.
    if (gap > kPi && gap < kTwoPi) {
        r += kPi;
    }
    return fromRad(r);
}

Angle Angle::difference(const Angle& other) const {
    const double s = normalizeValue(radians_);
    const double o = normalizeValue(other.radians_);
    double d = o - s;
    // Takes the short way round, so the result lies between 0 and pi: from 350 to 10 degrees d is
    // -340, which becomes 20.
    if (d > kPi) {
        d -= kTwoPi;
    } else if (d < -kPi) {
        d += kTwoPi;
    }
    return fromRad(std::fabs(d));
}

bool Angle::isInQuadrant1() const {
    const double v = normalizeValue(radians_);
    return math::approxEqual(v, 0, 1e-4) || (0 <= v && v < kHalfPi);
}

// The lower bound belongs to the quadrant and the upper one to the next, so exactly 90 degrees is
// here and 180 is in the third.
bool Angle::isInQuadrant2() const {
    const double v = normalizeValue(radians_);
    return kHalfPi <= v && v < kPi;
}

bool Angle::isInQuadrant3() const {
    const double v = normalizeValue(radians_);
    return kPi <= v && v < kThreeHalfPi;
}

// The top end is included because reduction keeps a full turn at 2pi: 360 degrees falls here,
// while 0 falls in the first quadrant.
bool Angle::isInQuadrant4() const {
    const double v = normalizeValue(radians_);
    return math::approxEqual(v, kTwoPi, 1e-4) || (kThreeHalfPi <= v && v <= kTwoPi);
}

int Angle::quadrant() const {
    if (isInQuadrant1()) {
        return 1;
    }
    if (isInQuadrant2()) {
        return 2;
    }
    if (isInQuadrant3()) {
        return 3;
    }
    if (isInQuadrant4()) {
        return 4;
    }
    // The tests above cover the whole range from 0 to 2pi, which leaves 0 for an angle that
    // reduced to NaN.
    return 0;
}

// The trigonometric methods pass the stored value without reducing it, and leave the use of eps to
// the math helpers.
double Angle::sin(double eps) const {
    return math::sinSnapped(radians_, eps);
}

double Angle::cos(double eps) const {
    return math::cosSnapped(radians_, eps);
}

double Angle::tan(double eps) const {
    return math::tanSnapped(radians_, eps);
}

Angle Angle::pi() {
    return fromRad(kPi);
}

Angle Angle::twoPi() {
    return fromRad(kTwoPi);
}

Angle Angle::zero() {
    return fromRad(0);
}

} // namespace vkc::geo
