// The shared wrapper of one set of paragraph attributes of the host's text engine: the getters, setters and
// clearers of the public class one to one, codes mapped on the way.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"
#include "vkccoreTextParaFeatures.h"

namespace vkc::aip {

class TextCharFeatures;
class TextTabStopSet;

// How the wrapper passes values: an object attribute as a wrapper pointer (out: holding one reference for the
// caller), everything else as the public class does.
#define VKC_AIP_PARA_OUT_Bool(Type) Type&
#define VKC_AIP_PARA_OUT_Int(Type) Type&
#define VKC_AIP_PARA_OUT_Real(Type) Type&
#define VKC_AIP_PARA_OUT_Justification(Type) Type&
#define VKC_AIP_PARA_OUT_Composer(Type) Type&
#define VKC_AIP_PARA_OUT_Object(Type) Type*&
#define VKC_AIP_PARA_IN_Bool(Type) Type
#define VKC_AIP_PARA_IN_Int(Type) Type
#define VKC_AIP_PARA_IN_Real(Type) Type
#define VKC_AIP_PARA_IN_Justification(Type) Type
#define VKC_AIP_PARA_IN_Composer(Type) Type
#define VKC_AIP_PARA_IN_Object(Type) const Type*

class TextParaFeatures : public __TextShared<TextParaFeatures, ATE::IParaFeatures, ATE::_ParaFeatures,
                                             &__PluginGlobals::textParaFeaturesTable> {
public:
    using ParagraphJustification = vkc::core::ParagraphJustification;
    using LeadingType = vkc::core::LeadingType;
    using ComposerEngine = vkc::core::ComposerEngine;

    // A wrapper of an independent copy with one reference for the caller; null when the engine gives none.
    TextParaFeatures* clone() const;

#define VKC_AIP_PARA_DECLARE(getter, Name, Type, Family)                                                               \
    bool getter(VKC_AIP_PARA_OUT_##Family(Type) out) const;                                                            \
    void set##Name(VKC_AIP_PARA_IN_##Family(Type) value);
    VKC_TEXT_PARA_ATTRIBUTES(VKC_AIP_PARA_DECLARE)
#undef VKC_AIP_PARA_DECLARE

#define VKC_AIP_PARA_DECLARE_CLEARER(Name) void clear##Name();
    VKC_TEXT_PARA_CLEARERS(VKC_AIP_PARA_DECLARE_CLEARER)
#undef VKC_AIP_PARA_DECLARE_CLEARER

private:
    friend __TextShared;

    explicit TextParaFeatures(ATE::_ParaFeatures* const* ref) : __TextShared(ref) {}
    ~TextParaFeatures() = default;
};

} // namespace vkc::aip
