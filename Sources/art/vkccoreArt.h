// The public handle of one art object of a host document. All handles of one host art share one counted record,
// found through the core globals record's registry; the last handle to go deletes the record with its host-side art
// and facades. Nearly every operation converts the public codes and asks the host-side art; an empty handle, or one
// whose art was disposed, answers with its neutral value (false, 0, null, the zero rectangle, 1.0 for opacity).
#pragma once

#include "HostArtSuites.h"
#include "vkccoreAngle.h"
#include "vkccoreArtCodes.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreRectPointType.h"
#include "vkccoreTransformMatrix.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vkc::aip {
class Art;
}
namespace vkc::utils {
template <class T> class Vector;
}

namespace vkc::core {

namespace ai {
class Dictionary;
}
class Artboard;
class ArtIterator;
class ArtStyle;
class CustomArt;
class Layer;
class MaskArt;
class MatchArtSpec;
class MeshArt;
class PathArt;
class PlacedArt;
class RasterArt;
class Symbol;
class TextArt;
class UID;
class __IntArtData;

class Art {
public:
    // Empty: a record of its own with its facades, never registered.
    Art();
    // Takes the caller's new host-side art: the handle keeps it in a new registered record, or deletes it when a
    // record for its host art exists, nulling *impl either way. Without a registry, or for an art without a host
    // handle, the handle is empty and *impl stays the caller's.
    explicit Art(aip::Art** impl);
    Art(const Art& other);

    virtual ~Art();
    virtual Art& operator=(const Art& other);
    // True when the host took the art away; handles sharing the record then answer as empty ones.
    virtual bool dispose();
    // True when every child went (an empty group too); only groups and compound paths have children to dispose.
    virtual bool disposeChildren();
    // Relative art that is missing or empty places the copy by the order alone.
    virtual std::unique_ptr<Art> duplicate(PaintOrder order, const Art* relative) const;
    virtual HostArtHandle handle() const;
    virtual bool isEmpty() const;
    virtual bool isValid() const;
    virtual bool operator==(const Art& other) const;
    virtual bool operator!=(const Art& other) const;
    virtual ArtType artType() const;
    virtual std::unique_ptr<UID> uid() const;
    // The record's facades, lent: they live as long as some handle shares the record. Null for a record made without
    // a registry.
    virtual CustomArt* customArt() const;
    virtual MaskArt* maskArt() const;
    virtual MeshArt* meshArt() const;
    virtual PathArt* pathArt() const;
    virtual PlacedArt* placedArt() const;
    virtual RasterArt* rasterArt() const;
    virtual TextArt* textArt() const;
    virtual void select();
    virtual void deselect();
    virtual bool isSelected() const;
    virtual bool isFullySelected() const;
    virtual void setSelected(bool selected);
    virtual bool isEditable() const;
    virtual void setEditable(bool editable);
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);
    virtual bool isHidden() const;
    virtual void setHidden(bool hidden);
    virtual bool ancestorSelected() const;
    virtual bool ancestorLocked() const;
    virtual bool ancestorHidden() const;
    // The art's own twelve bits, one host query each.
    virtual ArtAttribute attributes() const;
    // Writes nine of the twelve bits; 0x100, 0x200 and 0x800 are the host's to keep.
    virtual void setAttributes(ArtAttribute attributes);
    // Any of the bits is set.
    virtual bool hasAttributes(ArtAttribute attributes) const;
    virtual void setAttribute(ArtAttribute attributes, bool value);
    virtual std::unique_ptr<ai::Dictionary> dictionary() const;
    virtual ArtboardRect bounds() const;
    virtual ArtboardRect visibleBounds() const;
    virtual ArtboardRect boundsWithFlags(BoundsOptions options) const;
    virtual void updateBounds();
    virtual ArtboardRect transformedBounds(const TransformMatrix& matrix, BoundsOptions options) const;
    // True when the host reports that the art's link changed.
    virtual bool updateLink(bool force);
    virtual double left() const;
    virtual double top() const;
    virtual double width() const;
    virtual double height() const;
    virtual double length() const;
    virtual double area() const;
    virtual bool centerPointVisible() const;
    virtual void setCenterPointVisible(bool visible);
    // Of the artboards the visible bounds meet, the one with the largest overlap; among equal ones the later.
    virtual std::unique_ptr<Artboard> bestArtboard() const;
    // Every artboard the visible bounds meet, touching edges included, in index order.
    virtual std::vector<std::unique_ptr<Artboard>> artboards() const;
    virtual std::unique_ptr<Layer> layer() const;
    virtual int32_t childCount() const;
    virtual std::unique_ptr<Art> parent() const;
    virtual std::unique_ptr<Art> firstChild() const;
    virtual std::unique_ptr<Art> lastChild() const;
    virtual std::unique_ptr<Art> nextSibling() const;
    virtual std::unique_ptr<Art> priorSibling() const;
    virtual std::unique_ptr<Symbol> symbol() const;
    virtual bool setSymbol(const Symbol* symbol);
    // The descendants matching any of the wanted matches, in the host's order.
    virtual std::vector<std::unique_ptr<Art>> matchingChildren(const std::vector<MatchArtSpec>& specs) const;
    virtual bool hasFill() const;
    virtual bool hasStroke() const;
    virtual bool isLayerGroup() const;
    virtual bool isClipGroup() const;
    // Groups only.
    virtual void setClipGroup(bool clipped);
    virtual std::unique_ptr<ArtStyle> artStyle() const;
    virtual void setArtStyle(const ArtStyle* style);
    virtual bool isStyledArt() const;
    virtual BlendMode blendMode() const;
    // Codes without a host mode change nothing.
    virtual void setBlendMode(BlendMode mode);
    virtual double opacity() const;
    // Held within 0 to 1; NaN changes nothing.
    virtual void setOpacity(double opacity);
    virtual KnockoutState knockout() const;
    virtual KnockoutState inheritedKnockout() const;
    // Codes without a host state change nothing.
    virtual void setKnockout(KnockoutState state);
    virtual void reorder(PaintOrder order, const Art* relative);
    // The handles keep following the art once the host has put the expanded art in its place.
    virtual void expand(ExpandOptions options, int32_t steps);
    // Code 0 of the bounds-point forms is no point at all: nothing moves.
    virtual void rotate(const Angle& angle, const ArtboardPoint& pivot, bool flag);
    virtual void rotateAboutBoundsPoint(const Angle& angle, RectPointType code, bool flag);
    virtual void rotateAboutCenter(const Angle& angle, bool flag);
    virtual void scale(double sx, double sy, const ArtboardPoint& pivot, bool flag);
    virtual void scaleAboutBoundsPoint(double sx, double sy, RectPointType code, bool flag);
    virtual void scaleAboutCenter(double sx, double sy, bool flag);
    virtual void scaleUniform(double s, const ArtboardPoint& pivot, bool flag);
    virtual void scaleUniformAboutBoundsPoint(double s, RectPointType code, bool flag);
    virtual void scaleUniformAboutCenter(double s, bool flag);
    virtual void offset(double dx, double dy, bool flag);
    virtual void move(const ArtboardPoint& destination, const ArtboardPoint& source, bool flag);
    virtual void moveBoundsPointTo(const ArtboardPoint& destination, RectPointType code, bool flag);
    virtual void transform(const TransformMatrix& matrix, bool flag);
    virtual void transformWithFlags(const TransformMatrix& matrix, TransformOptions options);
    virtual void scaleStrokeWidths(double factor, bool flag);
    virtual bool canIsolate() const;
    virtual bool isInsideIsolation() const;
    virtual bool isolate(bool isolated);

    // A walk from this art over the art behind it; at its end at once for an empty handle.
    ArtIterator iterator() const;

private:
    aip::Art* impl() const;
    // The host-side art unless it was disposed: the calls made here rather than by the host-side art check this.
    aip::Art* liveImpl() const;

    friend aip::Art* artImpl(const Art& art);

    __IntArtData* data_ = nullptr;
};

// Internal: handles for a search's host-side arts, in their order, taking over the vector and every art in it;
// empty for none.
std::vector<std::unique_ptr<Art>> wrapArts(utils::Vector<aip::Art*>* arts);

// Internal: the handle's host-side art, whatever its state; null for an empty handle.
aip::Art* artImpl(const Art& art);

// Internal: a handle for a new host-side art that the call takes over whole; null for none. What the handle does not
// keep is deleted.
std::unique_ptr<Art> wrapArt(aip::Art* impl);

// Internal: each child of the art in turn, front to back, as a handle that lives for the visit; nothing for an empty
// handle or art without children. A visit may dispose its child.
void forEachChild(const Art& art, const std::function<void(Art&)>& visit);

} // namespace vkc::core
