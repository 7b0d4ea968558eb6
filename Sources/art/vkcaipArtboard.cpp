/*
 * Reads and changes one artboard, known by its index and the document it belongs to. Host access
 * first passes isLive, mostly by way of properties(), which fetches a fresh property object for
 * each call, so no host values are kept between calls. Coordinates are multiplied by the document
 * scale on the way out and divided by it on the way in. After dispose succeeds, the object refuses
 * further access.
 */
#include "vkcaipArtboard.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostText.h"

namespace vkc::aip {

namespace {

// Null when the suite is missing or the host reports an error; an artboard built with a null
// document is never live.
HostDocumentRef hostCurrentDocument() {
    HostDocumentRef document = nullptr;
    if (!acquireDocumentSuite() || sAIDocument->getDocument(&document) != kHostNoErr)
        return nullptr;
    return document;
}

} // namespace

// Binds the artboard to the document that is current now, not to whichever is current when it is
// used.
Artboard::Artboard(int32_t index) : Artboard(index, hostCurrentDocument()) {}

Artboard::Artboard(int32_t index, HostDocumentRef document) : index_(index), document_(document) {
    acquireSuite(sAIArtboard);
    acquireSuite(sAIUnicodeString);
}

Artboard::~Artboard() = default;

// The caller owns the new object.
Artboard* Artboard::clone() const {
    return new Artboard(index_, document_);
}

bool Artboard::isLive() const {
    // The artboard suite always answers for the current document, so another document's index would name a stranger.
    return valid_ && sAIArtboard && document_ && hostCurrentDocument() == document_;
}

int32_t Artboard::index() const {
    return index_;
}

std::unique_ptr<ai::ArtboardProperties> Artboard::properties() const {
    if (!isLive())
        return nullptr;
    ai::ArtboardProperties local;
    if (!local.ref())
        return nullptr;
    {
        // The inner block ends the list's life before the result is copied to the heap.
        ai::ArtboardList list;
        if (!list.ref() || sAIArtboard->getArtboardProperties(list.ref(), index_, local.ref()) != kHostNoErr)
            return nullptr;
    }
    auto copy = std::make_unique<ai::ArtboardProperties>(local);
    // A copy without a host reference is dropped, so callers need to test only the pointer.
    return copy->ref() ? std::move(copy) : nullptr;
}

bool Artboard::dispose() {
    if (!isLive())
        return false;
    ai::ArtboardList list;
    if (!list.ref() || sAIArtboard->deleteArtboard(list.ref(), index_) != kHostNoErr)
        return false;
    // Cleared only after the host has deleted the artboard; a refused deletion leaves this object
    // usable.
    valid_ = false;
    return true;
}

// Compares stored identity without asking the host, so it also works while another document is
// current.
bool Artboard::equals(const Artboard* other) const {
    return valid_ && other && other->valid_ && other->index() == index_ && other->document_ == document_;
}

// If the artboard cannot be read, the zeroed rectangle is what gets scaled and returned.
ArtboardRect Artboard::bounds() const {
    HostRealRect host{};
    if (const auto props = properties())
        sAIArtboard->getArtboardPosition(props->ref(), &host);
    return ArtboardRect(scaledByDocument(host));
}

void Artboard::setBounds(const ArtboardRect& rect) {
    const auto props = properties();
    if (!props)
        return;
    const double scale = documentScale();
    // Undoes the scaling done by bounds: with scale 10, a width of 500 is passed on as 50.
    const ArtboardRect unscaled(ArtboardPoint(rect.origin.x / scale, rect.origin.y / scale),
                                Size(rect.size.width / scale, rect.size.height / scale));
    HostRealRect host{};
    unscaled.toHostRealRect(host);
    sAIArtboard->setArtboardPosition(props->ref(), &host);
}

ArtboardPoint Artboard::rulerOrigin() const {
    HostRealPoint host{};
    if (const auto props = properties())
        sAIArtboard->getArtboardRulerOrigin(props->ref(), &host);
    const double scale = documentScale();
    return ArtboardPoint(host.h * scale, host.v * scale);
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin) {
    const auto props = properties();
    if (!props)
        return;
    const double scale = documentScale();
    const HostRealPoint host{static_cast<float>(origin.x / scale), static_cast<float>(origin.y / scale)};
    sAIArtboard->setArtboardRulerOrigin(props->ref(), &host);
}

std::string Artboard::name() const {
    if (!sAIUnicodeString)
        return std::string();
    const auto props = properties();
    HostUnicodeStringRef text = nullptr;
    if (!props || sAIArtboard->getArtboardName(props->ref(), &text) != kHostNoErr || !text)
        return std::string();
    return __takeHostText(text);
}

void Artboard::setName(const std::string& name) {
    const auto props = properties();
    if (!props)
        return;
    // An ai::Error from this conversion passes to the caller, before the host is asked to change
    // the name.
    const ai::UnicodeString text = utf8ToUnicodeString(name);
    sAIArtboard->setArtboardName(props->ref(), text.ref());
}

bool Artboard::isCurrent() const {
    if (!isLive())
        return false;
    ai::ArtboardList list;
    if (!list.ref())
        return false;
    int32_t active = -1;
    return sAIArtboard->getActiveArtboardIndex(list.ref(), &active) == kHostNoErr && active == index_;
}

} // namespace vkc::aip
