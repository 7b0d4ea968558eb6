// The public handle of one set of character attributes: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle. Each attribute is assigned, with a value, or unassigned:
// a getter returns whether it is assigned and fills `out`, a setter assigns, a clearer unassigns.
//
// Getters of numbers and flags write the engine's value to `out` even when the attribute is unassigned; every other
// getter leaves `out` alone then. Codes the engine holds outside their mapping read as 0 (line cap and join as 100);
// codes outside the mapping write the engine's first value. Setters whose value has no engine counterpart (an empty
// font, a font without engine font, a colour the host cannot turn into a paint, a language without engine number)
// write nothing. A dash array keeps its first six values. A value the engine refuses (a font size the host cannot
// hold, a real that is no finite number) throws ATE::Exception with the engine's range error and assigns nothing.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtColor.h"
#include "vkccoreFont.h"
#include "vkccoreStrokeStyle.h"
#include "vkccoreTextCodes.h"
#include "vkccore__TextCharAttributes.h"
#include "vkccore__TextHandle.h"

#include <cstdint>
#include <vector>

namespace ATE {
class ICharFeatures;
}
namespace vkc::aip {
class TextCharFeatures;
}

namespace vkc::core {

class TextCharFeatures;

// Internal: a handle sharing `impl`.
TextCharFeatures wrapTextCharFeatures(const vkc::aip::TextCharFeatures& impl);

class TextCharFeatures : public __TextHandle<TextCharFeatures, vkc::aip::TextCharFeatures, ATE::ICharFeatures> {
public:
    // A null handle.
    TextCharFeatures() = default;
    // Shares the wrapper of impl's host object.
    explicit TextCharFeatures(const vkc::aip::TextCharFeatures& impl) : __TextHandle(impl) {}

    // A new handle on an independent copy of the set, which compares unequal to this one; null for a null handle or
    // when the engine gives no copy.
    virtual TextCharFeatures* clone() const;

    VKC_TEXT_CHAR_FEATURES(VKC_TEXT_CHAR_DECLARE_VIRTUAL_GETTER)
    virtual bool language(TextLanguage& out) const;

    VKC_TEXT_CHAR_FEATURES_HEAD(VKC_TEXT_CHAR_DECLARE_VIRTUAL_SETTER)
    VKC_TEXT_CHAR_PAINT_SETTERS(VKC_TEXT_CHAR_DECLARE_VIRTUAL_SETTER)
    VKC_TEXT_CHAR_FEATURES_TAIL(VKC_TEXT_CHAR_DECLARE_VIRTUAL_SETTER)
    virtual void setLanguage(TextLanguage value);

    VKC_TEXT_CHAR_FEATURES_HEAD(VKC_TEXT_CHAR_DECLARE_VIRTUAL_CLEARER)
    VKC_TEXT_CHAR_PAINT_CLEARERS(VKC_TEXT_CHAR_DECLARE_VIRTUAL_CLEARER)
    VKC_TEXT_CHAR_FEATURES_TAIL(VKC_TEXT_CHAR_DECLARE_VIRTUAL_CLEARER)
    virtual void clearLanguage();
};

extern template class __TextHandle<TextCharFeatures, vkc::aip::TextCharFeatures, ATE::ICharFeatures>;

} // namespace vkc::core
