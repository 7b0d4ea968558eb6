/*
 * Defines the attribute getters, setters and clearers by expanding the header's two lists, so a
 * row added there gains its definitions here and needs matching methods in the wrapper. A row's
 * family picks the macro bodies by token pasting: plain values and codes go straight to the
 * wrapper's method of the same name, while object attributes are converted between handles and
 * wrappers. Calls on a null handle end here: getters return false, setters and clearers do
 * nothing.
 */
#include "vkccoreTextParaFeatures.h"

#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextParaFeatures.h"
#include "vkcaipTextTabStopSet.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextTabStopSet.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextParaFeatures, vkc::aip::TextParaFeatures, ATE::IParaFeatures>;

TextParaFeatures wrapTextParaFeatures(const vkc::aip::TextParaFeatures& impl) {
    return TextParaFeatures(impl);
}

TextParaFeatures* TextParaFeatures::clone() const {
    return wrapper() ? __newTextHandle<TextParaFeatures>(wrapper()->clone(), &wrapTextParaFeatures) : nullptr;
}

// Holds the whole return statement with its semicolon, since VKC_TEXT_PARA_DEFINE pastes it in as
// a function body. The wrapper may write to `out` even when it returns false, so callers must go
// by the result and not by a changed `out`.
#define VKC_TEXT_PARA_GET_VALUE(getter) return wrapper() ? wrapper()->getter(out) : false;
// Type is unused here but must be accepted, because VKC_TEXT_PARA_DEFINE passes the same two
// arguments to the getter macro of whichever family it picks.
#define VKC_TEXT_PARA_GET_Bool(getter, Type) VKC_TEXT_PARA_GET_VALUE(getter)
#define VKC_TEXT_PARA_GET_Int(getter, Type) VKC_TEXT_PARA_GET_VALUE(getter)
#define VKC_TEXT_PARA_GET_Real(getter, Type) VKC_TEXT_PARA_GET_VALUE(getter)
#define VKC_TEXT_PARA_GET_Justification(getter, Type) VKC_TEXT_PARA_GET_VALUE(getter)
#define VKC_TEXT_PARA_GET_Composer(getter, Type) VKC_TEXT_PARA_GET_VALUE(getter)
// `out` comes to share the object's wrapper through a temporary handle; the wrapper's reference for this call goes.
#define VKC_TEXT_PARA_GET_Object(getter, Type)                                                                         \
    if (!wrapper())                                                                                                    \
        return false;                                                                                                  \
    vkc::aip::Type* taken = nullptr;                                                                                   \
    if (!wrapper()->getter(taken))                                                                                     \
        return false;                                                                                                  \
    const __HeldWrapper<vkc::aip::Type> held(taken);                                                                   \
    out = wrap##Type(*taken);                                                                                          \
    return true;

// Relies on the enclosing function naming its parameter `value`, as VKC_TEXT_PARA_DEFINE does.
#define VKC_TEXT_PARA_SET_VALUE(Name)                                                                                  \
    if (wrapper())                                                                                                     \
        wrapper()->set##Name(value);
#define VKC_TEXT_PARA_SET_Bool(Name) VKC_TEXT_PARA_SET_VALUE(Name)
#define VKC_TEXT_PARA_SET_Int(Name) VKC_TEXT_PARA_SET_VALUE(Name)
#define VKC_TEXT_PARA_SET_Real(Name) VKC_TEXT_PARA_SET_VALUE(Name)
#define VKC_TEXT_PARA_SET_Justification(Name) VKC_TEXT_PARA_SET_VALUE(Name)
#define VKC_TEXT_PARA_SET_Composer(Name) VKC_TEXT_PARA_SET_VALUE(Name)
// A null object is dropped, not treated as a clear: setTabStops() with a null TextTabStopSet keeps
// the present stops, and clearTabStops() is what unassigns them.
#define VKC_TEXT_PARA_SET_Object(Name)                                                                                 \
    if (wrapper() && !value.isNull())                                                                                  \
        wrapper()->set##Name(value.wrapper());

// The row X(spaceBefore, SpaceBefore, double, Real) yields spaceBefore(double& out), which returns
// the wrapper's spaceBefore(out), and setSpaceBefore(double value). The tabStops row takes the
// Object bodies instead, so the public class and the wrapper class must both be called
// TextTabStopSet and a function wrapTextTabStopSet must exist.
#define VKC_TEXT_PARA_DEFINE(getter, Name, Type, Family)                                                               \
    bool TextParaFeatures::getter(Type& out) const {                                                                   \
        VKC_TEXT_PARA_GET_##Family(getter, Type)                                                                       \
    }                                                                                                                  \
    void TextParaFeatures::set##Name(VKC_TEXT_PARA_PARAM_##Family(Type) value) {                                       \
        VKC_TEXT_PARA_SET_##Family(Name)                                                                               \
    }
// A new family needs its GET, SET and PARAM macros before this point, or its rows fail to compile
// here.
VKC_TEXT_PARA_ATTRIBUTES(VKC_TEXT_PARA_DEFINE)
#undef VKC_TEXT_PARA_DEFINE

#define VKC_TEXT_PARA_DEFINE_CLEARER(Name)                                                                             \
    void TextParaFeatures::clear##Name() {                                                                             \
        if (wrapper())                                                                                                 \
            wrapper()->clear##Name();                                                                                  \
    }
VKC_TEXT_PARA_CLEARERS(VKC_TEXT_PARA_DEFINE_CLEARER)
#undef VKC_TEXT_PARA_DEFINE_CLEARER

} // namespace vkc::core
