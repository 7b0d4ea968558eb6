// Controls of the GDI stand-in for tests. Framework code never includes this header.
#pragma once

#include "windows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win32sim {

// A family that exists only in the stand-in. It is reported before the machine's families, in the order added,
// once per character set listed; a font made from it has a 'name' table (when given) and no other table.
struct SyntheticFamily {
    std::u16string face; // reported cut to 31 units
    std::vector<BYTE> charsets{ANSI_CHARSET};
    std::optional<std::vector<uint8_t>> nameTable;
    bool creationFails = false; // CreateFontIndirectW answers null for it
    bool sizeQueryZero = false; // GetFontData's size query answers 0
};

// Hidden machine fonts are neither enumerated nor matched; created fonts that match nothing have no tables.
void hideMachineFonts(bool hide);
// A family of the same face name (ignoring ASCII case) is replaced in place.
void addSyntheticFamily(const SyntheticFamily& family);
bool removeSyntheticFamily(const std::u16string& face);
// Removes every synthetic family and shows the machine's fonts again.
void resetFonts();

// The next BeginPaint answers null (once); the next `count` font creations (CreateFontIndirectW or CreateFontW)
// answer null.
void failNextBeginPaint();
void failNextCreateFont(size_t count = 1);

// Calls made since the last reset, refused ones included.
struct GdiCalls {
    size_t beginPaint = 0;
    size_t endPaint = 0;
    size_t createFontIndirect = 0;
    size_t createFont = 0;   // CreateFontW; its creation is not counted again as CreateFontIndirectW
    size_t textMeasures = 0; // a drawing font's ascent, descent and average width taken from Pango
    HWND lastBeginPaintWindow = nullptr;
    HWND lastEndPaintWindow = nullptr;
};
GdiCalls gdiCalls();
void resetGdiCalls();

// Fonts made by CreateFontIndirectW and not deleted; DCs begun and not ended.
size_t liveFonts();
size_t liveDeviceContexts(); // memory and window DCs included

// Brushes, pens and bitmaps made and not deleted (stock objects not counted).
struct LiveGdiObjects {
    size_t brushes = 0;
    size_t pens = 0;
    size_t bitmaps = 0;
};
LiveGdiObjects liveGdiObjects();

// A font's description as it was made: face as asked (UTF-8, "Tahoma Bold" stays so), height, weight and the
// italic flag; nothing for a dead or unknown font.
struct FontFacts {
    std::string face;
    LONG height = 0;
    LONG weight = 0;
    bool italic = false;
};
std::optional<FontFacts> fontFacts(HFONT font);

// The family Pango draws a font with after fontconfig's substitution; empty for a dead font.
std::string drawingFamily(HFONT font);

} // namespace win32sim
