#include "vkcaipBezier.h"

#include "vkcaipPathSegPoint.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

void acquireBezierSuite() {
    acquireSuite(sAIRealBezier, "AI Real Bezier Suite", 3);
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

void Bezier::set(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
                 const ArtboardPoint& end) {
    start_ = start;
    startControl_ = startControl;
    endControl_ = endControl;
    end_ = end;
}

} // namespace vkc::aip
