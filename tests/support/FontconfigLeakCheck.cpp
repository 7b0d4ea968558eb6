// The leak checker's rules for the text stack (FontconfigLeak.cpp) kept honest. The address-sanitizer run expects
// "library" to end with no report, although it uses the text stack as our code does: fonts listed, a face matched,
// text measured and drawn through the Win32 stand-in, and Cairo's toy text as the host's view draws it. It expects
// each other mode's report of the one object that mode loses, made as our font code makes it: "pattern"
// (FcPatternCreate), "match" (FcFontMatch), "list" (FcFontList's set), "objectset" (FcObjectSetBuild); "description"
// loses the face description Pango hands back, which Pango's fontconfig layer answers.
#include "windows.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int CALLBACK countFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return 1;
}

// The stand-in's font work, start to end; false when any step found nothing.
bool useTheTextStack() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 40);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    int families = 0;
    EnumFontFamiliesExW(dc, &all, &countFamily, reinterpret_cast<LPARAM>(&families), 0);
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    const bool measured = GetTextExtentPoint32W(dc, L"Squared", 7, &size) && size.cx > 0;
    RECT r{0, 0, 120, 40};
    const bool drawn = DrawTextW(dc, L"Squared", -1, &r, DT_LEFT | DT_TOP) > 0;
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The host's own view draws its labels with Cairo's toy text, which finds the face through fontconfig too.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 2, 20);
    cairo_show_text(cr, "Squared");
    const bool shown = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::printf("%d families, text %ld wide\n", families, static_cast<long>(size.cx));
    return families > 0 && measured && drawn && shown;
}

// Each loses one object through its own frame, which the report must show under the creator.
__attribute__((noinline)) void losePattern() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Tahoma"));
}

__attribute__((noinline)) void loseMatch() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Tahoma"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
}

__attribute__((noinline)) void loseList() {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

__attribute__((noinline)) void loseObjectSet() {
    FcObjectSetBuild(FC_FAMILY, FC_FILE, static_cast<char*>(nullptr));
}

__attribute__((noinline)) void loseDescription() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* asked = pango_font_description_from_string("Tahoma 10");
    if (PangoFont* font = pango_font_map_load_font(map, context, asked)) {
        pango_font_describe(font);
        g_object_unref(font);
    }
    pango_font_description_free(asked);
    g_object_unref(context);
}

// Leaves no copy of a lost pointer in a dead stack slot, where the checker would find it and call it reachable.
__attribute__((noinline)) void clearStack() {
    volatile char scratch[16384];
    for (volatile char& c : scratch)
        c = 0;
}

struct Mode {
    const char* name;
    void (*lose)();
};

constexpr Mode kModes[] = {
    {"library", nullptr}, {"pattern", &losePattern},     {"match", &loseMatch},
    {"list", &loseList},  {"objectset", &loseObjectSet}, {"description", &loseDescription},
};

} // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "library";
    for (const Mode& mode : kModes) {
        if (name != mode.name)
            continue;
        if (!useTheTextStack())
            return 2;
        if (mode.lose != nullptr && FcInit()) {
            mode.lose();
            clearStack();
        }
        return 0;
    }
    std::fprintf(stderr, "fontconfig_leak_check: unknown mode '%s'\n", name.c_str());
    return 2;
}
