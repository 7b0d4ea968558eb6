/*
 * Holds an art record for the text classes and acquires the text frame suite; the flag given at
 * construction decides whether the destructor deletes the record.
 */
#include "vkccoreTextArt.h"

#include "vkcaipSuites.h"
#include "vkccore__IntArtData.h"

namespace vkc::core {

TextArt::TextArt(__IntArtData* held, bool owned) : held_(held), owned_(owned) {
    aip::acquireSuite(aip::sAITextFrame);
}

TextArt::~TextArt() {
    if (owned_)
        delete held_;
    held_ = nullptr;
}

} // namespace vkc::core
