// "AI Font Suite" 5: the host's fonts by index, their typefaces and styles, names, information records, the default
// font and the text engine's references.
#include <algorithm>

#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kFont = "AI Font Suite";
constexpr int32_t kFontVersion = 5;

// Compares each font's key with the handle's id in turn. A null key matches nothing, whatever the
// records hold. The result points into s.app.fonts itself, so it holds only while that list is
// left unchanged.
__HostFont* findFont(__HostState& s, HostFontKey key) {
    auto it = std::find_if(s.app.fonts.begin(), s.app.fonts.end(),
                           [&](const __HostFont& f) { return key && f.key == handleId(key); });
    return it == s.app.fonts.end() ? nullptr : &*it;
}

// Works as findFont does, over the typefaces: null or unknown gives nullptr, which the entries
// turn into kHostDeadHandleErr.
const __HostTypeface* findTypeface(__HostState& s, HostTypefaceKey typeface) {
    auto it = std::find_if(s.app.typefaces.begin(), s.app.typefaces.end(),
                           [&](const __HostTypeface& t) { return typeface && t.key == handleId(typeface); });
    return it == s.app.typefaces.end() ? nullptr : &*it;
}

// The typeface's fonts in the order added: its styles.
std::vector<const __HostFont*> stylesOf(__HostState& s, uint64_t typeface) {
    // These are pointers into s.app.fonts, not copies, so fontTypefaceAndStyle can look a font up
    // here by its address.
    std::vector<const __HostFont*> styles;
    for (const __HostFont& f : s.app.fonts)
        if (f.typeface == typeface)
            styles.push_back(&f);
    return styles;
}

HostErr countFonts(int32_t* count) {
    return runEntry(kFont, kFontVersion, 0, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(s.app.fonts.size());
        return kHostNoErr;
    });
}

HostErr indexedFont(int32_t index, HostFontKey* key) {
    return runEntry(kFont, kFontVersion, 1, [&](__HostState& s) -> HostErr {
        if (!key)
            return kHostBadParameterErr;
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // one. This check also comes before the failing index below, so a failing index outside
        // the list has no effect.
        if (index < 0 || size_t(index) >= s.app.fonts.size())
            return kHostOutOfRangeErr;
        // One chosen index can be made to fail in either of two ways: with an error that leaves
        // *key as it was, or with success and a null key. Callers walking the fonts have to cope
        // with both.
        if (index == s.app.failingFontIndex) {
            if (!s.app.failingFontGivesNullKey)
                return kHostBadParameterErr;
            *key = nullptr;
            return kHostNoErr;
        }
        *key = handleRef<HostFontKey>(s.app.fonts[size_t(index)].key);
        return kHostNoErr;
    });
}

HostErr typefaceStyleCount(HostTypefaceKey typeface, int32_t* count) {
    return runEntry(kFont, kFontVersion, 4, {typeface}, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        // An unknown typeface is an error here, not a count of 0; a known typeface without fonts
        // does count 0.
        if (!findTypeface(s, typeface))
            return kHostDeadHandleErr;
        *count = int32_t(stylesOf(s, handleId(typeface)).size());
        return kHostNoErr;
    });
}

HostErr typefaceStyle(HostTypefaceKey typeface, int32_t index, HostFontKey* key) {
    return runEntry(kFont, kFontVersion, 5, {typeface, index}, [&](__HostState& s) -> HostErr {
        if (!key)
            return kHostBadParameterErr;
        if (!findTypeface(s, typeface))
            return kHostDeadHandleErr;
        // The index counts within this typeface only. With fonts added in the order A1, B1, A2,
        // index 1 of typeface A is A2, though A2 stands at index 2 of the whole list.
        std::vector<const __HostFont*> styles = stylesOf(s, handleId(typeface));
        if (index < 0 || size_t(index) >= styles.size())
            return kHostOutOfRangeErr;
        *key = handleRef<HostFontKey>(styles[size_t(index)]->key);
        return kHostNoErr;
    });
}

HostErr fontTypefaceAndStyle(HostFontKey key, HostTypefaceKey* typeface, int16_t* style) {
    return runEntry(kFont, kFontVersion, 6, {key}, [&](__HostState& s) -> HostErr {
        // Both results are required; neither is written unless the call succeeds.
        if (!typeface || !style)
            return kHostBadParameterErr;
        const __HostFont* font = findFont(s, key);
        if (!font)
            return kHostDeadHandleErr;
        // The style number is the font's position among its typeface's fonts, the same numbering
        // typefaceStyle takes, so the two calls undo each other. The search compares addresses and
        // finds the font, since both pointers lead into s.app.fonts and the font has this
        // typeface.
        std::vector<const __HostFont*> styles = stylesOf(s, font->typeface);
        *typeface = handleRef<HostTypefaceKey>(font->typeface);
        *style = int16_t(std::find(styles.begin(), styles.end(), font) - styles.begin());
        return kHostNoErr;
    });
}

HostErr fontInfo(HostFontKey key, HostFontInfo* info) {
    return runEntry(kFont, kFontVersion, 13, {key}, [&](__HostState& s) -> HostErr {
        if (!info)
            return kHostBadParameterErr;
        const __HostFont* font = findFont(s, key);
        if (!font)
            return kHostDeadHandleErr;
        *info = font->info;
        return kHostNoErr;
    });
}

HostErr systemFont(int32_t selector, HostFontKey* key) {
    return runEntry(kFont, kFontVersion, 17, {selector}, [&](__HostState& s) -> HostErr {
        // Only the default font selector is known; another one is refused just as a null key is.
        if (!key || selector != HOST_DEFAULT_FONT_SELECTOR)
            return kHostBadParameterErr;
        if (s.app.fonts.empty())
            return kHostOutOfRangeErr;
        // A default font that is unset or names no font in the list gives way to the first font.
        // The empty check above is what makes front() valid.
        const __HostFont* font = findFont(s, handleRef<HostFontKey>(s.app.defaultFont));
        *key = handleRef<HostFontKey>(font ? font->key : s.app.fonts.front().key);
        return kHostNoErr;
    });
}

HostErr typefaceName(HostTypefaceKey typeface, char* buffer, int32_t room) {
    return runEntry(kFont, kFontVersion, 23, {typeface, room}, [&](__HostState& s) -> HostErr {
        if (!buffer || room < 0)
            return kHostBadParameterErr;
        const __HostTypeface* found = findTypeface(s, typeface);
        if (!found)
            return kHostDeadHandleErr;
        // No terminator is written and the rest of the buffer stays as it was: "Example" with room
        // 4 leaves "Exam". A room of 0 copies nothing and still succeeds.
        std::copy_n(found->name.data(), std::min(found->name.size(), size_t(room)), buffer);
        return kHostNoErr;
    });
}

HostErr fontTextFont(HostFontKey key, HostTextFontRef* textFont) {
    return runEntry(kFont, kFontVersion, 26, {key}, [&](__HostState& s) -> HostErr {
        if (!textFont)
            return kHostBadParameterErr;
        const __HostFont* font = findFont(s, key);
        if (!font)
            return kHostDeadHandleErr;
        // The engine's font belongs to the host font: handed out uncounted.
        *textFont = handleRef<HostTextFontRef>(s.text.fontObject(font->textFont));
        return kHostNoErr;
    });
}

// Goes the other way from fontTextFont, by searching the fonts for the one whose textFont is this
// id. A null reference matches none and so answers kHostDeadHandleErr; if several fonts shared an
// id, the first would be given.
HostErr textFontFont(HostTextFontRef textFont, HostFontKey* key) {
    return runEntry(kFont, kFontVersion, 27, {textFont}, [&](__HostState& s) -> HostErr {
        if (!key)
            return kHostBadParameterErr;
        auto it = std::find_if(s.app.fonts.begin(), s.app.fonts.end(),
                               [&](const __HostFont& f) { return textFont && f.textFont == handleId(textFont); });
        if (it == s.app.fonts.end())
            return kHostDeadHandleErr;
        *key = handleRef<HostFontKey>(it->key);
        return kHostNoErr;
    });
}

// Entries 47 to 49: at most `room` units of one of the font's names, no terminator.
template <class Name> HostErr writeFontName(int entry, HostFontKey key, char16_t* buffer, int32_t room, Name&& nameOf) {
    // The three name entries differ only in their number and in `nameOf`, so their checks and
    // cutting are alike: buffer and room first, then the font.
    return runEntry(kFont, kFontVersion, entry, {key, room}, [&](__HostState& s) -> HostErr {
        if (!buffer || room < 0)
            return kHostBadParameterErr;
        const __HostFont* font = findFont(s, key);
        if (!font)
            return kHostDeadHandleErr;
        // Held by value, since `nameOf` may return a temporary that has to outlive the copy below.
        const std::u16string name = nameOf(*font);
        std::copy_n(name.data(), std::min(name.size(), size_t(room)), buffer);
        return kHostNoErr;
    });
}

HostErr getFullFontName(HostFontKey key, char16_t* buffer, int32_t room) {
    return writeFontName(47, key, buffer, room, [](const __HostFont& f) { return f.name; });
}

HostErr getFamilyName(HostFontKey key, char16_t* buffer, int32_t room) {
    // Family and style names are converted by hostUtf16 on each call, whereas the full name above
    // is used as stored. Room therefore counts UTF-16 units after conversion.
    return writeFontName(48, key, buffer, room, [](const __HostFont& f) { return hostUtf16(f.family); });
}

HostErr getStyleName(HostFontKey key, char16_t* buffer, int32_t room) {
    return writeFontName(49, key, buffer, room, [](const __HostFont& f) { return hostUtf16(f.style); });
}

} // namespace

void installFontSuite(Host& host) {
    // The braces initialize the whole table, so an entry not assigned below does not hold an
    // indeterminate pointer.
    HostAIFontSuite suite{};
    suite.count = &countFonts;
    suite.indexedFont = &indexedFont;
    suite.typefaceStyleCount = &typefaceStyleCount;
    suite.typefaceStyle = &typefaceStyle;
    suite.fontTypefaceAndStyle = &fontTypefaceAndStyle;
    suite.fontInfo = &fontInfo;
    suite.systemFont = &systemFont;
    suite.typefaceName = &typefaceName;
    suite.fontTextFont = &fontTextFont;
    suite.textFontFont = &textFontFont;
    suite.getFullFontName = &getFullFontName;
    suite.getFamilyName = &getFamilyName;
    suite.getStyleName = &getStyleName;
    // Registered under the same name and version that each entry passes to runEntry; the two have
    // to stay in step.
    host.installSuite(kFont, kFontVersion, suite);
}

} // namespace hostsim
