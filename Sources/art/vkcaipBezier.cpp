/*
 * Measures, cuts and tests one cubic curve, moving between stored doubles with y down and the
 * host's single-precision records with y up. Host work goes out through toHost and comes back
 * through artboardPoint or fromHostScaled, the document scale divided out on the way and
 * multiplied in again on return. lengthBetween and subCurve build on split and length, while
 * radiusAt, circleCenterAt and isCircularArc all rest on circleAt, which mixes a host evaluation
 * with the local Polynomial. The suite pointer is shared: constructors ask for it, and the methods
 * that call it test it first and fall back to a default or null result.
 */
#include "vkcaipBezier.h"

#include "vkcaipDocumentScale.h"
#include "vkcaipPathSegPoint.h"
#include "vkcaipSuites.h"
#include "vkcmath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace vkc::aip {

namespace {

// Lengths are measured within this flatness; the host takes it in single precision.
constexpr float kFlatness = 0.01f;
// One step below the double nearest 0.0001: points this close are one point.
constexpr double kSmallTolerance = 9.999999999999999e-05;
// Points and polar vectors this close count as one when deciding whether the control polygon turns.
constexpr double kTurnTolerance = 0.01;
// Below this the curve does not turn at the parameter and has no circle of curvature.
constexpr double kNoCurvature = 1e-12;
// The walk to the curvature parameter stops here, so huge coordinates cannot hang it.
constexpr int kMaxWalkSteps = 1000000;
// The walk ends within this distance of the target point.
constexpr double kWalkReach = 2.0;

void acquireBezierSuite() {
    acquireSuite(sAIRealBezier);
}

// std::clamp hands a NaN back unchanged because both of its comparisons fail, so NaN has to be
// caught before it.
double clampParameter(double t) {
    return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
}

// Each parameter clamped before the two are ordered: a NaN ordered first would reach both bounds.
std::pair<double, double> orderedRange(double t1, double t2) {
    const double a = clampParameter(t1), b = clampParameter(t2);
    return {std::min(a, b), std::max(a, b)};
}

// The tolerance applies to each coordinate on its own and is exclusive, so two points may be up to
// about 1.4 times tol apart diagonally and still match. A NaN coordinate never matches.
bool within(const ArtboardPoint& a, const ArtboardPoint& b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// Undoes artboardPoint: at scale 2, the artboard point (10, 20) becomes (5, -10) for the host and
// comes back as (10, 20). The cast to float rounds, so a round trip need not return the exact
// doubles.
HostRealPoint hostPoint(const ArtboardPoint& p, double scale) {
    return HostRealPoint{static_cast<float>(p.x / scale), static_cast<float>(-p.y / scale)};
}

ArtboardPoint artboardPoint(const HostRealPoint& p, double scale) {
    return ArtboardPoint(p.h * scale, -static_cast<double>(p.v) * scale);
}

// For records made from toHost, which carry the scale; setFromHost takes its record without
// scaling, so the two are not interchangeable.
std::unique_ptr<Bezier> fromHostScaled(const HostRealBezier& host, double scale) {
    return std::make_unique<Bezier>(artboardPoint(host.p0, scale), artboardPoint(host.p1, scale),
                                    artboardPoint(host.p2, scale), artboardPoint(host.p3, scale));
}

// B(s) = a3 s^3 + a2 s^2 + a1 s + a0, per coordinate.
struct Polynomial {
    ArtboardPoint a3, a2, a1, a0;

    // Expands the Bernstein form into powers of s. On one axis with points 0, 1, 2, 3, a3 and a2
    // come to 0, a1 to 3 and a0 to 0, so at(0.5) gives 1.5.
    Polynomial(const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3, const ArtboardPoint& p4)
        : a3(p4 - p1 + (p2 - p3) * 3.0), a2((p1 - p2 * 2.0 + p3) * 3.0), a1((p2 - p1) * 3.0), a0(p1) {}

    ArtboardPoint at(double s) const { return ((a3 * s + a2) * s + a1) * s + a0; }
    ArtboardPoint first(double s) const { return (a3 * (3.0 * s) + a2 * 2.0) * s + a1; }
    ArtboardPoint second(double s) const { return a3 * (6.0 * s) + a2 * 2.0; }
};

double squaredLength(const ArtboardPoint& v) {
    return v.x * v.x + v.y * v.y;
}

bool finite(const ArtboardPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The new inner control point of a sub-curve: the piece's handle stretched by length / pieceLength. A piece of no
// length gives no stretch to speak of: the handle lies on its anchor.
ArtboardPoint scaledHandle(const ArtboardPoint& anchor, const ArtboardPoint& handle, double length,
                           double pieceLength) {
    const double factor = length / pieceLength;
    // The division above may yield infinity or NaN, which is harmless in floating point; both are
    // turned away here before they reach the handle.
    if (pieceLength == 0.0 || !std::isfinite(factor))
        return anchor;
    const ArtboardPoint moved = anchor.offsetPolar(anchor.distanceTo(handle) * factor, anchor.angleTo(handle));
    return finite(moved) ? moved : anchor;
}

} // namespace

Bezier::Bezier() {
    acquireBezierSuite();
}

Bezier::Bezier(const Bezier& other)
    : start_(other.start_), startControl_(other.startControl_), endControl_(other.endControl_), end_(other.end_) {
    acquireBezierSuite();
}

Bezier::Bezier(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
               const ArtboardPoint& end)
    : start_(start), startControl_(startControl), endControl_(endControl), end_(end) {
    acquireBezierSuite();
}

Bezier::Bezier(const HostRealBezier& host) {
    acquireBezierSuite();
    setFromHost(host);
}

Bezier::Bezier(const PathSegPoint& from, const PathSegPoint& to) : Bezier(from.anchor, from.out, to.in, to.anchor) {}

Bezier::~Bezier() = default;

ArtboardPoint Bezier::startPoint() const {
    return start_;
}

ArtboardPoint Bezier::startControlPoint() const {
    return startControl_;
}

ArtboardPoint Bezier::endControlPoint() const {
    return endControl_;
}

ArtboardPoint Bezier::endPoint() const {
    return end_;
}

HostRealBezier Bezier::toHost() const {
    const double scale = documentScale();
    return HostRealBezier{hostPoint(start_, scale), hostPoint(startControl_, scale), hostPoint(endControl_, scale),
                          hostPoint(end_, scale)};
}

// Writes the record without dividing or multiplying by the document scale, so feeding it the
// result of toHost restores the curve only when the scale is 1.
void Bezier::setFromHost(const HostRealBezier& host) {
    start_ = ArtboardPoint(host.p0);
    startControl_ = ArtboardPoint(host.p1);
    endControl_ = ArtboardPoint(host.p2);
    end_ = ArtboardPoint(host.p3);
}

void Bezier::set(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
                 const ArtboardPoint& end) {
    start_ = start;
    startControl_ = startControl;
    endControl_ = endControl;
    end_ = end;
}

// ---- through the host

ArtboardPoint Bezier::pointAt(double t) const {
    HostRealPoint point{0.0f, 0.0f};
    if (!sAIRealBezier)
        return ArtboardPoint();
    const HostRealBezier host = toHost();
    // The host evaluates in single precision, so the point can differ slightly from Polynomial::at
    // for the same parameter; circleAt therefore compares the two within a reach instead of
    // exactly.
    if (sAIRealBezier->evaluate(&host, static_cast<float>(clampParameter(t)), &point) != kHostNoErr)
        return ArtboardPoint();
    return artboardPoint(point, documentScale());
}

double Bezier::length() const {
    if (!sAIRealBezier)
        return 0.0;
    const HostRealBezier host = toHost();
    // The host measures the scaled-down record, so the flatness is in host units and the result
    // has to be multiplied back into artboard units.
    return sAIRealBezier->length(&host, kFlatness) * documentScale();
}

void Bezier::split(double t, std::unique_ptr<Bezier>& first, std::unique_ptr<Bezier>& second) const {
    // Both results are emptied before the host is asked, so a refusal never leaves pieces of an
    // earlier call in the caller's pointers. lengthBetween relies on this when it passes the same
    // pair twice.
    first.reset();
    second.reset();
    HostRealBezier a{}, b{};
    const HostRealBezier host = toHost();
    if (!sAIRealBezier || sAIRealBezier->divide(&host, static_cast<float>(clampParameter(t)), &a, &b) != kHostNoErr)
        return;
    const double scale = documentScale();
    first = fromHostScaled(a, scale);
    second = fromHostScaled(b, scale);
}

int16_t Bezier::adjustThroughPoint(const ArtboardPoint& point, double t) {
    if (!sAIRealBezier)
        return 0;
    const double scale = documentScale();
    // The untouched copy is kept for the byte comparison below; the host edits the other record in
    // place.
    const HostRealBezier before = toHost();
    HostRealBezier host = before;
    const HostRealPoint target = hostPoint(point, scale);
    const int16_t answer = sAIRealBezier->adjustThroughPoint(&host, &target, static_cast<float>(clampParameter(t)));
    // A record the host left alone would only round this curve to single precision.
    if (std::memcmp(&host, &before, sizeof(host)) != 0) {
        std::unique_ptr<Bezier> adjusted = fromHostScaled(host, scale);
        set(adjusted->start_, adjusted->startControl_, adjusted->endControl_, adjusted->end_);
    }
    return answer;
}

double Bezier::tAtLength(double length) const {
    if (std::isnan(length) || length < 0.0)
        return 0.0;
    // The whole length is needed twice: to answer 1 for anything longer, and as an argument to the
    // host, which wants it in the same scaled units as the length sought.
    const double total = this->length();
    if (length > total)
        return 1.0;
    if (!sAIRealBezier)
        return 0.0;
    const double scale = documentScale();
    const HostRealBezier host = toHost();
    float t = 0.0f;
    if (sAIRealBezier->tAtLength(&host, static_cast<float>(length / scale), static_cast<float>(total / scale),
                                 kFlatness, &t) != kHostNoErr)
        return 0.0;
    return t;
}

// Takes the piece before the lower parameter and the piece after the upper one off the whole
// length. With a total of 10, 2 before and 3 after, 5 remains.
double Bezier::lengthBetween(double t1, double t2) const {
    const auto [lower, upper] = orderedRange(t1, t2);
    double remainder = length();
    std::unique_ptr<Bezier> before, after;
    split(lower, before, after);
    if (before)
        remainder -= before->length();
    split(upper, before, after);
    if (after)
        remainder -= after->length();
    return remainder;
}

// Cuts the whole curve twice: the piece after a supplies the start and its handle direction, the
// piece before b the end and its. Each handle is then shortened by the ratio of lengths: if the
// piece after a is 8 long and the wanted part 4, a handle of 3 becomes 1.5. The ends are the
// host's, but the inner shape is an approximation, since an exact cut would scale by parameter and
// not by length.
std::unique_ptr<Bezier> Bezier::subCurve(double t1, double t2) const {
    const auto [a, b] = orderedRange(t1, t2);
    std::unique_ptr<Bezier> a1, a2, b1, b2;
    split(a, a1, a2);
    split(b, b1, b2);
    if (!a2 || !b1)
        return nullptr;
    const double length = lengthBetween(a, b);
    const ArtboardPoint start = a2->start_, end = b1->end_;
    // A single parameter gives a single point, whatever rounding left of its length.
    const bool point = a == b;
    const ArtboardPoint startControl = point ? start : scaledHandle(start, a2->startControl_, length, a2->length());
    const ArtboardPoint endControl = point ? end : scaledHandle(end, b1->endControl_, length, b1->length());
    return std::make_unique<Bezier>(start, startControl, endControl, end);
}

// ---- from the four stored points

geo::Angle Bezier::tangentAngleAt(double t) const {
    // The ends are handled apart because a handle lying on its anchor makes the derivative there
    // zero, which has no direction; the angle is then taken to or from the other control point.
    const double s = clampParameter(t);
    if (s == 0.0)
        return within(start_, startControl_, kSmallTolerance) ? start_.angleTo(endControl_)
                                                              : start_.angleTo(startControl_);
    if (s == 1.0)
        return within(endControl_, end_, kSmallTolerance) ? startControl_.angleTo(end_) : endControl_.angleTo(end_);
    const Polynomial b(start_, startControl_, endControl_, end_);
    const ArtboardPoint p = b.at(s);
    // The derivative is three times a control-polygon leg, so a third of it gives a step of handle
    // size; only its direction counts.
    return p.angleTo(p + b.first(s) / 3.0);
}

geo::Angle Bezier::normalAngleAt(double t) const {
    return tangentAngleAt(t) + geo::Angle(std::numbers::pi / 2.0, geo::Angle::Radians);
}

bool Bezier::isCurved() const {
    // Lays both legs' directions off at the same length c and compares the end points, so the
    // tolerance is a sideways distance and not an angle. With c = 10, a turn of about 0.001
    // radians already reaches 0.01.
    auto turns = [](const ArtboardPoint& from, const ArtboardPoint& to, const ArtboardPoint& next, double c) {
        const ArtboardPoint along = ArtboardPoint::polar(c, from.angleTo(to));
        const ArtboardPoint onward = ArtboardPoint::polar(c, to.angleTo(next));
        return !within(along, onward, kTurnTolerance);
    };
    // A start handle on its anchor gives no first direction, so the question passes to the end
    // side, which walks the polygon backwards. If the end handle lies on its anchor too, the curve
    // is a straight line.
    if (!within(start_, startControl_, kTurnTolerance) &&
        turns(start_, startControl_, endControl_, start_.distanceTo(startControl_)))
        return true;
    if (within(endControl_, end_, kTurnTolerance))
        return false;
    return turns(end_, endControl_, startControl_, end_.distanceTo(endControl_));
}

bool Bezier::radiusAt(double t, double& radius) const {
    ArtboardPoint centre;
    return circleAt(t, radius, centre);
}

bool Bezier::circleCenterAt(double t, ArtboardPoint& centre) const {
    double radius = 0.0;
    return circleAt(t, radius, centre);
}

bool Bezier::circleAt(double t, double& radius, ArtboardPoint& centre) const {
    // Cleared first, so every false return below leaves radius 0 and a default centre.
    radius = 0.0;
    centre = ArtboardPoint();
    if (!isCurved())
        return false;
    const ArtboardPoint target = pointAt(t);
    const Polynomial b(start_, startControl_, endControl_, end_);

    // Where the normals at the two ends meet: the centre of the circle, should the curve be an arc.
    const geo::Angle quarter(std::numbers::pi / 2.0, geo::Angle::Radians);
    // Serves as a distance below, not an angle: it places a second point on each end's normal to
    // define the line.
    const double pi = std::numbers::pi;
    ArtboardPoint meeting;
    lineIntersection(start_, start_.offsetPolar(pi, start_.angleTo(startControl_) + quarter), end_,
                     end_.offsetPolar(pi, end_.angleTo(endControl_) + quarter), meeting);
    const double r1 = start_.distanceTo(meeting);
    // The end point and the points at 0.25, 0.5 and 0.75 must all lie within a 24th of the radius:
    // for r1 = 24, between 23 and 25 from the meeting point.
    const double arcTolerance = r1 / 24.0;
    bool arc = std::fabs(end_.distanceTo(meeting) - r1) <= arcTolerance;
    for (double s : {0.25, 0.5, 0.75})
        arc = arc && std::fabs(b.at(s).distanceTo(meeting) - r1) <= arcTolerance;

    // The host's point at t is found again on the polynomial by walking from the start about one unit a step.
    double s = clampParameter(t);
    if (s > 0.0 && s < 1.0) {
        s = 0.0;
        const double a2 = squaredLength(b.a2);
        // With the start handle almost on its anchor the first derivative is near zero and a step
        // of its inverse would overshoot. The start is moved to where the quadratic term alone
        // covers one unit: a2 of length 100 has squared length 10000, which gives s = 0.1, and 100
        // * 0.1 * 0.1 = 1.
        if (squaredLength(b.a1) < 1.0 && a2 > 0.0)
            s = std::pow(a2, -0.25);
        if (!(b.at(s).distanceTo(target) < kWalkReach)) {
            for (int step = 0; step < kMaxWalkSteps; ++step) {
                const double next = s + 1.0 / std::sqrt(squaredLength(b.first(s)));
                // Ends the walk when the step is NaN or too small to change s, which would
                // otherwise repeat the same point until the step limit.
                if (!(next > s))
                    break;
                s = next;
                if (s > 1.0) {
                    s = 1.0;
                    break;
                }
                if (b.at(s).distanceTo(target) < kWalkReach)
                    break;
            }
        }
    }

    const ArtboardPoint d1 = b.first(s), d2 = b.second(s);
    const double n2 = squaredLength(d1);
    const double k = d1.dot(d2);
    // Equals the squared cross product of the two derivatives. For d1 = (2, 0) and d2 = (0, 1) it
    // is 1 * 4 - 0 = 4, and the radius below is sqrt(64 / 4) = 4. Written as a negated comparison,
    // the test after it turns NaN away as well.
    const double curvature = squaredLength(d2) * n2 - k * k;
    if (!(curvature >= kNoCurvature))
        return false;
    // For an arc the distance to the meeting point is used, which does not depend on t, so
    // different parameters agree exactly.
    const double r = arc ? r1 : std::sqrt(n2 * n2 * n2 / curvature);
    const double n = std::sqrt(n2);
    // What is left of d2 without its part along d1: it points to the inner side of the bend. Only
    // its angle is used, so its length does not matter.
    const ArtboardPoint normal = d2 / n - d1 * (k / (n * n * n));
    const ArtboardPoint p = b.at(s);
    const ArtboardPoint c = p.offsetPolar(r, p.angleTo(p + normal));
    if (!std::isfinite(r) || !finite(c))
        return false;
    radius = r;
    centre = c;
    return true;
}

bool Bezier::isCircularArc() const {
    if (within(start_, startControl_, kSmallTolerance) || within(end_, endControl_, kSmallTolerance))
        return false;
    // Ten samples spread evenly from a random start that stays clear of 0: from 0.1 the step is
    // 0.09 and the last sample 0.91. Agreement within the small tolerance is possible because
    // circleAt answers one fixed radius once it has accepted the curve as an arc.
    const double first = vkc::math::randomBetween(0.02, 0.12);
    const double step = (1.0 - first) / 10.0;
    double radii[10] = {};
    double t = first;
    for (int taken = 0; t < 1.0 && taken < 10; ++taken, t += step)
        radiusAt(t, radii[taken]);
    for (int i = 1; i < 10; ++i)
        if (!(std::fabs(radii[i] - radii[0]) < kSmallTolerance))
            return false;
    return true;
}

// A cubic stays inside the hull of its four points, so this box always holds the curve, though it
// can be larger than the curve itself.
ArtboardRect Bezier::bounds() const {
    const double left = std::min({start_.x, startControl_.x, endControl_.x, end_.x});
    const double top = std::min({start_.y, startControl_.y, endControl_.y, end_.y});
    const double right = std::max({start_.x, startControl_.x, endControl_.x, end_.x});
    const double bottom = std::max({start_.y, startControl_.y, endControl_.y, end_.y});
    return ArtboardRect::fromEdges(left, top, right, bottom);
}

// Points are compared in order, so the same curve run from end to start is not equal.
bool Bezier::equals(const Bezier* other) const {
    return other && within(start_, other->start_, kSmallTolerance) &&
           within(startControl_, other->startControl_, kSmallTolerance) &&
           within(endControl_, other->endControl_, kSmallTolerance) && within(end_, other->end_, kSmallTolerance);
}

} // namespace vkc::aip
