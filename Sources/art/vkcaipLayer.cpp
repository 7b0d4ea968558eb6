#include "vkcaipLayer.h"

#include "vkcaipArt.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"

#include <memory>

namespace vkc::aip {

Layer::Layer(HostLayerHandle layer) {
    acquireSuite(sAIArt, "AI Art Suite", 16);
    acquireSuite(sAILayer, "AI Layer Suite", 12);
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
    HostArtHandle art = nullptr;
    if (sAIArt && sAIArt->getLayerGroupArt(layer, &art) == kHostNoErr)
        groupArt_ = new Art(art);
}

Layer::~Layer() {
    delete groupArt_;
    groupArt_ = nullptr;
}

Layer* Layer::clone() const {
    auto* copy = new Layer();
    copy->valid_ = valid_;
    copy->groupArt_ = groupArt_ ? groupArt_->clone() : nullptr;
    return copy;
}

HostLayerHandle Layer::handle() const {
    HostLayerHandle layer = nullptr;
    if (!valid_ || !groupArt_ || !sAIArt || sAIArt->getLayerOfArt(groupArt_->handle(), &layer) != kHostNoErr)
        return nullptr;
    return layer;
}

bool Layer::dispose() {
    return false;
}

bool Layer::isEditable() const {
    const HostLayerHandle layer = handle();
    HostBool editable = 0;
    if (!layer || !sAILayer || sAILayer->getLayerEditable(layer, &editable) != kHostNoErr || !editable)
        return false;
    return !groupArt_->isLocked();
}

void Layer::setEditable(bool) {}

bool Layer::isLocked() const {
    return !isEditable();
}

void Layer::setLocked(bool locked) {
    setEditable(!locked);
}

std::string Layer::title() const {
    return {};
}

void Layer::setTitle(const std::string&) {}

void Layer::show() {}

void Layer::hide() {}

bool Layer::isVisible() const {
    const HostLayerHandle layer = handle();
    HostBool visible = 0;
    return layer && sAILayer && sAILayer->getLayerVisible(layer, &visible) == kHostNoErr && visible;
}

void Layer::setVisible(bool visible) {
    if (visible)
        show();
    else
        hide();
}

Art* Layer::groupArt() const {
    return valid_ ? groupArt_ : nullptr;
}

// Asks the host itself rather than the document's cached current layer: that cache is replaced on every request, and
// the layer asking may be it.
bool Layer::isCurrent() const {
    Illustrator* app = Illustrator::instance();
    if (!valid_ || !app || !app->currentDocument() || !sAILayer)
        return false;
    HostLayerHandle current = nullptr;
    if (sAILayer->getCurrentLayer(&current) != kHostNoErr || !current)
        return false;
    const std::unique_ptr<Layer> layer(new Layer(current));
    return equals(layer.get());
}

bool Layer::hasArt() const {
    return false;
}

bool Layer::hasSelectedArt() const {
    return false;
}

void Layer::deselectArt() {}

Color Layer::color() const {
    return Color::black();
}

void Layer::setColor(const Color&) {}

Layer* Layer::parent() const {
    return nullptr;
}

Layer* Layer::firstChild() const {
    return nullptr;
}

Layer* Layer::next() const {
    return nullptr;
}

Layer* Layer::previous() const {
    return nullptr;
}

Layer* Layer::nextPreorder() const {
    return nullptr;
}

bool Layer::isPreview() const {
    return false;
}

void Layer::setPreview(bool) {}

bool Layer::isPrinted() const {
    return false;
}

void Layer::setPrinted(bool) {}

bool Layer::dimsPlacedImages() const {
    return false;
}

void Layer::setDimsPlacedImages(bool) {}

bool Layer::equals(const Layer* other) const {
    if (!valid_ || !other)
        return false;
    return handle() == other->handle();
}

bool Layer::isValid() {
    if (valid_)
        valid_ = groupArt_ && groupArt_->isValid();
    return valid_;
}

LayerIterator Layer::childIterator() {
    return LayerIterator(this);
}

LayerIterator::LayerIterator(Layer* start) : start_(start), current_(start) {
    if (start_) {
        previous_ = start_->previous();
        next_ = start_->next();
    }
}

LayerIterator::~LayerIterator() {
    drop(current_);
    drop(previous_);
    drop(next_);
    current_ = previous_ = next_ = nullptr;
    if (ownsStart_)
        delete start_;
    start_ = nullptr;
}

void LayerIterator::drop(Layer* layer) {
    if (layer != start_)
        delete layer;
}

void LayerIterator::next() {
    if (atEnd())
        return;
    drop(previous_);
    previous_ = current_;
    current_ = next_;
    next_ = current_ ? current_->next() : nullptr;
}

bool LayerIterator::atEnd() const {
    return previous_ ? !current_ && !next_ : !current_;
}

} // namespace vkc::aip
