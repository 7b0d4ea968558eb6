// Drawing of the one page form the headless engine understands: a body background colour and an inline SVG in a
// box of W x H pixels at the page's top left, fitted into the box by librsvg.
#include "win32_gdi_surface.h"
#include "win32_html_engine.h"
#include "win32_text.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <string>
#include <vector>

namespace win32impl {
namespace {

// Converts with explicit lengths, so neither call counts or writes a terminating zero: the first
// call gets the byte count, the second fills a string of that size. A failed count gives an empty
// string, which parsePage then rejects.
std::string utf8(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Removes whitespace everywhere, inside tags as well: "<style media" becomes "<stylemedia", the
// spelling kPageHead uses.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!isSpace(c))
            out += c;
    return out;
}

// Matches `text` against `pattern`, where '#' stands for a decimal number (collected into `numbers`).
bool matches(const std::string& text, const std::string& pattern, std::vector<long>& numbers) {
    size_t t = 0;
    for (char p : pattern) {
        if (p != '#') {
            if (t >= text.size() || text[t] != p)
                return false;
            ++t;
            continue;
        }
        long value = 0;
        const size_t start = t;
        // Reads at most six digits, so the value stays at or below 999999 and cannot overflow a
        // long. A seventh digit fails the match below instead of being left for the next pattern
        // character.
        while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t])) && t - start < 6)
            value = value * 10 + (text[t++] - '0');
        if (t == start || (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))))
            return false;
        // Appends without clearing, so a caller can pass one vector through several matches;
        // numbers read before a mismatch stay in it.
        numbers.push_back(value);
    }
    // Text left over after the pattern is a mismatch too.
    return t == text.size();
}

// The page around the SVG, whitespace taken out: body colour R, G, B; the page height and the colour of the
// background bar; the box's W and H.
constexpr const char* kPageHead =
    "<html><head><stylemedia=\"all\">body{margin:0;padding:0;width:100%;height:100%;background-color:rgb(#,#,#);}"
    ".force_bg:before{content:'';display:block;position:absolute;top:0;right:0;left:0;z-index:-1;"
    "border-bottom:#pxsolidrgb(#,#,#);}</style></head><body><divclass=\"force_bg\"style=\"width:#px;height:#px;"
    "overflow:hidden;\">";
constexpr const char* kPageTail = "</div></body></html>";

struct Page {
    int red = 0, green = 0, blue = 0;
    int width = 0, height = 0;
    std::string svg;
};

// Cuts the page into head, SVG and tail, and writes to `page` once all checks have passed.
bool parsePage(const std::string& html, Page& page) {
    const size_t overflow = html.find("overflow: hidden;");
    // The head ends with the first '>' after the overflow style, which closes the box's opening
    // tag.
    const size_t open = overflow == std::string::npos ? std::string::npos : html.find('>', overflow);
    const size_t close = html.rfind("</div>");
    if (open == std::string::npos || close == std::string::npos || close <= open)
        return false;
    // The head yields nine numbers: 0 to 2 the body colour, 3 the bar's height, 4 to 6 its colour,
    // 7 and 8 the box. The tail has no '#' and adds none.
    std::vector<long> n;
    if (!matches(squeezed(html.substr(0, open + 1)), kPageHead, n) ||
        !matches(squeezed(html.substr(close)), kPageTail, n))
        return false;
    for (int i : {0, 1, 2})
        if (n[static_cast<size_t>(i)] > 255)
            return false;
    page.red = static_cast<int>(n[0]);
    page.green = static_cast<int>(n[1]);
    page.blue = static_cast<int>(n[2]);
    page.width = static_cast<int>(n[7]);
    page.height = static_cast<int>(n[8]);
    // Trims the SVG's ends but keeps its inner whitespace. A box holding nothing but whitespace
    // gives an empty SVG, and then the background alone is drawn.
    size_t first = open + 1, last = close;
    while (first < last && isSpace(html[first]))
        ++first;
    while (last > first && isSpace(html[last - 1]))
        --last;
    page.svg = html.substr(first, last - first);
    return true;
}

} // namespace

bool drawHtmlPage(const std::wstring& body, HDC hdc, const RECT& bounds) {
    Page page;
    if (!parsePage(utf8(body), page))
        return false;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    HBITMAP bitmap = nullptr;
    cairo_surface_t* surface = surfaceOf(hdc, &origin, &clip, &bitmap);
    if (surface == nullptr)
        return false;
    if (bitmap != nullptr)
        syncBitmapIn(bitmap);
    else
        cairo_surface_mark_dirty(surface);

    // The device clip is applied before the translation because it is in surface coordinates;
    // `bounds` is relative to the origin and comes after it. Successive clips intersect.
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_translate(cr, origin.x, origin.y);
    cairo_rectangle(cr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, page.red / 255.0, page.green / 255.0, page.blue / 255.0);
    cairo_paint(cr);

    // The box hides what overflows it; the image keeps its proportions inside it.
    if (page.width > 0 && page.height > 0 && !page.svg.empty()) {
        RsvgHandle* svg =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(page.svg.data()), page.svg.size(), nullptr);
        // Data librsvg cannot parse gives a null handle; the background stays and the page still
        // counts as drawn.
        if (svg != nullptr) {
            cairo_rectangle(cr, bounds.left, bounds.top, page.width, page.height);
            cairo_clip(cr);
            const RsvgRectangle box{static_cast<double>(bounds.left), static_cast<double>(bounds.top),
                                    static_cast<double>(page.width), static_cast<double>(page.height)};
            rsvg_handle_render_document(svg, cr, &box, nullptr);
            g_object_unref(svg);
        }
    }
    cairo_destroy(cr);
    // Pending cairo drawing must reach the surface's pixels before the bitmap is synchronised from
    // them.
    cairo_surface_flush(surface);
    if (bitmap != nullptr)
        syncBitmapOut(bitmap);
    return true;
}

} // namespace win32impl
