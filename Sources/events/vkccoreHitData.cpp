/*
 * Wraps one host-layer hit result as a public value: copying clones the implementation, so no two
 * results share one, and a null impl_ is the empty result. Plain getters answer for an empty
 * result with a default, while art(), bezier() and textRange() first need isHit() and then hand
 * out new objects. The two pointIf methods convert the caller's point to the host layer's form and
 * back again.
 */
#include "vkccoreHitData.h"

#include "vkcaipArt.h"
#include "vkcaipBezier.h"
#include "vkcaipHitData.h"
#include "vkcaip__TextBridge.h"
#include "vkccoreArt.h"
#include "vkccoreBezier.h"
#include "vkccoreCodeConversions.h"

namespace vkc::core {

HitData wrapHitData(const aip::HitData& impl) {
    return HitData(impl);
}

HitData::HitData() = default;

HitData::HitData(const aip::HitData& impl) : impl_(impl.clone()) {}

HitData::HitData(const HitData& other) : impl_(other.impl_ ? other.impl_->clone() : nullptr) {}

HitData& HitData::operator=(const HitData& other) {
    // The clone is made before reset() drops the old copy, so a clone that throws leaves this
    // result as it was.
    if (this != &other)
        impl_.reset(other.impl_ ? other.impl_->clone() : nullptr);
    return *this;
}

HitData::~HitData() = default;

bool HitData::isEmpty() const {
    return !impl_;
}

bool HitData::operator==(const HitData& other) const {
    // Two empty results are equal; an empty one never equals a filled one.
    if (!impl_ || !other.impl_)
        return !impl_ && !other.impl_;
    const aip::HitData& a = *impl_;
    const aip::HitData& b = *other.impl_;
    const bool sameArt = (!a.art() && !b.art()) || (a.art() && b.art() && a.art()->handle() == b.art()->handle());
    // Compares the host layer's raw values, not the mapped ones, so two results whose hitKind()
    // both read 0 can still differ here. The parameter must match exactly, without a tolerance.
    if (!sameArt || a.requestFlags() != b.requestFlags() || a.hitFlag() != b.hitFlag() || a.hitKind() != b.hitKind() ||
        a.segmentIndex() != b.segmentIndex() || a.curveIndex() != b.curveIndex() || a.parameter() != b.parameter() ||
        !(a.point() == b.point()))
        return false;
    // Made afresh on copies, so that comparing leaves neither result's cache changed.
    aip::HitData left(a), right(b);
    const aip::Bezier* lb = left.bezier();
    const aip::Bezier* rb = right.bezier();
    return (!lb && !rb) || (lb && rb && lb->equals(rb));
}

bool HitData::operator!=(const HitData& other) const {
    return !(*this == other);
}

int32_t HitData::requestFlags() const {
    return impl_ ? hitRequestFromHost(impl_->requestFlags()) : 0;
}

bool HitData::isHit() const {
    return impl_ && impl_->isHit();
}

int32_t HitData::hitKind() const {
    if (!impl_)
        return HitTypeNone;
    // A host kind outside the five is reported as no kind, so 60, for example, reads as 0.
    switch (impl_->hitKind()) {
    case HitTypeAnchor:
    case HitTypeInHandle:
    case HitTypeOutHandle:
    case HitTypeCurve:
    case HitTypeFill:
        return impl_->hitKind();
    default:
        return HitTypeNone;
    }
}

Art* HitData::art() const {
    // isHit() is false for an empty result, so impl_ can be followed after it without a further
    // test.
    if (!isHit() || !impl_->art())
        return nullptr;
    return wrapArt(impl_->art()->clone()).release();
}

int16_t HitData::segmentIndex() const {
    return impl_ ? impl_->segmentIndex() : int16_t(-1);
}

int16_t HitData::curveIndex() const {
    return impl_ ? impl_->curveIndex() : int16_t(-1);
}

double HitData::parameter() const {
    return impl_ ? impl_->parameter() : 0.0;
}

ArtboardPoint HitData::point() const {
    return impl_ ? wrapArtboardPoint(impl_->point()) : ArtboardPoint();
}

Bezier* HitData::bezier() const {
    if (!isHit())
        return nullptr;
    const aip::Bezier* curve = impl_->bezier();
    return curve ? new Bezier(*curve) : nullptr;
}

TextRange* HitData::textRange() const {
    // Without a text bridge no handle can be made, so the range is not asked for.
    const aip::__TextBridge* bridge = aip::__textBridge();
    if (!isHit() || !bridge)
        return nullptr;
    aip::TextRange* range = impl_->textRange();
    return range ? bridge->newHandle(range) : nullptr;
}

bool HitData::pointIfHit(ArtboardPoint& point) const {
    if (!impl_)
        return false;
    // Seeded with the caller's point because it is written back on a miss too; what the host layer
    // leaves untouched returns as it came.
    aip::ArtboardPoint out = pointImpl(point);
    const bool hit = impl_->pointIfHit(out);
    point = wrapArtboardPoint(out);
    return hit;
}

bool HitData::pointIfKind(int32_t kind, ArtboardPoint& point) const {
    if (!impl_)
        return false;
    // An unknown kind is still passed on, as 0, and not refused here: 45 asks the same question as
    // 0.
    if (kind != HitTypeAnchor && kind != HitTypeInHandle && kind != HitTypeOutHandle && kind != HitTypeCurve &&
        kind != HitTypeFill)
        kind = HitTypeNone;
    aip::ArtboardPoint out = pointImpl(point);
    const bool hit = impl_->pointIfKind(kind, out);
    point = wrapArtboardPoint(out);
    return hit;
}

const aip::HitData* HitData::impl() const {
    return impl_.get();
}

} // namespace vkc::core
