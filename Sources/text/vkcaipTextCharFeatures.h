// The shared wrapper of one set of character attributes of the host's text engine. Each attribute's getter returns
// whether it is assigned and fills `out` converted to its public type; setters convert back and write, or write
// nothing where the value has no engine counterpart; clearers unassign.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"
#include "vkccoreAngle.h"
#include "vkccoreArtColor.h"
#include "vkccoreFont.h"
#include "vkccoreStrokeStyle.h"
#include "vkccoreTextCodes.h"
#include "vkccore__TextCharAttributes.h"

#include <cstdint>
#include <vector>

namespace vkc::aip {

class TextCharFeatures : public __TextShared<TextCharFeatures, ATE::ICharFeatures, ATE::_CharFeatures,
                                             &__PluginGlobals::textCharFeaturesTable, TextExtraSuite::atePaint> {
public:
    // An independent copy of the set with one reference for the caller; null when the engine gives none.
    TextCharFeatures* clone() const;

    VKC_TEXT_CHAR_FEATURES(VKC_TEXT_CHAR_DECLARE_GETTER)
    VKC_TEXT_CHAR_FEATURES_HEAD(VKC_TEXT_CHAR_DECLARE_SETTER)
    VKC_TEXT_CHAR_PAINT_SETTERS(VKC_TEXT_CHAR_DECLARE_SETTER)
    VKC_TEXT_CHAR_FEATURES_TAIL(VKC_TEXT_CHAR_DECLARE_SETTER)
    VKC_TEXT_CHAR_FEATURES_HEAD(VKC_TEXT_CHAR_DECLARE_CLEARER)
    VKC_TEXT_CHAR_PAINT_CLEARERS(VKC_TEXT_CHAR_DECLARE_CLEARER)
    VKC_TEXT_CHAR_FEATURES_TAIL(VKC_TEXT_CHAR_DECLARE_CLEARER)

private:
    friend __TextShared;

    explicit TextCharFeatures(ATE::_CharFeatures* const* ref) : __TextShared(ref) {}
    ~TextCharFeatures() = default;
};

} // namespace vkc::aip
