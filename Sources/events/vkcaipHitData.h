// The host layer's result of a hit test. The constructor walks the given art, or every layer of the current document,
// with the framework's own geometry (no host hit-test service) and keeps what it found: which art, and which anchor,
// handle, curve or fill of it, lies under the point within the tolerance. Hidden or locked art, and whatever lies in a
// hidden or locked group or layer, is never hit. Afterwards only the Bezier and text-range caches change.
#pragma once

#include "vkcaipArtboardPoint.h"

#include <cstdint>
#include <memory>

namespace vkc::aip {

class Art;
class Bezier;
class TextRange;

// Request flags: the parts of art a test looks for.
enum : int32_t {
    kHitAnchors = 1,
    kHitInHandles = 2,
    kHitOutHandles = 4,
    kHitCurves = 8,
    kHitFills = 16,
    kHitGuides = 0x10000, // without it a guide is never hit
};

// Hit kinds; 0 is no hit.
enum : int32_t {
    kHitKindAnchor = 10,
    kHitKindInHandle = 20,
    kHitKindOutHandle = 30,
    kHitKindCurve = 40,
    kHitKindFill = 50, // a path's fill, or the whole of placed, raster, text-frame and symbol art
};

class HitData {
public:
    // A fresh result: no hit, kind 0, the origin, no art, indices and parameter 0.
    HitData();
    // Tests `art` (null: every layer of the current document, stopping at the first that is hit) at the point. The
    // tolerance is taken as its absolute value; in view units it is divided by the current view's zoom when there
    // is a view and its zoom is finite and above 0.
    HitData(const Art* art, const ArtboardPoint& point, int32_t requestFlags, double tolerance, bool inViewUnits);
    // Clones the art, copies the Bezier and shares the text range.
    HitData(const HitData& other);
    HitData& operator=(const HitData&) = delete;
    // Deletes the art copy and the Bezier and releases the text range.
    virtual ~HitData();

    // A copy of the same dynamic type, owned by the caller.
    virtual HitData* clone() const;

    virtual int32_t requestFlags() const;
    // The hit flag is set and an art is held.
    virtual bool isHit() const;
    virtual int32_t hitKind() const;
    // The copy of the hit art this result owns; null when there is none.
    virtual const Art* art() const;
    virtual int16_t segmentIndex() const;
    virtual int16_t curveIndex() const;
    virtual double parameter() const;
    virtual ArtboardPoint point() const;
    // The hit curve, made afresh (the previous one deleted) and kept by this result; null without a hit or for a
    // curve index below 0.
    virtual Bezier* bezier();
    // The character under the point, as a range this result keeps; null when there is none (see the source).
    virtual TextRange* textRange();
    // Writes the point when hit.
    virtual bool pointIfHit(ArtboardPoint& out) const;
    // pointIfHit when the kind is the hit's kind.
    virtual bool pointIfKind(int32_t kind, ArtboardPoint& out) const;

    // The stored values, for equality of public results.
    int16_t storedSegmentIndex() const { return segmentIndex_; }
    bool hitFlag() const { return hit_; }

private:
    bool hitTest(const Art* art, int32_t flags, double tolerance, bool clip);
    bool pathTest(const Art& art, int32_t flags, double tolerance, bool clip);
    // The hit of the one glyph of the expanded duplicate under the point; -1 for none.
    int32_t glyphIndex(const Art& outlines) const;
    void record(const Art& art, int32_t kind, const ArtboardPoint& at, int16_t segment, int16_t curve,
                double parameter);

    int32_t requestFlags_ = 0;
    bool hit_ = false;
    int32_t kind_ = 0;
    ArtboardPoint point_;
    ArtboardPoint testPoint_;
    std::unique_ptr<Art> art_;
    int16_t segmentIndex_ = 0;
    int16_t curveIndex_ = 0;
    double parameter_ = 0.0;
    std::unique_ptr<Bezier> bezier_;
    TextRange* textRange_ = nullptr;
};

} // namespace vkc::aip
