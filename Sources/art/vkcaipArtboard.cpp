#include "vkcaipArtboard.h"

#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"
#include "vkcplatStringUtils.h"

namespace vkc::aip {

Artboard::Artboard(int32_t index) : index_(index) {
    acquireSuite(sAIArtboard, "AI Artboard Suite", 2);
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
}

Artboard::~Artboard() = default;

Artboard* Artboard::clone() const {
    return new Artboard(index_);
}

int32_t Artboard::index() const {
    return index_;
}

std::unique_ptr<ai::ArtboardProperties> Artboard::properties() const {
    ai::ArtboardProperties local;
    if (valid_ && sAIArtboard && local.ref()) {
        ai::ArtboardList list;
        if (list.ref())
            sAIArtboard->getArtboardProperties(list.ref(), index_, local.ref());
    }
    return std::make_unique<ai::ArtboardProperties>(local);
}

bool Artboard::equals(const Artboard* other) const {
    return valid_ && other && other->index() == index_;
}

ArtboardRect Artboard::bounds() const {
    if (!valid_ || !sAIArtboard)
        return ArtboardRect();
    HostRealRect host{};
    {
        const auto props = properties();
        sAIArtboard->getArtboardPosition(props->ref(), &host);
    }
    return ArtboardRect(scaledByDocument(host));
}

ArtboardPoint Artboard::rulerOrigin() const {
    if (!valid_ || !sAIArtboard)
        return ArtboardPoint();
    HostRealPoint host{};
    {
        const auto props = properties();
        sAIArtboard->getArtboardRulerOrigin(props->ref(), &host);
    }
    const double scale = documentScale();
    return ArtboardPoint(host.h * scale, host.v * scale);
}

std::string Artboard::name() const {
    if (!valid_ || !sAIArtboard || !sAIUnicodeString)
        return std::string();
    HostUnicodeStringRef text = nullptr;
    const auto props = properties();
    if (sAIArtboard->getArtboardName(props->ref(), &text) != kHostNoErr || !text)
        return std::string();
    const char16_t* units = nullptr;
    const int32_t length = sAIUnicodeString->getUTF16Buffer(text, &units);
    std::wstring wide;
    for (int32_t i = 0; units && i < length; ++i)
        wide.push_back(wchar_t(units[i]));
    sAIUnicodeString->dispose(text);
    return plat::wstringToUTF8(wide);
}

bool Artboard::isCurrent() const {
    if (!valid_ || !sAIArtboard)
        return false;
    ai::ArtboardList list;
    if (!list.ref())
        return false;
    int32_t active = -1;
    return sAIArtboard->getActiveArtboardIndex(list.ref(), &active) == kHostNoErr && active == index_;
}

} // namespace vkc::aip
