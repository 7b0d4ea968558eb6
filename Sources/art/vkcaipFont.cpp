/*
 * Turns host font keys into shared, counted wrappers and reads names and records for them. The
 * factories first get a key from a text-engine reference or the default selector, then pass it to
 * the shared table, where requests for one key meet in one wrapper. Queries ask the host anew on
 * each call and answer empty, null or false when it cannot say.
 */
#include "vkcaipFont.h"

#include "vkcaipSuites.h"
#include "vkcaip__SharedTable.h"
#include "vkcplatStringUtils.h"

#include <vector>

namespace vkc::aip {

namespace {

using Table = __SharedTable<Font, HostFontKey, &__PluginGlobals::fontTable>;

constexpr int32_t kNameBufferUnits = 4096;

const HostAIFontSuite* fontSuite() {
    return acquireSuite(sAIFont);
}

// One of entries 47 to 49 for a key, in UTF-8; empty when the host cannot say.
std::string readName(HostErr (*HostAIFontSuite::*entry)(HostFontKey, char16_t*, int32_t), HostFontKey key) {
    const HostAIFontSuite* suite = fontSuite();
    if (!suite || !key)
        return std::string();
    // Zeroed and one unit larger than the room given, so the name always ends in a zero.
    std::vector<char16_t> buffer(kNameBufferUnits, u'\0');
    // The member pointer picks the suite entry, so the full, family and style names share one null
    // check, buffer and conversion.
    if ((suite->*entry)(key, buffer.data(), kNameBufferUnits - 1) != kHostNoErr)
        return std::string();
    std::wstring wide;
    for (const char16_t* p = buffer.data(); *p; ++p)
        wide.push_back(wchar_t(*p));
    return vkc::plat::wstringToUTF8(wide);
}

} // namespace

Font::Font(HostFontKey key) : key_(key) {
    Table::enter(this);
}

Font* Font::fromKey(HostFontKey key) {
    return Table::findOrCreate(key);
}

Font* Font::fromTextFont(HostTextFontRef textFont) {
    const HostAIFontSuite* suite = textFont ? fontSuite() : nullptr;
    HostFontKey key = nullptr;
    if (!suite || suite->textFontFont(textFont, &key) != kHostNoErr)
        return nullptr;
    return fromKey(key);
}

Font* Font::defaultFont() {
    const HostAIFontSuite* suite = fontSuite();
    HostFontKey key = nullptr;
    if (!suite || suite->systemFont(HOST_DEFAULT_FONT_SELECTOR, &key) != kHostNoErr)
        return nullptr;
    return fromKey(key);
}

std::string Font::name() const {
    return readName(&HostAIFontSuite::getFullFontName, key_);
}

std::string Font::familyName() const {
    return readName(&HostAIFontSuite::getFamilyName, key_);
}

std::string Font::styleName() const {
    return readName(&HostAIFontSuite::getStyleName, key_);
}

HostTextFontRef Font::textFontRef() const {
    const HostAIFontSuite* suite = fontSuite();
    HostTextFontRef textFont = nullptr;
    if (!suite || !key_ || suite->fontTextFont(key_, &textFont) != kHostNoErr)
        return nullptr;
    return textFont;
}

bool Font::info(HostFontInfo& record) const {
    const HostAIFontSuite* suite = fontSuite();
    HostFontInfo read{};
    if (!suite || !key_ || suite->fontInfo(key_, &read) != kHostNoErr)
        return false;
    // Copied only after the host succeeded, so a failed read cannot leave a half-filled record
    // with the caller.
    record = read;
    return true;
}

void Font::release() {
    if (--refCount > 0)
        return;
    // The table entry goes before the object does; otherwise a later lookup of the same key would
    // find a deleted wrapper.
    Table::leave(this);
    delete this;
}

void releaseFontRef(Font*& font) {
    if (font)
        font->release();
    // Cleared through the reference, so a second call on the same variable does nothing.
    font = nullptr;
}

} // namespace vkc::aip
