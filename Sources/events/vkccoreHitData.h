// The public result of a hit test: owns its own copy of the host layer's result, or none (an empty result). Copies
// are deep, in the copy constructor as in assignment.
#pragma once

#include "vkccoreArtboardPoint.h"

#include <cstdint>
#include <memory>

namespace vkc::aip {
class HitData;
}

namespace vkc::core {

class Art;
class Bezier;
class HitData;
class TextRange;

// Hit kinds.
enum HitType : int32_t {
    HitTypeNone = 0,
    HitTypeAnchor = 10,
    HitTypeInHandle = 20,
    HitTypeOutHandle = 30,
    HitTypeCurve = 40,
    HitTypeFill = 50,
};

// A public result holding a copy of `impl`; the caller keeps `impl`.
HitData wrapHitData(const aip::HitData& impl);

class HitData {
public:
    // An empty result.
    HitData();
    explicit HitData(const aip::HitData& impl);
    HitData(const HitData& other);
    virtual ~HitData();

    virtual bool isEmpty() const;
    // Holds a copy of the other's result (none when it is empty); assigning a result to itself changes nothing.
    virtual HitData& operator=(const HitData& other);
    // Same art (or none), request flags, hit flag, kind, indices, parameter, point and curve (or none).
    virtual bool operator==(const HitData& other) const;
    virtual bool operator!=(const HitData& other) const;
    // As the public request code; 0 when empty.
    virtual int32_t requestFlags() const;
    virtual bool isHit() const;
    // 10 to 50, else 0.
    virtual int32_t hitKind() const;
    // A new handle for a clone of the hit art, owned by the caller; null without a hit.
    virtual Art* art() const;
    // -1 when empty.
    virtual int16_t segmentIndex() const;
    virtual int16_t curveIndex() const;
    virtual double parameter() const;
    virtual ArtboardPoint point() const;
    // A new curve owned by the caller; null without one.
    virtual Bezier* bezier() const;
    // A new handle of the character under the point, owned by the caller; null without one.
    virtual TextRange* textRange() const;
    // False when empty or not hit; else writes the point.
    virtual bool pointIfHit(ArtboardPoint& point) const;
    // As pointIfHit for the one kind; kinds other than 10 to 50 count as 0.
    virtual bool pointIfKind(int32_t kind, ArtboardPoint& point) const;

    // The copy this result owns; null when empty.
    const aip::HitData* impl() const;

private:
    std::unique_ptr<aip::HitData> impl_;
};

} // namespace vkc::core
