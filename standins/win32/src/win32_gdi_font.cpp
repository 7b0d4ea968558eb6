// GDI fonts and device contexts. Families come from fontconfig (grouped by family name) and from the synthetic
// families tests add; font data is read through FreeType. Everything runs under one lock, released around the
// enumeration procedure.
#include "win32_error.h"
#include "win32_gdi.h"
#include "win32_gdi_state.h"
#include "win32_gdi_surface.h"
#include "win32_text.h"
#include "win32_window.h"
#include "win32_window_surface.h"
#include "win32sim_gdi.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

using namespace win32impl;

namespace {

// LF_FACESIZE counts the terminator, so a face name holds at most 31 units. Names are cut to this
// length both when families are stored and when they are looked up.
constexpr size_t kFaceUnits = LF_FACESIZE - 1;
constexpr DWORD kNameTag = 0x656D616E; // 'name' in memory order

// Interface text is laid out for Tahoma, which a Linux machine answers with a much wider face. Wine's Tahoma
// (Debian's fonts-wine) keeps Tahoma's metrics: its two files join fontconfig's fonts, adding the family "Tahoma"
// alone, so every other face resolves as before. "Tahoma Bold", the face name the framework asks bold text by, is
// that family's bold face, as Windows matches it.
constexpr const char* kTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};
// The weight is assigned, not merely added, because matchMachineFont puts a weight into each
// pattern it builds, and a request for "Tahoma Bold" at normal weight must still reach the bold
// file.
constexpr char kTahomaBoldRule[] = R"(<fontconfig><match target="pattern">
  <test name="family"><string>Tahoma Bold</string></test>
  <edit name="family" mode="assign" binding="strong"><string>Tahoma</string></edit>
  <edit name="weight" mode="assign" binding="strong"><const>bold</const></edit>
</match></fontconfig>)";

// Builds the key for case-insensitive face lookups. Only a to z are folded, so "tahoma" and
// "TAHOMA" share a key while letters outside ASCII must match exactly.
std::u16string foldFace(std::u16string face) {
    for (auto& c : face)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return face;
}

// A 40-unit name becomes its first 31 units. Storing and looking up must both go through here, or
// a long name would never be found again.
std::u16string cutFace(const std::u16string& name) {
    return name.substr(0, std::min(name.size(), kFaceUnits));
}

std::u16string utf16FromUtf8(const std::string& text) {
    if (text.empty())
        return {};
    // The first call measures and the second fills the buffer. The length is passed explicitly, so
    // no terminator is counted, and a failed conversion gives an empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return std::u16string(wide.begin(), wide.end());
}

std::string utf8FromUtf16(const std::u16string& text) {
    if (text.empty())
        return {};
    const std::wstring wide(text.begin(), text.end());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Reads up to the terminator but never past LF_FACESIZE units, so a caller's array with no
// terminator is still read within bounds.
std::u16string faceOf(const LOGFONTW& lf) {
    std::u16string face;
    for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i)
        face.push_back(static_cast<char16_t>(lf.lfFaceName[i]));
    return face;
}

} // namespace

namespace win32impl {

// Must be called before fonts are listed or matched, so that both see the Tahoma files. The files
// and the rule are added once per process; later calls only confirm that fontconfig is
// initialised.
bool fontconfigReady() {
    if (!FcInit())
        return false;
    static std::once_flag substituted;
    std::call_once(substituted, [] {
        bool added = false;
        for (const char* file : kTahomaFiles)
            added = FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file)) || added;
        // The rule is loaded only when at least one file was added, so "Tahoma Bold" is not
        // redirected on a machine where neither could be.
        if (added)
            FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kTahomaBoldRule),
                                           FcFalse);
    });
    return true;
}

// Runs under the lock. Lists every fontconfig font, merges the faces of one family into a Group,
// then turns each group into a Family. The result is marked as built before fontconfig is tried,
// so after a failure findFamily works with an empty list, and only the next enumeration tries
// again.
void GdiState::rebuildMachineFamilies() {
    machine.clear();
    machineByFace.clear();
    machineBuilt = true;
    if (!fontconfigReady())
        return;
    // A pattern with no properties matches every font; the object set limits what is returned for
    // each one.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_CHARSET, FC_FONTFORMAT, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (set == nullptr)
        return;
    struct Group {
        bool latin = false;
        bool cyrillic = false;
        bool monospaced = false;
        bool sfnt = false;
    };
    // The map keeps families sorted by name, which fixes the order in which they are enumerated.
    std::map<std::string, Group> groups;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FcChar8* name = nullptr;
        if (FcPatternGetString(p, FC_FAMILY, 0, &name) != FcResultMatch)
            continue;
        // A font may carry its family name in several languages, with the name and its language at
        // the same index. The English one is preferred: a font listing a Japanese name first and
        // "MS Gothic" second is grouped as "MS Gothic". Without an English name the first one
        // stays.
        for (int k = 0;; ++k) {
            FcChar8* lang = nullptr;
            FcChar8* other = nullptr;
            if (FcPatternGetString(p, FC_FAMILYLANG, k, &lang) != FcResultMatch ||
                FcPatternGetString(p, FC_FAMILY, k, &other) != FcResultMatch)
                break;
            if (std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0) {
                name = other;
                break;
            }
        }
        // Must be worked out before the next line, because operator[] inserts the group and the
        // name would then always be found.
        const bool isNew = groups.find(reinterpret_cast<const char*>(name)) == groups.end();
        Group& g = groups[reinterpret_cast<const char*>(name)];
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) == FcResultMatch) {
            // Latin needs all of A to Z in a single face, and one such face is enough for the
            // whole family.
            bool all = true;
            for (FcChar32 c = 'A'; c <= 'Z' && all; ++c)
                all = FcCharSetHasChar(chars, c);
            g.latin = g.latin || all;
            // U+0416 is the Cyrillic capital letter Zhe; its presence stands for Cyrillic support
            // as a whole.
            g.cyrillic = g.cyrillic || FcCharSetHasChar(chars, 0x0416);
        }
        int spacing = 0;
        // Only the first face listed for a family decides its pitch; later faces cannot change it.
        // A face with no spacing value leaves the family proportional.
        if (isNew && FcPatternGetInteger(p, FC_SPACING, 0, &spacing) == FcResultMatch)
            g.monospaced = spacing == FC_MONO;
        FcChar8* format = nullptr;
        if (FcPatternGetString(p, FC_FONTFORMAT, 0, &format) == FcResultMatch) {
            const std::string f = reinterpret_cast<const char*>(format);
            g.sfnt = g.sfnt || f == "TrueType" || f == "CFF";
        }
    }
    // The strings read above belong to the font set. Destroying it is possible here because the
    // groups hold their names as copies.
    FcFontSetDestroy(set);
    for (auto& [name, g] : groups) {
        auto family = std::make_shared<Family>();
        family->face = cutFace(utf16FromUtf8(name));
        family->fcFamily = name;
        // Each family gets at least one character set, so it can always appear in an enumeration.
        // One with both alphabets gets ANSI_CHARSET and RUSSIAN_CHARSET; one without full Latin is
        // listed as a symbol font.
        family->charsets.push_back(g.latin ? ANSI_CHARSET : SYMBOL_CHARSET);
        if (g.cyrillic)
            family->charsets.push_back(RUSSIAN_CHARSET);
        family->monospaced = g.monospaced;
        family->sfnt = g.sfnt;
        // emplace keeps the first entry, so when two names become equal after cutting and folding,
        // the earlier one answers lookups while both stay in the enumerated list. fcFamily keeps
        // the uncut name for matching.
        machineByFace.emplace(foldFace(family->face), family);
        machine.push_back(std::move(family));
    }
}

// Call under the lock. Synthetic families are searched first, so a test can shadow a machine
// family of the same name. The machine list is built on the first lookup that needs it. Null means
// that no family has this exact name, not that no font can be found.
std::shared_ptr<Family> GdiState::findFamily(const std::u16string& face) {
    const std::u16string key = foldFace(cutFace(face));
    if (auto it = syntheticByFace.find(key); it != syntheticByFace.end())
        return it->second;
    if (machineHidden)
        return nullptr;
    if (!machineBuilt)
        rebuildMachineFamilies();
    auto it = machineByFace.find(key);
    return it == machineByFace.end() ? nullptr : it->second;
}

// Fonts with the same file and index share one FT_Face, so closing it here would leave the others
// with a dangling pointer.
void GdiState::closeFace(Font& f) {
    f.face = nullptr; // the face stays open in openFaces
}

GdiState& gdi() {
    static GdiState* s = new GdiState; // never destroyed: objects may be deleted by modules unloaded at exit
    return *s;
}

} // namespace win32impl

namespace {

// fontconfig's best face for the name, weight and slant; false when nothing matched.
bool matchMachineFont(const std::string& family, const LOGFONTW& lf, std::string& file, int& index) {
    if (!fontconfigReady())
        return false;
    FcPattern* pattern = FcPatternCreate();
    // Without a family in the pattern, fontconfig's own defaults choose the face.
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // A weight of 0 means that the caller does not care and is taken as normal. The conversion is
    // needed because the scales differ: 400 becomes fontconfig's 80, and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch. This one applies the configured rules,
    // including the one for "Tahoma Bold"; the next fills in the properties still missing.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return false;
    FcChar8* path = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) {
        // The path points into the match, so it is copied before the match is destroyed.
        file = reinterpret_cast<const char*>(path);
        // The index selects one face in a collection file; 0 is the first or only face.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    }
    FcPatternDestroy(match);
    return found;
}

// Under the lock: matchMachineFont's answer, asked once per family, weight and slant.
bool cachedMachineMatch(GdiState& s, const std::string& family, const LOGFONTW& lf, std::string& file, int& index) {
    // The key is normalised the way matchMachineFont reads the description: weights 0 and 400
    // share an entry, as do all nonzero italic values.
    const auto key = std::make_tuple(family, lf.lfWeight == 0 ? LONG{FW_NORMAL} : lf.lfWeight, lf.lfItalic != 0);
    auto it = s.machineMatches.find(key);
    if (it == s.machineMatches.end()) {
        GdiState::MachineMatch match;
        // A failed match is stored as well, so fontconfig is not asked again for a name it could
        // not answer.
        match.found = matchMachineFont(family, lf, match.file, match.index);
        it = s.machineMatches.emplace(key, std::move(match)).first;
    }
    if (!it->second.found)
        return false;
    file = it->second.file;
    index = it->second.index;
    return true;
}

// Under the lock: the font the description names, or null when a creation is to be refused.
HFONT createFontLocked(GdiState& s, const LOGFONTW& description) {
    // Each refused creation uses up one of the failures requested through failNextCreateFont,
    // whichever creation function was called.
    if (s.failCreateFonts > 0) {
        --s.failCreateFonts;
        return nullptr;
    }
    Font f;
    f.description = description;
    const std::u16string face = faceOf(description);
    std::shared_ptr<Family> family = s.findFamily(face);
    if (family && family->synthetic) {
        if (family->creationFails)
            return nullptr;
        // The font shares ownership of the family, so it keeps working after a test removes or
        // replaces that family.
        f.synthetic = family;
    } else if (!s.machineHidden) {
        // An unknown face is passed on by name, which lets fontconfig choose a substitute. The
        // result is ignored on purpose: without a match the font is still created, its file stays
        // empty, and GetFontData later answers GDI_ERROR.
        cachedMachineMatch(s, family ? family->fcFamily : utf8FromUtf16(face), description, f.file, f.index);
    }
    HGDIOBJ h = s.newHandle();
    s.fonts.emplace(reinterpret_cast<uintptr_t>(h), std::move(f));
    return static_cast<HFONT>(h);
}

} // namespace

// The call is counted before its arguments are checked, so refused calls show up in the counters
// too. The lock is taken in short blocks and is not held while the window's side runs.
extern "C" HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    {
        GdiState& s = gdi();
        std::lock_guard<std::mutex> guard(s.lock);
        ++s.calls.beginPaint;
        s.calls.lastBeginPaintWindow = hwnd;
    }
    if (paint == nullptr || !IsWindow(hwnd)) {
        SetLastError(paint == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    {
        GdiState& s = gdi();
        std::lock_guard<std::mutex> guard(s.lock);
        // The requested failure is used up only by a call whose arguments were valid, since the
        // checks above return first.
        if (s.failBeginPaint) {
            s.failBeginPaint = false;
            return nullptr;
        }
    }
    // The window's side runs unlocked: erasing calls the window procedure, which may draw.
    return win32impl::beginWindowPaint(hwnd, *paint);
}

// Counts the call even when paint is null, then releases the DC that BeginPaint handed out. The
// result tells whether that DC could be deleted for this window.
extern "C" BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    {
        GdiState& s = gdi();
        std::lock_guard<std::mutex> guard(s.lock);
        ++s.calls.endPaint;
        s.calls.lastEndPaintWindow = hwnd;
    }
    return paint != nullptr && win32impl::deleteSurfaceDC(paint->hdc, hwnd) ? TRUE : FALSE;
}

// The two fonts have their own fields because they live in the font table; other stock objects
// come from a map, and an unknown index gives null.
extern "C" HGDIOBJ GetStockObject(int object) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    switch (object) {
    case SYSTEM_FONT:
        return s.systemFont;
    case DEFAULT_GUI_FONT:
        return s.guiFont;
    default: {
        auto it = s.stockObjects.find(object);
        return it == s.stockObjects.end() ? nullptr : it->second;
    }
    }
}

extern "C" HFONT CreateFontIndirectW(const LOGFONTW* description) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.calls.createFontIndirect;
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return createFontLocked(s, *description);
}

// Packs the arguments into a LOGFONTW and then follows the same path as CreateFontIndirectW, but
// with a counter of its own.
extern "C" HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                             DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                             DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTW description{};
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfEscapement = escapement;
    description.lfOrientation = orientation;
    description.lfWeight = weight;
    description.lfItalic = static_cast<BYTE>(italic);
    description.lfUnderline = static_cast<BYTE>(underline);
    description.lfStrikeOut = static_cast<BYTE>(strikeOut);
    description.lfCharSet = static_cast<BYTE>(charSet);
    description.lfOutPrecision = static_cast<BYTE>(outPrecision);
    description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    description.lfQuality = static_cast<BYTE>(quality);
    description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // The structure starts zeroed and at most 31 units are copied, so the name always ends in a
    // terminator. A null face leaves the name empty.
    for (size_t i = 0; face != nullptr && i < kFaceUnits && face[i] != 0; ++i)
        description.lfFaceName[i] = face[i];
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.calls.createFont;
    return createFontLocked(s, description);
}

// Answers for fonts and bitmaps only; other objects are refused. A null buffer asks for the size
// needed, and in that case the size argument is ignored.
extern "C" int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const Font* f = s.font(object);
    const GdiObject* o = s.object(object);
    const bool bitmap = o != nullptr && o->kind == ObjectKind::Bitmap;
    if ((f == nullptr && !bitmap) || (buffer != nullptr && size <= 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (bitmap) {
        BITMAP b{};
        b.bmWidth = cairo_image_surface_get_width(o->surface);
        b.bmHeight = cairo_image_surface_get_height(o->surface);
        b.bmPlanes = 1;
        b.bmBitsPixel = static_cast<WORD>(o->bitsPerPixel);
        // Rows of 24-bit pixels are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes,
        // rounded up to 16. Other depths use 4 bytes per pixel, so the same width gives 20.
        b.bmWidthBytes = o->bitsPerPixel == 24 ? (b.bmWidth * 3 + 3) / 4 * 4 : b.bmWidth * 4;
        // Only a DIB exposes its pixels. At 24 bits they are in packedBits, otherwise in the cairo
        // surface; either way the memory belongs to the bitmap object, not to the caller.
        if (o->dib)
            b.bmBits = o->bitsPerPixel == 24 ? const_cast<uint8_t*>(o->packedBits.data())
                                             : cairo_image_surface_get_data(o->surface);
        if (buffer == nullptr)
            return static_cast<int>(sizeof(BITMAP));
        // A short buffer receives only the leading bytes of the structure, and the return value is
        // the number copied.
        const size_t n = std::min(static_cast<size_t>(size), sizeof(BITMAP));
        std::memcpy(buffer, &b, n);
        return static_cast<int>(n);
    }
    if (buffer == nullptr)
        return static_cast<int>(sizeof(LOGFONTW));
    const size_t n = std::min(static_cast<size_t>(size), sizeof(LOGFONTW));
    std::memcpy(buffer, &f->description, n);
    return static_cast<int>(n);
}

// Puts the object into the DC's slot for its kind and returns what was there. The selection counts
// kept here are what DeleteObject relies on to refuse an object still in use.
extern "C" HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    Font* f = s.font(object);
    GdiObject* o = s.object(object);
    if (dc == nullptr || (f == nullptr && o == nullptr)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (o != nullptr) {
        HGDIOBJ* slot = o->kind == ObjectKind::Brush ? &dc->brush : o->kind == ObjectKind::Pen ? &dc->pen : &dc->bitmap;
        // Checked before any count changes, so a refusal leaves the DC as it was. Selecting a
        // bitmap again into the DC that already holds it is allowed, and a stock bitmap may be in
        // several DCs.
        if (o->kind == ObjectKind::Bitmap) {
            // A bitmap lives in one memory DC at a time; window DCs draw on their window.
            if (!dc->memory || (!o->stock && o->selections > 0 && *slot != object)) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
        }
        HGDIOBJ previous = *slot;
        // The old object is released before the new one is counted, so selecting the same object
        // again goes from 1 to 0 to 1 and ends unchanged.
        if (GdiObject* old = s.object(previous))
            --old->selections;
        ++o->selections;
        *slot = object;
        return previous;
    }
    HGDIOBJ previous = dc->selected;
    if (Font* old = s.font(previous))
        --old->selections;
    ++f->selections;
    dc->selected = object;
    return previous;
}

// An object that is selected into a DC is not deleted, and the call returns FALSE. Deleting an
// unselected stock object reports success but leaves it in place, so its handle remains valid.
extern "C" BOOL DeleteObject(HGDIOBJ object) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    if (auto it = s.objects.find(reinterpret_cast<uintptr_t>(object)); it != s.objects.end()) {
        if (it->second->selections > 0)
            return FALSE;
        if (!it->second->stock)
            s.objects.erase(it);
        return TRUE;
    }
    Font* f = s.font(object);
    if (f == nullptr || f->selections > 0)
        return FALSE;
    if (f->stock)
        return TRUE;
    s.closeFace(*f);
    s.fonts.erase(reinterpret_cast<uintptr_t>(object));
    return TRUE;
}

// Works in two phases: matching families are copied into reports under the lock, then the
// procedure is called with the lock released. The mutex is not recursive, so a procedure calling
// back into these functions would otherwise deadlock.
extern "C" int EnumFontFamiliesExW(HDC hdc, LOGFONTW* description, FONTENUMPROCW proc, LPARAM param, DWORD flags) {
    (void)flags;
    if (description == nullptr || proc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    struct Report {
        LOGFONTW lf;
        DWORD type;
    };
    std::vector<Report> reports;
    {
        GdiState& s = gdi();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.dc(hdc) == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        if (!s.machineHidden)
            s.rebuildMachineFamilies();
        const std::u16string wanted = foldFace(faceOf(*description));
        const BYTE wantedSet = description->lfCharSet;
        auto report = [&](const Family& family) {
            // An empty face name in the description selects every family.
            if (!wanted.empty() && foldFace(family.face) != wanted)
                return;
            // One report is made per character set. With DEFAULT_CHARSET a family that has ANSI
            // and Russian is reported twice; with RUSSIAN_CHARSET it is reported once.
            for (BYTE set : family.charsets) {
                if (wantedSet != DEFAULT_CHARSET && set != wantedSet)
                    continue;
                Report r{};
                // Stored faces were cut to 31 units, so this stays inside the array and the zeroed
                // last unit terminates the name.
                for (size_t i = 0; i < family.face.size(); ++i)
                    r.lf.lfFaceName[i] = static_cast<WCHAR>(family.face[i]);
                r.lf.lfWeight = FW_NORMAL;
                r.lf.lfCharSet = set;
                r.lf.lfOutPrecision = OUT_STROKE_PRECIS;
                r.lf.lfPitchAndFamily = family.monospaced ? FIXED_PITCH : VARIABLE_PITCH;
                r.type = family.sfnt ? TRUETYPE_FONTTYPE : 0;
                reports.push_back(r);
            }
        };
        for (auto& family : s.synthetic)
            report(*family);
        if (!s.machineHidden)
            for (auto& family : s.machine)
                report(*family);
    }
    // The answer is 1 when nothing matched, otherwise the procedure's last return value. A zero
    // from it ends the enumeration.
    int answer = 1;
    const TEXTMETRICW metrics{};
    for (const Report& r : reports) {
        answer = proc(&r.lf, &metrics, r.type, param);
        if (answer == 0)
            break;
    }
    return answer;
}

// Reads from the font selected into the DC. A synthetic font answers from the bytes its test
// supplied, a machine font from its file through FreeType. Stock fonts have no data here.
extern "C" DWORD GetFontData(HDC hdc, DWORD tag, DWORD offset, LPVOID buffer, DWORD size) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    Font* f = dc ? s.font(dc->selected) : nullptr;
    if (f == nullptr || f->stock)
        return GDI_ERROR;
    const bool query = buffer == nullptr || size == 0;
    if (f->synthetic) {
        const Family& family = *f->synthetic;
        if (tag != kNameTag || !family.nameTable)
            return GDI_ERROR;
        // Lets a test have the size query report an empty table although the table exists.
        if (query && family.sizeQueryZero)
            return 0;
        const std::vector<uint8_t>& table = *family.nameTable;
        if (query)
            return static_cast<DWORD>(table.size());
        // This check keeps the subtraction below from wrapping. With a table of 100 bytes, offset
        // 90 and size 20 copy 10 bytes, while offset 100 copies none and returns 0.
        if (offset > table.size())
            return GDI_ERROR;
        const size_t n = std::min<size_t>(size, table.size() - offset);
        std::memcpy(buffer, table.data() + offset, n);
        return static_cast<DWORD>(n);
    }
    if (f->file.empty())
        return GDI_ERROR;
    // The file is opened on the first read, not at creation, and the face is kept in openFaces for
    // every later font with the same file and index.
    if (f->face == nullptr) {
        if (s.freetype == nullptr && FT_Init_FreeType(&s.freetype) != 0) {
            // Reset to null so that a later call tries the initialisation again.
            s.freetype = nullptr;
            return GDI_ERROR;
        }
        auto open = s.openFaces.find({f->file, f->index});
        if (open == s.openFaces.end()) {
            FT_Face face = nullptr;
            if (FT_New_Face(s.freetype, f->file.c_str(), f->index, &face) != 0)
                return GDI_ERROR;
            open = s.openFaces.emplace(std::make_pair(f->file, f->index), face).first;
        }
        f->face = open->second;
    }
    if (!FT_IS_SFNT(f->face))
        return GDI_ERROR;
    // GDI has the tag's first character in the low byte, FreeType in the high byte, so the order
    // is reversed: 0x656D616E becomes 0x6E616D65.
    const FT_ULong ftTag = FT_MAKE_TAG(tag & 0xFF, (tag >> 8) & 0xFF, (tag >> 16) & 0xFF, (tag >> 24) & 0xFF);
    FT_ULong length = 0;
    // A null buffer with a length of 0 makes FreeType report the table's length without loading
    // it. The upper limit keeps a real length from being mistaken for GDI_ERROR, which is
    // 0xFFFFFFFF.
    if (FT_Load_Sfnt_Table(f->face, ftTag, 0, nullptr, &length) != 0 || length > 0xFFFFFFFEu)
        return GDI_ERROR;
    if (query)
        return static_cast<DWORD>(length);
    if (offset > length)
        return GDI_ERROR;
    FT_ULong n = std::min<FT_ULong>(size, length - offset);
    // A zero length must not reach FreeType, which would take it as a size query and overwrite n
    // with the length of the whole table.
    if (n > 0 &&
        FT_Load_Sfnt_Table(f->face, ftTag, static_cast<FT_Long>(offset), static_cast<FT_Byte*>(buffer), &n) != 0)
        return GDI_ERROR;
    return static_cast<DWORD>(n);
}

namespace win32sim {

// Affects later lookups, creations and enumerations. Fonts created earlier keep the file they were
// matched to.
void hideMachineFonts(bool hide) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    s.machineHidden = hide;
}

void addSyntheticFamily(const SyntheticFamily& family) {
    auto f = std::make_shared<Family>();
    f->face = cutFace(family.face);
    f->charsets = family.charsets;
    f->synthetic = true;
    // The table is copied, so the caller's data may change or go away afterwards.
    if (family.nameTable)
        f->nameTable = std::make_shared<const std::vector<uint8_t>>(*family.nameTable);
    f->creationFails = family.creationFails;
    f->sizeQueryZero = family.sizeQueryZero;
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const std::u16string key = foldFace(f->face);
    auto it = s.syntheticByFace.find(key);
    if (it != s.syntheticByFace.end()) {
        // Replacing a family of the same name keeps its place in the enumeration order. The list
        // and the map must both be switched to the new one, since removeSyntheticFamily looks for
        // the map's pointer in the list.
        std::replace(s.synthetic.begin(), s.synthetic.end(), it->second, f);
        it->second = f;
        return;
    }
    s.syntheticByFace.emplace(key, f);
    s.synthetic.push_back(std::move(f));
}

bool removeSyntheticFamily(const std::u16string& face) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.syntheticByFace.find(foldFace(cutFace(face)));
    if (it == s.syntheticByFace.end())
        return false;
    // The list entry goes first because the iterator into the map supplies the pointer to search
    // for.
    s.synthetic.erase(std::find(s.synthetic.begin(), s.synthetic.end(), it->second));
    s.syntheticByFace.erase(it);
    return true;
}

// Drops the synthetic families and shows machine fonts again. Existing fonts, call counters and
// failures still pending are left alone.
void resetFonts() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    s.synthetic.clear();
    s.syntheticByFace.clear();
    s.machineHidden = false;
}

void failNextBeginPaint() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    s.failBeginPaint = true;
}

// Sets the number of failures and does not add to it, so a count of 0 cancels those still pending.
void failNextCreateFont(size_t count) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    s.failCreateFonts = count;
}

GdiCalls gdiCalls() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.calls;
}

void resetGdiCalls() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    s.calls = GdiCalls{};
}

// Stock fonts are left out, so a test can compare the number before and after to find fonts that
// were not deleted.
size_t liveFonts() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    return static_cast<size_t>(
        std::count_if(s.fonts.begin(), s.fonts.end(), [](const auto& entry) { return !entry.second.stock; }));
}

// Reports what the creator asked for, not the face fontconfig chose: a substituted font still
// shows the requested name. A handle that is not a font gives no value.
std::optional<FontFacts> fontFacts(HFONT font) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const Font* f = s.font(font);
    if (f == nullptr)
        return std::nullopt;
    return FontFacts{utf8FromUtf16(faceOf(f->description)), f->description.lfHeight, f->description.lfWeight,
                     f->description.lfItalic != 0};
}

size_t liveDeviceContexts() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.dcs.size();
}

} // namespace win32sim
