/*
 * Gives access to the font and the size of a held font value, each with its own getter and setter,
 * so changing both takes two separate calls.
 */
#include "vkccoreFontPref.h"

#include "vkcaipPersistentFont.h"

namespace vkc::core {

FontPref::FontPref() = default;

FontPref::FontPref(const FontPref& other) : PrefData(other) {}

PrefData* FontPref::clone() const {
    return new FontPref(*this);
}

FontPref& FontPref::operator=(const FontPref& other) {
    PrefData::operator=(other);
    return *this;
}

std::unique_ptr<Font> FontPref::font() const {
    const auto* v = __heldAs<aip::PersistentFont>(*this);
    // Folds a missing font value and a value without a font into one null, so wrapFont() is never
    // called with null.
    aip::Font* held = v ? v->font() : nullptr;
    return held ? std::make_unique<Font>(wrapFont(held)) : nullptr;
}

bool FontPref::setFont(const Font& font) {
    auto* v = __heldAs<aip::PersistentFont>(*this);
    return v && v->setFont(directImpl(font));
}

double FontPref::size() const {
    const auto* v = __heldAs<aip::PersistentFont>(*this);
    return v ? v->size() : 0.0;
}

bool FontPref::setSize(double size) {
    auto* v = __heldAs<aip::PersistentFont>(*this);
    return v && v->setSize(size);
}

} // namespace vkc::core
