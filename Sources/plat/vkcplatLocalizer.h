// Interface texts by key and locale, with a fallback to one default locale.
#pragma once

#include "vkcutilsMap.h"

#include <cstdint>
#include <string>

namespace vkc::plat {

// The framework's interface-language codes: every multiple of 10 from 100 to 480; 210 is the default (English).
enum Locale : int32_t {};

constexpr Locale kDefaultLocale = static_cast<Locale>(210);

class Localizer {
public:
    using Texts = vkc::utils::Map<Locale, std::string>;

    explicit Localizer(Locale defaultLocale);
    virtual ~Localizer();

    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    virtual Locale defaultLocale() const;
    virtual void setDefaultLocale(Locale locale);
    // Replaces a text already held for the key and locale.
    virtual void addText(const std::string& key, Locale locale, const std::string& text);
    // The key's (possibly empty) map of texts stays.
    virtual void removeText(const std::string& key, Locale locale);
    // The key's texts, owned by the localizer; null for a key that never had one.
    virtual const Texts* textsForKey(const std::string& key) const;
    // The locale's text, else the default locale's, else "".
    virtual std::string text(const std::string& key, Locale locale) const;

private:
    vkc::utils::Map<std::string, Texts*>* _table;
    Locale _defaultLocale;
};

} // namespace vkc::plat
