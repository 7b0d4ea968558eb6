/*
 * Passes layer operations to the host-side layer in the shared record and gives neutral answers
 * when there is none. Each method asks impl() afresh, because another handle on the same record
 * may have emptied it in the meantime. Moves through the layer tree hand the host-side layer they
 * get to wrapLayer(), which ends in the existing record if that layer is already known.
 * changeToGroup() is the exception: it calls the host suite directly and empties the shared record
 * itself.
 */
#include "vkccoreLayer.h"

#include "vkcaipArt.h"
#include "vkcaipLayer.h"
#include "vkcaipSuites.h"
#include "vkccoreArt.h"
#include "vkccore__IntLayerData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<HostLayerHandle, __IntLayerData>;

constexpr auto registry = __globalsRegistry<&__PluginGlobals::layerRegistry>;

} // namespace

// The host-side layer may already be gone after changeToGroup(); deleting null then does nothing.
__IntLayerData::~__IntLayerData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

std::unique_ptr<Layer> wrapLayer(aip::Layer* impl) {
    return wrapTaken<Layer>(impl);
}

Layer::Layer(aip::Layer** impl) : data_(Registry::take(registry(), impl)) {}

Layer::Layer(const Layer& other) : data_(Registry::copy(other.data_)) {}

Layer::~Layer() {
    Registry::drop(registry(), data_);
}

Layer& Layer::operator=(const Layer& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

aip::Layer* Layer::impl() const {
    return data_ ? data_->impl : nullptr;
}

HostLayerHandle Layer::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool Layer::isEmpty() const {
    return !impl();
}

bool Layer::dispose() {
    // The registration is given up only after the host has deleted the layer; on a refusal the
    // record can still be found.
    if (!impl() || !impl()->dispose())
        return false;
    // The host may give the dead handle's value to a new object, which must not meet this record there.
    Registry::unregister(registry(), data_);
    return true;
}

// False from this and the other yes-or-no queries can also mean an empty handle; isEmpty() tells
// the two cases apart.
bool Layer::isEditable() const {
    return impl() && impl()->isEditable();
}

void Layer::setEditable(bool editable) {
    if (impl())
        impl()->setEditable(editable);
}

bool Layer::isLocked() const {
    return impl() && impl()->isLocked();
}

void Layer::setLocked(bool locked) {
    if (impl())
        impl()->setLocked(locked);
}

bool Layer::hasArt() const {
    return impl() && impl()->hasArt();
}

bool Layer::hasSelectedArt() const {
    return impl() && impl()->hasSelectedArt();
}

void Layer::deselectArt() {
    if (impl())
        impl()->deselectArt();
}

std::unique_ptr<Art> Layer::groupArt() const {
    aip::Art* group = impl() ? impl()->groupArt() : nullptr;
    // Wraps a clone, so the new art handle takes over an object of its own and not the pointer
    // that groupArt() returned.
    return group ? wrapArt(group->clone()) : nullptr;
}

// This and the four walks below follow one pattern: the host-side result goes straight to
// wrapLayer(), which takes it over, and a missing neighbour arrives as null and comes back as
// null.
std::unique_ptr<Layer> Layer::parent() const {
    return impl() ? wrapLayer(impl()->parent()) : nullptr;
}

std::unique_ptr<Layer> Layer::firstChild() const {
    return impl() ? wrapLayer(impl()->firstChild()) : nullptr;
}

std::unique_ptr<Layer> Layer::next() const {
    return impl() ? wrapLayer(impl()->next()) : nullptr;
}

std::unique_ptr<Layer> Layer::previous() const {
    return impl() ? wrapLayer(impl()->previous()) : nullptr;
}

std::unique_ptr<Layer> Layer::nextPreorder() const {
    return impl() ? wrapLayer(impl()->nextPreorder()) : nullptr;
}

bool Layer::isPreview() const {
    return impl() && impl()->isPreview();
}

void Layer::setPreview(bool preview) {
    if (impl())
        impl()->setPreview(preview);
}

bool Layer::isPrinted() const {
    return impl() && impl()->isPrinted();
}

void Layer::setPrinted(bool printed) {
    if (impl())
        impl()->setPrinted(printed);
}

bool Layer::dimsPlacedImages() const {
    return impl() && impl()->dimsPlacedImages();
}

void Layer::setDimsPlacedImages(bool dims) {
    if (impl())
        impl()->setDimsPlacedImages(dims);
}

bool Layer::changeToGroup() {
    // The registry is checked before anything changes in the host, because the record must be
    // unregistered once the layer has become a group.
    Registry::Map* map = registry();
    if (!map || !impl())
        return false;
    // Both neighbours are fetched only to see whether they exist. They are objects this call owns,
    // and the unique_ptrs free them on every return.
    std::unique_ptr<aip::Layer> up(impl()->parent());
    std::unique_ptr<aip::Layer> below(impl()->firstChild());
    // A layer without a parent is top-level and is turned down, as is one that has a child.
    if (!up || below)
        return false;
    // Until the host reports success nothing in the record has changed, so after a failure every
    // handle works as before.
    if (!aip::sAILayer || aip::sAILayer->changeLayerToGroup(impl()->handle(), nullptr) != kHostNoErr)
        return false;
    // The host layer is gone: every handle sharing the record is empty from now on.
    Registry::unregister(map, data_);
    // Only the contents are cleared. The record itself must stay, since this handle and any others
    // sharing it still point to it and drop it in their destructors.
    delete data_->impl;
    data_->impl = nullptr;
    data_->key = nullptr;
    return true;
}

std::string Layer::title() const {
    return impl() ? impl()->title() : std::string();
}

void Layer::setTitle(const std::string& title) {
    if (impl())
        impl()->setTitle(title);
}

void Layer::show() {
    if (impl())
        impl()->show();
}

void Layer::hide() {
    if (impl())
        impl()->hide();
}

bool Layer::isVisible() const {
    return impl() && impl()->isVisible();
}

void Layer::setVisible(bool visible) {
    // Goes through the virtual show() and hide(), so a derived class that overrides either changes
    // this call as well.
    if (visible)
        show();
    else
        hide();
}

bool Layer::isCurrent() const {
    return impl() && impl()->isCurrent();
}

aip::Color Layer::color() const {
    return impl() ? impl()->color() : aip::Color::black();
}

void Layer::setColor(const aip::Color& color) {
    if (impl())
        impl()->setColor(color);
}

bool Layer::operator==(const Layer& other) const {
    return Registry::equalByImpls(data_, other.data_);
}

bool Layer::operator!=(const Layer& other) const {
    // Built on the virtual operator==, so the two stay opposites even if a derived class overrides
    // that one.
    return !(*this == other);
}

// Asks more than isEmpty(): a handle can still hold its host-side layer while that layer no longer
// counts as valid.
bool Layer::isValid() const {
    return impl() && impl()->isValid();
}

} // namespace vkc::core
