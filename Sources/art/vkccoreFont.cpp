/*
 * Answers questions about one host font and makes a Windows font to draw with. Each handle gets
 * its wrapper through the font's key, so equality is a single comparison of what two handles hold,
 * and an empty handle gives a neutral result in every query. info() passes raw host words through
 * small code tables. platformFont() works from the name strings: it looks for a stored description
 * in the plug-in globals first, and otherwise reads weight and slant out of the full name.
 */
#include "vkccoreFont.h"

#include "vkcaipFont.h"
#include "vkcaipSuites.h"
#include "vkccoreTypeface.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vkc::core {

namespace {

// Host values and the framework's codes for them; a host value missing from its table gives 0.
using CodeTable = std::initializer_list<std::pair<int32_t, int32_t>>;

constexpr CodeTable kFirstCodes{{0, 10}, {1, 20}};
constexpr CodeTable kSecondCodes{{0, 10}, {1, 20}, {2, 30}};
// The host's scripts, on the Mac OS script codes with three of its own (-2, 81, 85); simplified Chinese (25) takes
// its place beside traditional Chinese.
constexpr CodeTable kScriptCodes{{-2, 10}, {0, 20}, {1, 30},  {2, 40},   {25, 50},  {3, 60},   {4, 70},
                                 {5, 80},  {6, 90}, {7, 100}, {29, 110}, {81, 120}, {85, 130}, {32, 140}};
constexpr CodeTable kFourthCodes{{0, 10}, {1, 20}, {2, 30}, {3, 40}};

// A linear search down the table: script 25 gives 50, while script 26 is in no row and gives 0.
int32_t codeOf(CodeTable table, int32_t hostValue) {
    for (const auto& [host, code] : table)
        if (host == hostValue)
            return code;
    return 0;
}

// The height a size gives: the size truncated, negated (a character height). None where the truncation or the
// negation would leave 32 bits.
bool heightOf(double size, LONG& height) {
    // NaN has to be turned away here, because both range comparisons below are false for it and
    // converting it to LONG is undefined.
    if (!std::isfinite(size))
        return false;
    const double whole = std::trunc(size);
    // The range is symmetric because the value is negated afterwards: -2147483648 fits 32 bits but
    // its negation does not. A size of 12.9 truncates to 12 and gives height -12; 0.5 gives 0,
    // which Windows takes as its default height.
    if (whole < -double(std::numeric_limits<int32_t>::max()) || whole > double(std::numeric_limits<int32_t>::max()))
        return false;
    height = -LONG(whole);
    return true;
}

// Paints on the hidden window for as long as it lives; a refused BeginPaint leaves nothing to end.
class HiddenPaint {
public:
    explicit HiddenPaint(HWND window) : window_(window) { painting_ = BeginPaint(window_, &paint_) != nullptr; }
    ~HiddenPaint() {
        if (painting_)
            EndPaint(window_, &paint_);
    }
    // A copy would call EndPaint a second time for a single BeginPaint.
    HiddenPaint(const HiddenPaint&) = delete;
    HiddenPaint& operator=(const HiddenPaint&) = delete;

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    bool painting_ = false;
};

} // namespace

Font::Info::~Info() = default;

Font wrapFont(const aip::Font* font) {
    return Font(font);
}

aip::Font* directImpl(const Font& font) {
    return font.font_.get();
}

// The argument is read for its key alone; the reference held here comes from fromKey, not from the
// caller.
Font::Font(const aip::Font* font) : font_(font ? aip::Font::fromKey(font->key()) : nullptr) {}

Font::Font(const Font& other) = default;

Font::~Font() = default;

Font& Font::operator=(const Font& other) = default;

bool Font::operator==(const Font& other) const {
    return font_ == other.font_;
}

bool Font::operator!=(const Font& other) const {
    return !(*this == other);
}

HostFontKey Font::fontKey() const {
    return font_ ? font_->key() : nullptr;
}

Font::Info Font::info() const {
    Info result;
    HostFontInfo record{};
    // The record is translated only after the host call succeeds; otherwise the result keeps its
    // defaults.
    if (!font_ || !font_->info(record))
        return result;
    // Words 0 and 6 are skipped. A flag is true for any nonzero word, not just for 1.
    const int32_t* word = record.word;
    result.firstCode = codeOf(kFirstCodes, word[1]);
    result.secondCode = codeOf(kSecondCodes, word[2]);
    result.scriptCode = codeOf(kScriptCodes, word[3]);
    result.flag1 = word[4] != 0;
    result.flag2 = word[5] != 0;
    result.flag3 = word[7] != 0;
    result.flag4 = word[8] != 0;
    result.fourthCode = codeOf(kFourthCodes, word[9]);
    result.flag5 = word[10] != 0;
    result.flag6 = word[11] != 0;
    result.flag7 = word[12] != 0;
    result.flag8 = word[13] != 0;
    return result;
}

bool Font::typefaceAndStyle(Typeface& typeface, int32_t& style) const {
    const HostAIFontSuite* suite = font_ ? aip::acquireSuite(aip::sAIFont) : nullptr;
    if (!suite)
        return false;
    // The host writes into locals, so the caller's two values change only once both the call and
    // the key have passed the test.
    HostTypefaceKey key = nullptr;
    int16_t hostStyle = 0;
    if (suite->fontTypefaceAndStyle(font_->key(), &key, &hostStyle) != kHostNoErr || !key)
        return false;
    typeface = Typeface(key);
    style = hostStyle;
    return true;
}

std::string Font::name() const {
    return font_ ? font_->name() : std::string();
}

std::string Font::familyName() const {
    return font_ ? font_->familyName() : std::string();
}

std::string Font::styleName() const {
    return font_ ? font_->styleName() : std::string();
}

HFONT Font::platformFont(double size) const {
    const HWND hidden = plat::hiddenWindowHandle.load();
    __PluginGlobals* globals = __pluginGlobals();
    LONG height = 0;
    // Everything that can rule the font out early is tested before painting starts, so such a call
    // leaves the hidden window alone.
    if (!hidden || !globals || !font_ || !heightOf(size, height))
        return nullptr;
    // Lives until the function returns, so on every path the font is created between BeginPaint
    // and EndPaint.
    HiddenPaint paint(hidden);

    const std::string fullName = name();
    if (auto known = globals->platformFonts.find(fullName); known != globals->platformFonts.end()) {
        // Works on a copy, since the stored entry serves every size of this font and must keep its
        // own values.
        LOGFONTW description = known->second;
        // Width 0 lets Windows choose the width that suits the height; a stored width would
        // stretch or squeeze the glyphs at another size.
        description.lfWidth = 0;
        description.lfHeight = height;
        return CreateFontIndirectW(&description);
    }

    // The face is the family name, which carries no style, so weight and slant are taken from the
    // full name in lower case: "Foo Bold Italic" asks for FW_BOLD and an italic.
    const std::wstring face = plat::utf8ToWString(familyName());
    const std::string lowered = plat::toLowerCase(fullName);
    const DWORD italic = lowered.find("italic") != std::string::npos ? TRUE : FALSE;
    const int weight = lowered.find("bold") != std::string::npos ? FW_BOLD : FW_NORMAL;
    if (HFONT font = CreateFontW(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()))
        return font;
    // A face the system cannot make in that weight or slant may still come plain.
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

} // namespace vkc::core
