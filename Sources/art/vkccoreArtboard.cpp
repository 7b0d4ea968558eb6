/*
 * Implements the artboard handle over a counted record keyed by artboard index, and gathers the
 * art lying on an artboard. Properties go straight to the implementation, with neutral values when
 * there is none. An index alone does not identify an artboard, so the hooks also compare
 * documents, and a successful disposal takes the record out of the registry. The search for art
 * runs from the document's layers through each layer's group art and down the tree.
 */
#include "vkccoreArtboard.h"

#include "vkcaiArtboardList.h"
#include "vkcaipArtboard.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreLayer.h"
#include "vkccore__IntArtboardData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

struct ArtboardHooks {
    static int32_t keyOf(const aip::Artboard& impl) { return impl.index(); }
    // An index names an artboard of one document only.
    static bool standsFor(const aip::Artboard& registered, const aip::Artboard& given) {
        // Without this test, index 0 of a second document would be served by the record registered
        // for index 0 of the first.
        return registered.document() == given.document();
    }
};

using Registry = __Registry<int32_t, __IntArtboardData, ArtboardHooks>;

constexpr auto registry = __globalsRegistry<&__PluginGlobals::artboardRegistry>;

// Appends the art under `art` that lies on `area`: a group is opened, anything else taken whole.
void collectOn(const Art& art, const ArtboardRect& area, std::vector<std::unique_ptr<Art>>& found) {
    // Testing the bounds first prunes whole subtrees: a group that misses the area is left without
    // visiting its children.
    if (!art.visibleBounds().overlaps(area))
        return;
    if (art.artType() != kArtTypeGroup) {
        // Makes a handle of its own for the result, since the reference passed in belongs to the
        // caller's walk.
        found.push_back(std::make_unique<Art>(art));
        return;
    }
    // An opened group never appears in the result itself: of a group with two children, one on the
    // area and one off it, only the first is added.
    forEachChild(art, [&](Art& child) { collectOn(child, area, found); });
}

} // namespace

__IntArtboardData::~__IntArtboardData() {
    delete impl;
    impl = nullptr;
    key = -2;
}

std::unique_ptr<Artboard> wrapArtboard(aip::Artboard* impl) {
    return wrapTaken<Artboard>(impl);
}

Artboard::Artboard(aip::Artboard** impl) : data_(Registry::take(registry(), impl)) {}

Artboard::Artboard(const Artboard& other) : data_(Registry::copy(other.data_)) {}

Artboard::~Artboard() {
    Registry::drop(registry(), data_);
}

Artboard& Artboard::operator=(const Artboard& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

bool Artboard::isEmpty() const {
    return Registry::isEmpty(data_);
}

bool Artboard::operator==(const Artboard& other) const {
    return Registry::equalByImpls(data_, other.data_);
}

bool Artboard::operator!=(const Artboard& other) const {
    return !(*this == other);
}

aip::Artboard* Artboard::impl() const {
    return data_ ? data_->impl : nullptr;
}

bool Artboard::isValid() const {
    // Asks for the properties because a handle can still hold an implementation when the host has
    // no artboard at its index.
    return impl() && impl()->properties() != nullptr;
}

bool Artboard::dispose() {
    // The host has to agree first: a refused deletion returns here and leaves the record
    // registered for later handles to share.
    if (!impl() || !impl()->dispose())
        return false;
    // Handles made later for this index address the artboard that has it now, not the deleted one.
    Registry::unregister(registry(), data_);
    return true;
}

ArtboardRect Artboard::bounds() const {
    return impl() ? wrapArtboardRect(impl()->bounds()) : ArtboardRect();
}

void Artboard::setBounds(const ArtboardRect& rect) {
    if (impl())
        impl()->setBounds(rectImpl(rect));
}

ArtboardPoint Artboard::rulerOrigin() const {
    return impl() ? wrapArtboardPoint(impl()->rulerOrigin()) : ArtboardPoint(0, 0);
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin) {
    if (impl())
        impl()->setRulerOrigin(pointImpl(origin));
}

std::string Artboard::name() const {
    return impl() ? impl()->name() : std::string();
}

void Artboard::setName(const std::string& name) {
    if (impl())
        impl()->setName(name);
}

bool Artboard::isCurrent() const {
    return impl() && impl()->isCurrent();
}

std::vector<std::unique_ptr<Art>> Artboard::art() const {
    std::vector<std::unique_ptr<Art>> found;
    aip::CurrentDocument* document = impl() ? aip::currentDocumentRecord() : nullptr;
    // An artboard the host does not have would read as the zero rectangle and take the art at the origin.
    if (!document || !isValid())
        return found;
    const ArtboardRect area = bounds();
    const int32_t count = document->layerCount();
    // A count of zero or less runs no pass, so the cast below sees only indexes from 0 up.
    for (int32_t index = 0; index < count; ++index) {
        const std::unique_ptr<Layer> layer = wrapLayer(document->layerAt(static_cast<uint32_t>(index)));
        const std::unique_ptr<Art> group = layer ? layer->groupArt() : nullptr;
        // A layer that is missing or has no group art is skipped and the search goes on.
        if (group)
            collectOn(*group, area, found);
    }
    return found;
}

} // namespace vkc::core
