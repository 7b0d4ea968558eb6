/*
 * Pairs an art pointer with an ownership flag, deletes the art only when owned, and gets the
 * frame's text range through the installed text bridge.
 */
#include "vkcaipTextArt.h"

#include "vkcaipArt.h"
#include "vkcaipTextSuites.h"
#include "vkcaip__TextBridge.h"

namespace vkc::aip {

TextArt::TextArt(Art* art, bool owned) : owned_(owned) {
    acquireTextSuites(TextExtraSuite::textFrame);
    art_ = art;
}

TextArt::~TextArt() {
    if (owned_)
        delete art_;
    art_ = nullptr;
}

TextRange* TextArt::textRange() const {
    const __TextBridge* bridge = __textBridge();
    return art_ && bridge ? bridge->frameRange(*this) : nullptr;
}

} // namespace vkc::aip
