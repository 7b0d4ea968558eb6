/*
 * Forwards the calls of the public character-attribute handle to the wrapper it shares. One macro,
 * run over the attribute list, writes the getter, setter and clearer of nearly every attribute,
 * and each goes to the wrapper's method of the same name. Language alone is handled by hand,
 * through a value object from ateObject() and the language tables. Every path tests for a null
 * handle before it touches the engine side.
 */
#include "vkccoreTextCharFeatures.h"

#include "vkcaipTextCharFeatures.h"
#include "vkccoreTextLanguages.h"
#include "vkccore__TextHandleImpl.h"

#include <memory>

namespace vkc::core {

template class __TextHandle<TextCharFeatures, vkc::aip::TextCharFeatures, ATE::ICharFeatures>;

TextCharFeatures wrapTextCharFeatures(const vkc::aip::TextCharFeatures& impl) {
    return TextCharFeatures(impl);
}

TextCharFeatures* TextCharFeatures::clone() const {
    // The test comes first because the copy is made through the wrapper; a null handle has none
    // and gives null.
    return wrapper() ? __newTextHandle<TextCharFeatures>(wrapper()->clone(), &wrapTextCharFeatures) : nullptr;
}

// Each row of the list becomes three methods; the three entry columns are not used in this
// expansion. On a null handle the getter returns false and leaves `out` as it was, so a caller
// must check the result before reading it.
#define VKC_TEXT_CHAR_FORWARD(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                               \
    bool TextCharFeatures::name(Type& out) const {                                                                     \
        return wrapper() ? wrapper()->name(out) : false;                                                               \
    }                                                                                                                  \
    void TextCharFeatures::set##Name(__TextFeatureIn<Type> value) {                                                    \
        if (wrapper())                                                                                                 \
            wrapper()->set##Name(value);                                                                               \
    }                                                                                                                  \
    void TextCharFeatures::clear##Name() {                                                                             \
        if (wrapper())                                                                                                 \
            wrapper()->clear##Name();                                                                                  \
    }
VKC_TEXT_CHAR_FEATURES(VKC_TEXT_CHAR_FORWARD)
#undef VKC_TEXT_CHAR_FORWARD

// The language goes through the value object itself, on a copy of the wrapper's.
bool TextCharFeatures::language(TextLanguage& out) const {
    const std::unique_ptr<ATE::ICharFeatures> features(ateObject());
    if (!features)
        return false;
    // The flag decides, not the number: engine number 0 is a real language, English, so it cannot
    // stand for "unassigned".
    bool assigned = false;
    const int32_t engine = features->getLanguage(&assigned);
    if (!assigned)
        return false;
    // A number without language reads as 0, as every code outside its mapping does, never as a stale value.
    out = TextLanguage(textLanguageFromHost(engine));
    return true;
}

void TextCharFeatures::setLanguage(TextLanguage value) {
    const std::unique_ptr<ATE::ICharFeatures> features(ateObject());
    int32_t engine = 0;
    // The conversion result must be tested. `engine` starts at 0, which is English, so writing it
    // unchecked would turn an unknown code such as 310 into English instead of leaving the
    // attribute alone.
    if (features && textLanguageToHost(value, engine))
        features->setLanguage(engine);
}

void TextCharFeatures::clearLanguage() {
    if (const std::unique_ptr<ATE::ICharFeatures> features{ateObject()})
        features->clearLanguage();
}

} // namespace vkc::core
