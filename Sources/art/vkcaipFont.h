// The shared wrapper of one host font key: at most one per key, counted, found through the host-layer globals
// record's font table.
#pragma once

#include "HostFontSuite.h"
#include "vkcaip__Shared.h"

#include <string>

namespace vkc::aip {

class Font : public __Shared {
public:
    // Count 0; enters the font table when the host-layer globals record exists.
    explicit Font(HostFontKey key);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The key's wrapper with one reference for the caller; null for a null key or without the globals record.
    static Font* fromKey(HostFontKey key);
    // The wrapper of the font a text-engine reference names, as fromKey gives it; null for a null reference or when
    // the host knows no font for it.
    static Font* fromTextFont(HostTextFontRef textFont);
    // The host's default font, as fromKey gives it; null when the host names none.
    static Font* defaultFont();

    HostFontKey key() const { return key_; }
    // The key, under which the wrapper stands in the font table.
    HostFontKey handle() const { return key_; }
    // The host's full name of the font, in UTF-8; empty when the host cannot say.
    std::string name() const;
    // The family and style names, read as the full name is.
    std::string familyName() const;
    std::string styleName() const;
    // The text engine's reference for this font; null when the host gives none.
    HostTextFontRef textFontRef() const;
    // Fills `record` from the host; false (the record untouched) when the host cannot say.
    bool info(HostFontInfo& record) const;
    // One reference less; the last one takes the wrapper out of the table and deletes it.
    void release();

private:
    ~Font() = default;

    HostFontKey key_;
};

// Releases the wrapper `font` holds, if any, and clears the variable.
void releaseFontRef(Font*& font);

// The host font key a wrapper holds; null for no wrapper.
inline HostFontKey heldHandle(const Font* font) {
    return font ? font->key() : nullptr;
}

} // namespace vkc::aip
