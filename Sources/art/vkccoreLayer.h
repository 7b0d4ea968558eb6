// The public handle of one layer of the current document. All handles of one host layer share one counted record,
// found through the core globals record's registry; an empty handle answers with neutral values.
#pragma once

#include "HostLayerSuites.h"
#include "vkcaipColor.h"

#include <memory>
#include <string>

namespace vkc::aip {
class Layer;
}

namespace vkc::core {

class Art;
class __IntLayerData;

class Layer {
public:
    // Takes the caller's new host-side layer: the handle keeps it in a new registered record, or deletes it when a
    // record for its host layer exists, nulling *impl either way. Without a registry, or for a layer the host cannot
    // name, the handle is empty and *impl stays the caller's.
    explicit Layer(aip::Layer** impl);
    Layer(const Layer& other);

    virtual ~Layer();
    virtual Layer& operator=(const Layer& other);
    virtual HostLayerHandle handle() const;
    virtual bool isEmpty() const;
    // True when the host deleted the layer.
    virtual bool dispose();
    virtual bool isEditable() const;
    virtual void setEditable(bool editable);
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);
    virtual bool hasArt() const;
    // Sublayers count.
    virtual bool hasSelectedArt() const;
    virtual void deselectArt();
    virtual std::unique_ptr<Art> groupArt() const;
    virtual std::unique_ptr<Layer> parent() const;
    virtual std::unique_ptr<Layer> firstChild() const;
    virtual std::unique_ptr<Layer> next() const;
    virtual std::unique_ptr<Layer> previous() const;
    virtual std::unique_ptr<Layer> nextPreorder() const;
    virtual bool isPreview() const;
    virtual void setPreview(bool preview);
    virtual bool isPrinted() const;
    virtual void setPrinted(bool printed);
    virtual bool dimsPlacedImages() const;
    virtual void setDimsPlacedImages(bool dims);
    // A sublayer without sublayers of its own becomes an ordinary group where it stands; every handle of the layer
    // is empty afterwards.
    virtual bool changeToGroup();
    // UTF-8.
    virtual std::string title() const;
    virtual void setTitle(const std::string& title);
    virtual void show();
    virtual void hide();
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual bool isCurrent() const;
    // Black for an empty handle.
    virtual aip::Color color() const;
    virtual void setColor(const aip::Color& color);
    virtual bool operator==(const Layer& other) const;
    virtual bool operator!=(const Layer& other) const;
    virtual bool isValid() const;

private:
    aip::Layer* impl() const;

    __IntLayerData* data_ = nullptr;
};

// Internal: a handle for a new host-side layer that the call takes over whole; null for none.
std::unique_ptr<Layer> wrapLayer(aip::Layer* impl);

} // namespace vkc::core
