/*
 * Answers every layer query through the group art: an object keeps no layer handle, just the
 * wrapper of that art and a valid flag. Methods that touch the host start with handle(), which
 * asks the art suite which layer the art sits in, and fall back to a fixed answer or do nothing
 * when it is null. Plain flags pass through readFlag and writeFlag, while neighbour lookups pass
 * through related and hand the caller a new object. LayerIterator is built on previous() and
 * next() and deletes the objects it got from them. Once dispose() succeeds or isValid() finds the
 * art gone, the object stays invalid.
 */
#include "vkcaipLayer.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipArt.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__HostText.h"

#include <memory>

namespace vkc::aip {

namespace {

// A new object for the layer one host entry leads to; null when it fails or leads nowhere.
Layer* related(HostLayerHandle from, HostErr (*HostAILayerSuite::*entry)(HostLayerHandle, HostLayerHandle*)) {
    HostLayerHandle to = nullptr;
    // A success that leaves `to` null counts as no layer, so callers get null rather than a
    // wrapper around nothing.
    if (!from || !sAILayer || (sAILayer->*entry)(from, &to) != kHostNoErr || !to)
        return nullptr;
    return new Layer(to);
}

// False stands for a cleared flag as well as for a failed read; the failure itself goes to
// __noteHostFailure and does not show in the result.
bool readFlag(HostLayerHandle layer, HostErr (*HostAILayerSuite::*entry)(HostLayerHandle, HostBool*)) {
    HostBool flag = 0;
    return layer && sAILayer && __noteHostFailure((sAILayer->*entry)(layer, &flag)) == kHostNoErr && flag;
}

// The host's result is not looked at, so a caller that must know whether the flag took has to read
// it back.
void writeFlag(HostLayerHandle layer, HostErr (*HostAILayerSuite::*entry)(HostLayerHandle, HostBool), bool flag) {
    if (layer && sAILayer)
        (sAILayer->*entry)(layer, flag ? 1 : 0);
}

} // namespace

Layer::Layer(HostLayerHandle layer) {
    acquireSuite(sAIArt);
    acquireSuite(sAILayer);
    acquireSuite(sAIUnicodeString);
    HostArtHandle art = nullptr;
    // A missing art suite is turned into an error code so that it is noted like a failed lookup.
    // valid_ stays true in both cases; it is the null groupArt_ that makes handle() return null.
    if (__noteHostFailure(sAIArt ? sAIArt->getLayerGroupArt(layer, &art) : kHostSuiteNotFoundErr) == kHostNoErr)
        groupArt_ = new Art(art);
}

Layer::~Layer() {
    delete groupArt_;
    groupArt_ = nullptr;
}

// Goes through the private default constructor, so no suite is acquired and no layer is looked up;
// a missing group art stays missing in the copy.
Layer* Layer::clone() const {
    auto* copy = new Layer();
    copy->valid_ = valid_;
    copy->groupArt_ = groupArt_ ? groupArt_->clone() : nullptr;
    return copy;
}

HostLayerHandle Layer::handle() const {
    HostLayerHandle layer = nullptr;
    if (!valid_ || !groupArt_ || !sAIArt ||
        __noteHostFailure(sAIArt->getLayerOfArt(groupArt_->handle(), &layer)) != kHostNoErr)
        return nullptr;
    return layer;
}

bool Layer::dispose() {
    const HostLayerHandle layer = handle();
    if (!layer || !sAILayer)
        return false;
    if (sAILayer->deleteLayer(layer) != kHostNoErr)
        // The host kept the layer, so this object still stands for it.
        return false;
    // Only after the host has deleted the layer does the wrapper go. Pointers handed out earlier
    // by groupArt() die here.
    delete groupArt_;
    groupArt_ = nullptr;
    valid_ = false;
    return true;
}

bool Layer::isEditable() const {
    const HostLayerHandle layer = handle();
    HostBool editable = 0;
    if (!layer || !sAILayer || sAILayer->getLayerEditable(layer, &editable) != kHostNoErr || !editable)
        return false;
    // groupArt_ needs no test: handle() gives a layer only when it is set.
    return !groupArt_->isLocked();
}

void Layer::setEditable(bool editable) {
    const HostLayerHandle layer = handle();
    if (!layer)
        return;
    // Both the layer's flag and the art's lock are written because isEditable reads both; changing
    // one alone could leave the layer locked after setEditable(true).
    writeFlag(layer, &HostAILayerSuite::setLayerEditable, editable);
    groupArt_->setLocked(!editable);
}

// As the plain opposite of isEditable, this also says true for a layer that cannot be read.
bool Layer::isLocked() const {
    return !isEditable();
}

void Layer::setLocked(bool locked) {
    setEditable(!locked);
}

std::string Layer::title() const {
    const HostLayerHandle layer = handle();
    HostUnicodeStringRef text = nullptr;
    if (!layer || !sAILayer || !sAIUnicodeString || sAILayer->getLayerTitle(layer, &text) != kHostNoErr || !text)
        return std::string();
    return __takeHostText(text);
}

void Layer::setTitle(const std::string& title) {
    const HostLayerHandle layer = handle();
    if (!layer || !sAILayer)
        return;
    const ai::UnicodeString text = utf8ToUnicodeString(title);
    sAILayer->setLayerTitle(layer, text.ref());
}

void Layer::show() {
    writeFlag(handle(), &HostAILayerSuite::setLayerVisible, true);
}

void Layer::hide() {
    writeFlag(handle(), &HostAILayerSuite::setLayerVisible, false);
}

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
    if (!valid_ || !currentDocumentRecord() || !sAILayer)
        return false;
    HostLayerHandle current = nullptr;
    if (sAILayer->getCurrentLayer(&current) != kHostNoErr || !current)
        return false;
    // The temporary object resolves its layer through its own group art, the same route as this
    // one, so equals compares two handles found alike.
    const std::unique_ptr<Layer> layer(new Layer(current));
    return equals(layer.get());
}

bool Layer::hasArt() const {
    return readFlag(handle(), &HostAILayerSuite::layerHasArt);
}

bool Layer::hasSelectedArt() const {
    return readFlag(handle(), &HostAILayerSuite::layerHasSelectedArt);
}

void Layer::deselectArt() {
    const HostLayerHandle layer = handle();
    if (!layer || !sAILayer)
        return;
    if (Layer* first = firstChild()) {
        {
            // The inner block ends the walk, and with it the sibling objects it made, before the
            // start object it borrowed is deleted below.
            LayerIterator sublayers(first);
            for (; !sublayers.atEnd(); sublayers.next())
                sublayers.current()->deselectArt();
        }
        delete first;
    }
    sAILayer->deselectArtOnLayer(layer);
}

// Channels travel at 16 bits each, as setColor writes them.
Color Layer::color() const {
    const HostLayerHandle layer = handle();
    HostRGBColor rgb{};
    if (!layer || !sAILayer || sAILayer->getLayerColor(layer, &rgb) != kHostNoErr)
        return Color::black();
    return Color(rgb, Color::kDepth16);
}

void Layer::setColor(const Color& color) {
    const HostLayerHandle layer = handle();
    if (layer && sAILayer)
        sAILayer->setLayerColor(layer, color.toHostRGB(Color::kDepth16));
}

Layer* Layer::parent() const {
    return related(handle(), &HostAILayerSuite::getLayerParent);
}

Layer* Layer::firstChild() const {
    return related(handle(), &HostAILayerSuite::getLayerFirstChild);
}

Layer* Layer::next() const {
    return related(handle(), &HostAILayerSuite::getNextLayer);
}

Layer* Layer::previous() const {
    return related(handle(), &HostAILayerSuite::getPrevLayer);
}

Layer* Layer::nextPreorder() const {
    return related(handle(), &HostAILayerSuite::getNextPreorderLayer);
}

bool Layer::isPreview() const {
    return readFlag(handle(), &HostAILayerSuite::getLayerPreview);
}

void Layer::setPreview(bool preview) {
    writeFlag(handle(), &HostAILayerSuite::setLayerPreview, preview);
}

bool Layer::isPrinted() const {
    return readFlag(handle(), &HostAILayerSuite::getLayerPrinted);
}

void Layer::setPrinted(bool printed) {
    writeFlag(handle(), &HostAILayerSuite::setLayerPrinted, printed);
}

bool Layer::dimsPlacedImages() const {
    return readFlag(handle(), &HostAILayerSuite::getLayerDimPlacedImages);
}

void Layer::setDimsPlacedImages(bool dims) {
    writeFlag(handle(), &HostAILayerSuite::setLayerDimPlacedImages, dims);
}

bool Layer::equals(const Layer* other) const {
    if (!valid_ || !other)
        return false;
    return handle() == other->handle();
}

// Asks the art only while the flag is still set, so the answer can turn from true to false but not
// back.
bool Layer::isValid() {
    if (valid_)
        valid_ = groupArt_ && groupArt_->isValid();
    return valid_;
}

// The walk borrows this layer as its start, so it must not outlive it. LayerIterator cannot be
// copied; returning it like this relies on C++17 building it directly in the caller.
LayerIterator Layer::childIterator() {
    return LayerIterator(this);
}

// Keeps a window of three neighbours. For siblings A and B started at A it holds (none, A, B),
// then (A, B, none), then (B, none, none), which is the end.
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

// Comparing with start_ keeps the caller's layer alive as it passes through the window; deleting
// null is harmless.
void LayerIterator::drop(Layer* layer) {
    if (layer != start_)
        delete layer;
}

void LayerIterator::next() {
    if (atEnd())
        return;
    // The oldest object goes before the window shifts. A pointer from current() therefore survives
    // one next() as previous_ and is deleted by the one after, unless it is the start.
    drop(previous_);
    previous_ = current_;
    current_ = next_;
    next_ = current_ ? current_->next() : nullptr;
}

bool LayerIterator::atEnd() const {
    return previous_ ? !current_ && !next_ : !current_;
}

} // namespace vkc::aip
