// The host-side object of one art object: one host art handle, each operation turned into calls of the host's
// suites. Objects are cheap and short-lived: every step through the tree (parent, child, sibling) makes a new one,
// which the caller owns.
//
// An object is valid from construction until its dispose or a failed validity check, never again after; while
// invalid it answers every query with its neutral value (false, 0, null, the zero rectangle) and calls nothing.
// Orders, attribute masks, bounds words and art types are the host's own codes.
#pragma once

#include "HostArtSuites.h"
#include "HostLayerSuites.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipTransformMatrix.h"
#include "vkcgeoAngle.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <memory>

namespace vkc::aip {

class ArtIterator;
class ArtStyle;
class IllustratorDictionary;
class Layer;
class Path;
class Symbol;
class TextArt;
class UID;

class Art {
public:
    // Acquires the art model's suites that are not held, becomes valid, then stores the handle unchecked: a null
    // or dead handle gives an object whose host calls fail.
    explicit Art(HostArtHandle art);
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;
    // Lets go of the dictionary and deletes the path and text-frame objects; the host's art stays.
    virtual ~Art();

    virtual HostArtHandle handle() const;
    // A new object for the same host art with the same valid flag; nothing made on demand is copied.
    virtual Art* clone() const;
    // True when the host took the art away; the object is invalid from then on.
    virtual bool dispose();
    // A copy placed by the placement rule; null when the host made none.
    virtual Art* duplicate(int16_t order, const Art* relative) const;
    // Asks the host whether the art still lives; a dead art leaves the object invalid for good.
    virtual bool isValid();
    // The flag as it stands, without asking the host.
    bool valid() const { return valid_; }
    virtual bool equals(const Art* other) const;
    // 0 when the host cannot say.
    virtual int16_t artType() const;
    // With one reference for the caller; null when there is none.
    virtual UID* uid() const;
    // Made on first request, for any art type, and kept; valid or not.
    virtual Path* path() const;
    // The same two, without a virtual call once the path object exists: for walks that ask once per point.
    Path* pathObject() const { return path_ ? path_ : path(); }
    HostArtHandle hostHandle() const { return art_; }
    // Made on first request and kept; it leaves this art alone when it goes.
    virtual TextArt* textArt() const;
    // Selection reaches down into groups and compound paths.
    virtual void select();
    virtual void deselect();
    virtual bool isSelected() const;
    virtual void setSelected(bool selected);
    virtual bool isFullySelected() const;
    virtual bool isEditable() const;
    virtual void setEditable(bool editable);
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);
    virtual bool isHidden() const;
    virtual void setHidden(bool hidden);
    // Some art above this one, up to the top of its tree, is so; for hidden and locked, a layer above it counts too.
    virtual bool ancestorSelected() const;
    virtual bool ancestorLocked() const;
    virtual bool ancestorHidden() const;
    // Any bit of the mask is set.
    virtual bool hasAttribute(int32_t mask) const;
    // Selection bits (selected, fully selected) reach every descendant of groups and compound paths; other bits
    // stay on this art.
    virtual void setAttribute(int32_t mask, bool value);
    // With one reference for the caller; null when there is none.
    virtual IllustratorDictionary* dictionary();
    virtual ArtboardRect bounds() const;
    // Without the art's hidden parts.
    virtual ArtboardRect visibleBounds() const;
    virtual ArtboardRect boundsWithFlags(int32_t word) const;
    virtual void updateBounds();
    // The bounds the art would have under the matrix (null: as it stands); the zero rectangle when the host cannot
    // give them.
    virtual ArtboardRect transformedBounds(const TransformMatrix* matrix, int32_t word) const;
    // Of the visible bounds.
    virtual double left() const;
    virtual double top() const;
    virtual double width() const;
    virtual double height() const;
    virtual double length() const;
    virtual double area() const;
    virtual bool centerPointVisible() const;
    virtual void setCenterPointVisible(bool visible);
    // The innermost layer the art lies in.
    virtual Layer* layer() const;
    virtual int32_t childCount() const;
    virtual Art* parent() const;
    virtual Art* firstChild() const;
    virtual Art* lastChild() const;
    // Behind this one.
    virtual Art* nextSibling() const;
    // In front of this one.
    virtual Art* priorSibling() const;
    // Of a symbol instance only.
    virtual Symbol* symbol() const;
    virtual bool hasFill() const;
    virtual bool hasStroke() const;
    virtual bool isLayerGroup() const;
    // Of a layer's group art, the layer itself, new and the caller's: the group art's own word shows none of the
    // layer's flags (hidden, not editable). Null for other art.
    Layer* ownLayer() const;
    // Of a group only.
    virtual bool isClipGroup() const;
    virtual ArtStyle* artStyle() const;
    // Null changes nothing.
    virtual void setArtStyle(const ArtStyle* style);
    virtual bool isStyledArt() const;
    // Moves the art by the placement rule.
    virtual void reorder(int16_t order, const Art* relative);
    // True when the host expanded the art; the object then follows the result through the art's UID, and is
    // invalid when the UID leads nowhere. Art the object cannot follow (no UID, no current document) stays as it is.
    virtual bool expand(int32_t flags, int32_t steps);
    // The host decides what the entry does; nothing here relies on it.
    virtual void applyArtEntry29();

    // Rotation, scaling, offsets and moves, each one matrix sent to the host; code is the host's reference point
    // of the visible bounds, and the flag goes to the host's transform as its extra option.
    virtual void rotate(const geo::Angle& angle, const ArtboardPoint& pivot, bool flag);
    virtual void rotateAboutBoundsPoint(const geo::Angle& angle, HostBoundsPoint code, bool flag);
    virtual void rotateAboutCenter(const geo::Angle& angle, bool flag);
    virtual void scale(double sx, double sy, const ArtboardPoint& pivot, bool flag);
    virtual void scaleAboutBoundsPoint(double sx, double sy, HostBoundsPoint code, bool flag);
    virtual void scaleAboutCenter(double sx, double sy, bool flag);
    virtual void scaleUniform(double s, const ArtboardPoint& pivot, bool flag);
    virtual void scaleUniformAboutBoundsPoint(double s, HostBoundsPoint code, bool flag);
    virtual void scaleUniformAboutCenter(double s, bool flag);
    virtual void offset(double dx, double dy, bool flag);
    // Moves the art so that source lands on destination.
    virtual void move(const ArtboardPoint& destination, const ArtboardPoint& source, bool flag);
    virtual void moveBoundsPointTo(const ArtboardPoint& destination, HostBoundsPoint code, bool flag);
    virtual void transform(const TransformMatrix& matrix, bool flag);

    // The art, or failing that its nearest group ancestor below the layers, can be isolated.
    virtual bool canIsolate() const;
    virtual bool isInsideIsolation() const;
    // Enters (true) or leaves (false) isolation of the art, or of the nearest ancestor that can be isolated; true
    // when the host did it.
    virtual bool isolate(bool isolated);
    // A walk from this art over its siblings; valid or not.
    virtual ArtIterator iterator();
    // Found on first request and kept, with the reference this object holds; null when there is none.
    virtual IllustratorDictionary* cachedDictionary();

    // Of a symbol instance only; true when the host took the symbol.
    bool setSymbol(const Symbol* symbol);
    // The art's descendants matching any of the host's match records, as new objects in the host's order, in a new
    // vector; the caller owns both. Null when the host cannot search.
    utils::Vector<Art*>* matchingArt(const HostMatchingSpec* specs, uint16_t count) const;
    // The host's order and relative art for placing art at `order` relative to `relative` (null or disposed: the
    // current document's first layer open to it, made when none is).
    static void placementToHost(int16_t order, const Art* relative, int16_t& hostOrder, HostArtHandle& hostRelative);
    // Clockwise and counter-clockwise parts of a container cancel.
    double signedArea() const;
    // Each child in turn, front to back, as an object that lives for the visit. The walk has fetched the art behind
    // a child before visiting it, so a visit may dispose the child.
    template <class Visit> void forEachChild(Visit&& visit) const;

private:
    // A new object for the art one host entry leads to; null when it fails or leads nowhere.
    Art* related(HostErr (*HostAIArtSuite::*entry)(HostArtHandle, HostArtHandle*)) const;
    // The reference point of the visible bounds.
    ArtboardPoint boundsPoint(HostBoundsPoint code) const;
    // Some ancestor passes the test.
    template <class Test> bool ancestorPasses(Test&& test) const;
    // The length, or else the signed area: containers add up their children, plug-in groups and symbol instances
    // measure the art they show.
    double measure(bool length) const;

    bool valid_ = false;
    HostArtHandle art_ = nullptr;
    mutable Path* path_ = nullptr;
    mutable TextArt* textArt_ = nullptr;
    IllustratorDictionary* dictionary_ = nullptr;
};

// Walks from a start art over its siblings, both ways. The start stays the caller's; every other art object the
// walk makes is its own and goes when the walk moves past it or ends.
class ArtIterator {
public:
    explicit ArtIterator(Art* start);
    ArtIterator(const ArtIterator&) = delete;
    ArtIterator& operator=(const ArtIterator&) = delete;
    ~ArtIterator();

    // Null past either end.
    Art* current() const { return current_; }
    bool atEnd() const;
    // Toward the back; does not move past the end.
    void next();
    // Toward the front; does not move before the front.
    void previous();
    // Deletes what the walk made and clears the walk.
    void dispose();

private:
    // Deletes the art unless it is the start.
    void drop(Art* art) const;

    int32_t ownsStart_ = 0;
    Art* start_ = nullptr;
    Art* current_ = nullptr;
    Art* prior_ = nullptr;
    Art* next_ = nullptr;
};

template <class Visit> void Art::forEachChild(Visit&& visit) const {
    std::unique_ptr<Art> first(firstChild());
    if (!first)
        return;
    for (ArtIterator child(first.get()); !child.atEnd(); child.next())
        visit(*child.current());
}

// The host's answer to a matching search as new art objects, in its order; the host's block is given back.
utils::Vector<Art*>* __takeMatchedArt(HostArtHandle* matches, int32_t count);

} // namespace vkc::aip
