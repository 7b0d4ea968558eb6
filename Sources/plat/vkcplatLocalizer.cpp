/*
 * Keeps texts in a two-level table, first by key and then by locale, and looks them up with a
 * fallback to the default locale. The inner maps are created on the first addText for a key and
 * are owned by the table until the destructor deletes them. The fallback locale is read at lookup
 * time, so changing it affects texts already added.
 */
#include "vkcplatLocalizer.h"

namespace vkc::plat {

Localizer::Localizer(Locale defaultLocale)
    : _table(new vkc::utils::Map<std::string, Texts*>()), _defaultLocale(defaultLocale) {}

Localizer::~Localizer() {
    for (auto& entry : *_table)
        delete entry.second;
    delete _table;
}

Locale Localizer::defaultLocale() const {
    return _defaultLocale;
}

void Localizer::setDefaultLocale(Locale locale) {
    _defaultLocale = locale;
}

void Localizer::addText(const std::string& key, Locale locale, const std::string& text) {
    Texts* texts = nullptr;
    if (!_table->get(key, texts)) {
        texts = new Texts();
        _table->add(key, texts);
    }
    if (texts->contains(locale))
        removeText(key, locale);
    texts->add(locale, text);
}

// Only empties the inner map's entry, so a pointer obtained from textsForKey stays valid.
void Localizer::removeText(const std::string& key, Locale locale) {
    Texts* texts = nullptr;
    if (_table->get(key, texts))
        texts->remove(locale);
}

const Localizer::Texts* Localizer::textsForKey(const std::string& key) const {
    Texts* texts = nullptr;
    return _table->get(key, texts) ? texts : nullptr;
}

std::string Localizer::text(const std::string& key, Locale locale) const {
    const Texts* texts = textsForKey(key);
    if (!texts)
        return {};
    std::string found;
    if (texts->get(locale, found) || texts->get(_defaultLocale, found))
        return found;
    return {};
}

} // namespace vkc::plat
