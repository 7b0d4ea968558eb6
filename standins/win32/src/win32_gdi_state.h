// The GDI stand-in's shared state: fonts, brushes, pens, bitmaps and device contexts, all under one lock. Drawing
// goes through Cairo onto image surfaces; text through Pango.
#pragma once

#include "win32_gdi.h"
#include "win32sim_gdi.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace win32impl {

struct Family {
    std::u16string face;  // the family name cut to 31 units
    std::string fcFamily; // the name fontconfig knows it by (machine families)
    std::vector<BYTE> charsets;
    bool monospaced = false;
    bool sfnt = true;
    bool synthetic = false;
    std::shared_ptr<const std::vector<uint8_t>> nameTable;
    bool creationFails = false;
    bool sizeQueryZero = false;
};

struct Font {
    LOGFONTW description{};
    bool stock = false;
    std::shared_ptr<const Family> synthetic;
    std::string file; // machine font picked by fontconfig; empty when nothing matched
    int index = 0;
    FT_Face face = nullptr; // opened on the first data read
    size_t selections = 0;
};

enum class ObjectKind { Brush, Pen, Bitmap };

// A brush, pen or bitmap. A bitmap owns an image surface; a 24-bit DIB section keeps its caller-visible bits apart
// and is copied into the surface before each drawing and back after it.
struct GdiObject {
    ObjectKind kind = ObjectKind::Brush;
    bool stock = false;
    size_t selections = 0;
    COLORREF color = 0;
    bool null = false; // NULL_BRUSH, NULL_PEN
    int penStyle = PS_SOLID;
    int penWidth = 1;
    cairo_surface_t* surface = nullptr;
    std::vector<uint8_t> packedBits; // 24-bit DIB sections only
    int bitsPerPixel = 32;
    bool dib = false;
    ~GdiObject();
};

struct DeviceContext {
    HWND hwnd = nullptr;
    HGDIOBJ selected = nullptr; // the font
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ bitmap = nullptr; // memory DCs only
    bool memory = false;
    cairo_surface_t* surface = nullptr; // referenced by a window DC; a memory DC draws on its bitmap's
    POINT origin{0, 0};                 // logical (0, 0) in surface pixels
    RECT clip{0, 0, 0, 0};              // in surface pixels; empty for a memory DC: its bitmap's bounds
    bool hasClip = false;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    POINT position{0, 0};
};

struct GdiState {
    std::mutex lock;
    uintptr_t nextHandle = 0x6A0010;
    std::map<uintptr_t, Font> fonts;
    std::map<uintptr_t, DeviceContext> dcs;
    std::map<uintptr_t, std::unique_ptr<GdiObject>> objects;
    HGDIOBJ systemFont = nullptr;
    HGDIOBJ guiFont = nullptr;
    std::map<int, HGDIOBJ> stockObjects; // brushes, pens and the memory DC's default bitmap
    HGDIOBJ defaultBitmap = nullptr;

    std::vector<std::shared_ptr<Family>> synthetic;                              // in the order added
    std::unordered_map<std::u16string, std::shared_ptr<Family>> syntheticByFace; // folded face
    bool machineHidden = false;
    bool machineBuilt = false;
    std::vector<std::shared_ptr<Family>> machine; // by name
    std::unordered_map<std::u16string, std::shared_ptr<Family>> machineByFace;
    // fontconfig's whole answer for a family asked for, weight and slant: the file and face index, or none. Asked
    // once per key and kept, since fonts are made by the hundred and matching is slow; the machine's fonts do not
    // change while a process runs.
    struct MachineMatch {
        bool found = false;
        std::string file;
        int index = 0;
    };
    std::map<std::tuple<std::string, LONG, bool>, MachineMatch> machineMatches;
    // FreeType's face of each font file and index a font's tables were read from, opened once and kept open for
    // every later font of the same face, as a system's font cache keeps them.
    std::map<std::pair<std::string, int>, FT_Face> openFaces;
    // Pango's measure of a drawing font (family asked for, weight, italic, em in pixels), taken once and kept:
    // Pango shapes a sample text for every measure, text calls come by the thousand, and the machine's fonts do not
    // change while a process runs.
    struct TextMetrics {
        int ascent = 0;
        int descent = 0;
        int averageWidth = 0;
    };
    std::map<std::tuple<std::string, int, bool, int>, TextMetrics> textMetrics;

    bool failBeginPaint = false;
    size_t failCreateFonts = 0;
    win32sim::GdiCalls calls;

    FT_Library freetype = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* pango = nullptr;

    GdiState();

    HGDIOBJ newHandle() {
        const uintptr_t h = nextHandle;
        nextHandle += 4;
        return reinterpret_cast<HGDIOBJ>(h);
    }

    HGDIOBJ addStock() {
        HGDIOBJ h = newHandle();
        Font& f = fonts[reinterpret_cast<uintptr_t>(h)];
        f.stock = true;
        f.description.lfWeight = FW_NORMAL;
        f.description.lfHeight = -11;
        const char16_t face[] = u"Tahoma";
        for (size_t i = 0; face[i] != 0; ++i)
            f.description.lfFaceName[i] = face[i];
        return h;
    }

    HGDIOBJ addObject(std::unique_ptr<GdiObject> object) {
        HGDIOBJ h = newHandle();
        objects.emplace(reinterpret_cast<uintptr_t>(h), std::move(object));
        return h;
    }

    Font* font(HGDIOBJ h) {
        auto it = fonts.find(reinterpret_cast<uintptr_t>(h));
        return it == fonts.end() ? nullptr : &it->second;
    }

    GdiObject* object(HGDIOBJ h) {
        auto it = objects.find(reinterpret_cast<uintptr_t>(h));
        return it == objects.end() ? nullptr : it->second.get();
    }

    DeviceContext* dc(HDC h) {
        auto it = dcs.find(reinterpret_cast<uintptr_t>(h));
        return it == dcs.end() ? nullptr : &it->second;
    }

    // A fresh DC with the stock font, white brush and black pen selected.
    HDC addDC(DeviceContext dc);
    // Deselects everything, drops the surface reference and forgets the DC.
    void removeDC(HDC h);

    void rebuildMachineFamilies();
    std::shared_ptr<Family> findFamily(const std::u16string& face);
    void closeFace(Font& f);
};

GdiState& gdi();

// fontconfig, initialised, with the stand-in's substitution for Tahoma (below); false when it cannot start. Every
// use of fontconfig, Pango's included, goes through this first.
bool fontconfigReady();

} // namespace win32impl
