#include "vkcaipTextArt.h"

#include "vkcaipArt.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

TextArt::TextArt(Art* art, bool owned) : owned_(owned) {
    acquireSuite(sAITextFrame, "AI Text Frame Suite", 3);
    art_ = art;
}

TextArt::~TextArt() {
    if (owned_)
        delete art_;
    art_ = nullptr;
}

TextRange* TextArt::textRange() const {
    return nullptr;
}

} // namespace vkc::aip
