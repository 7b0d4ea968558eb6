// The host-side object of one layer. The layer is reached through its group art every time, so the object follows
// the layer however the host moves it. An object that is not valid, or whose group art could not be found, answers
// as for a layer the host cannot read (false, null, the empty string, black) and changes nothing.
#pragma once

#include "HostLayerSuites.h"
#include "vkcaipColor.h"

#include <string>

namespace vkc::aip {

class Art;
class LayerIterator;

class Layer {
public:
    // Acquires the art, layer and string suites when not held and looks the layer's group art up; a failed
    // lookup leaves the object without group art, and every query then gives its neutral value.
    explicit Layer(HostLayerHandle layer);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    // Deletes the group art object; the host's layer stays.
    virtual ~Layer();

    // A new object with the same valid flag and a copy of the group art; the caller owns it.
    virtual Layer* clone() const;
    // The host layer of the group art; null when the object is not valid or the host cannot say.
    virtual HostLayerHandle handle() const;
    // True when the host deleted the layer, sublayers and art with it; a layer the host kept stays whole.
    virtual bool dispose();
    // The host's editable flag is set and the group art is not locked.
    virtual bool isEditable() const;
    virtual void setEditable(bool editable);
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);
    // UTF-8.
    virtual std::string title() const;
    virtual void setTitle(const std::string& title);
    virtual void show();
    virtual void hide();
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    // Owned by the layer; null when it has none or the object is not valid.
    virtual Art* groupArt() const;
    // False without a document.
    virtual bool isCurrent() const;
    virtual bool hasArt() const;
    virtual bool hasSelectedArt() const;
    // Sublayers first, depth first, then this layer's own art.
    virtual void deselectArt();
    virtual Color color() const;
    virtual void setColor(const Color& color);
    // The layers around this one, each new and the caller's; null when there is none.
    virtual Layer* parent() const;
    virtual Layer* firstChild() const;
    virtual Layer* next() const;
    virtual Layer* previous() const;
    virtual Layer* nextPreorder() const;
    virtual bool isPreview() const;
    virtual void setPreview(bool preview);
    virtual bool isPrinted() const;
    virtual void setPrinted(bool printed);
    virtual bool dimsPlacedImages() const;
    virtual void setDimsPlacedImages(bool dims);
    // This one is valid, the other exists, and both lead to the same host layer.
    virtual bool equals(const Layer* other) const;
    // Whether the group art still lives in the host; a layer found gone stays invalid.
    virtual bool isValid();
    // The flag as it stands, without asking the host.
    bool valid() const { return valid_; }
    // A walk over this layer and the layers after it at its level.
    virtual LayerIterator childIterator();

private:
    Layer() = default;

    bool valid_ = true;
    Art* groupArt_ = nullptr; // owned
};

// Walks a layer and its following siblings. The start layer stays the caller's; every other layer object the walk
// makes is its own and goes when the walk moves past it or ends.
class LayerIterator {
public:
    explicit LayerIterator(Layer* start);
    LayerIterator(const LayerIterator&) = delete;
    LayerIterator& operator=(const LayerIterator&) = delete;
    virtual ~LayerIterator();

    // Does not move once past the end.
    void next();
    bool atEnd() const;
    Layer* current() const { return current_; }

private:
    // Deletes the layer unless it is the start.
    void drop(Layer* layer);

    bool ownsStart_ = false;
    Layer* start_ = nullptr;
    Layer* current_ = nullptr;
    Layer* previous_ = nullptr;
    Layer* next_ = nullptr;
};

} // namespace vkc::aip
