/*
 * Defines the paragraph attribute getters and setters from one list, where an entry gives a
 * getter, an engine name, a type and a family. The family is pasted into macro names to pick the
 * parameter types from the header and the bodies from the blocks here. Getters return whether the
 * engine has the attribute assigned and deliver the value through the out parameter; setters
 * convert the other way. Clearers come from a second list and pass straight to the engine.
 */
#include "vkcaipTextParaFeatures.h"

#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextTabStopSet.h"
#include "vkccoreCodeConversions.h"

namespace vkc::aip {

namespace {

// An object attribute's engine value as a wrapper with one reference for the caller; null when the engine holds
// none or there is no plug-in object to wrap it.
template <class Wrapper, class Value> Wrapper* wrapAttributeObject(const Value& value) {
    // Checked before a handle is taken, so an empty engine value never reaches the wrapper lookup.
    if (value.isNull())
        return nullptr;
    auto* ref = heldHandle(&value);
    return Wrapper::getOrCreate(&ref);
}

} // namespace

TextParaFeatures* TextParaFeatures::clone() const {
    return __wrapTextResult<TextParaFeatures>(object().clone());
}

// Plain values are written whatever the flag says; codes and objects only when assigned.
#define VKC_AIP_PARA_GET_PLAIN(Name)                                                                                   \
    bool assigned = false;                                                                                             \
    out = object().get##Name(&assigned);                                                                               \
    return assigned;
// The plain families ignore Type; they accept it so that the definition macro can use the same two
// arguments for every family.
#define VKC_AIP_PARA_GET_Bool(Name, Type) VKC_AIP_PARA_GET_PLAIN(Name)
#define VKC_AIP_PARA_GET_Int(Name, Type) VKC_AIP_PARA_GET_PLAIN(Name)
#define VKC_AIP_PARA_GET_Real(Name, Type) VKC_AIP_PARA_GET_PLAIN(Name)
// On false, out keeps the value the caller had. The engine's integer goes into a local first
// because it must pass through the mapping function before it becomes a Type.
#define VKC_AIP_PARA_GET_CODE(Name, Type, fromHost)                                                                    \
    bool assigned = false;                                                                                             \
    const int32_t value = object().get##Name(&assigned);                                                               \
    if (!assigned)                                                                                                     \
        return false;                                                                                                  \
    out = Type(vkc::core::fromHost(value));                                                                            \
    return true;
#define VKC_AIP_PARA_GET_Justification(Name, Type) VKC_AIP_PARA_GET_CODE(Name, Type, paraJustificationFromHost)
#define VKC_AIP_PARA_GET_Composer(Name, Type) VKC_AIP_PARA_GET_CODE(Name, Type, composerOrLeadingFromHost)
// False can mean two things here: the attribute is unassigned, or no wrapper came back. The
// wrapper goes through a local so that out is overwritten only on success, when the caller takes
// over its reference.
#define VKC_AIP_PARA_GET_Object(Name, Type)                                                                            \
    bool assigned = false;                                                                                             \
    const auto value = object().get##Name(&assigned);                                                                  \
    if (!assigned)                                                                                                     \
        return false;                                                                                                  \
    Type* taken = wrapAttributeObject<Type>(value);                                                                    \
    if (!taken)                                                                                                        \
        return false;                                                                                                  \
    out = taken;                                                                                                       \
    return true;

#define VKC_AIP_PARA_SET_Bool(Name) object().set##Name(value);
#define VKC_AIP_PARA_SET_Int(Name) object().set##Name(value);
// The value is narrowed to single precision, so a double such as 0.1 is passed on as about
// 0.100000001 and need not compare equal when read back.
#define VKC_AIP_PARA_SET_Real(Name) object().set##Name(float(value));
// The reverse of the mapping in this family's getter; the two must stay in step, or a value would
// read back as another.
#define VKC_AIP_PARA_SET_Justification(Name) object().set##Name(vkc::core::paraJustificationToHost(value));
#define VKC_AIP_PARA_SET_Composer(Name) object().set##Name(vkc::core::composerOrLeadingToHost(value));
// The engine takes a copy of the value object, released when the call ends.
#define VKC_AIP_PARA_SET_Object(Name)                                                                                  \
    if (value)                                                                                                         \
        object().set##Name(value->ateObject());

// The bodies above rely on the parameter names out and value, so these cannot be renamed here
// alone. An entry of family Real, for example, takes its parameter types from OUT_Real and IN_Real
// and its bodies from GET_Real and SET_Real; a new family needs all four macros.
#define VKC_AIP_PARA_DEFINE(getter, Name, Type, Family)                                                                \
    bool TextParaFeatures::getter(VKC_AIP_PARA_OUT_##Family(Type) out) const {                                         \
        VKC_AIP_PARA_GET_##Family(Name, Type)                                                                          \
    }                                                                                                                  \
    void TextParaFeatures::set##Name(VKC_AIP_PARA_IN_##Family(Type) value) {                                           \
        VKC_AIP_PARA_SET_##Family(Name)                                                                                \
    }
VKC_TEXT_PARA_ATTRIBUTES(VKC_AIP_PARA_DEFINE)
#undef VKC_AIP_PARA_DEFINE

#define VKC_AIP_PARA_DEFINE_CLEARER(Name)                                                                              \
    void TextParaFeatures::clear##Name() {                                                                             \
        object().clear##Name();                                                                                        \
    }
VKC_TEXT_PARA_CLEARERS(VKC_AIP_PARA_DEFINE_CLEARER)
#undef VKC_AIP_PARA_DEFINE_CLEARER

} // namespace vkc::aip
