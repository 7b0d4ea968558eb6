// The text engine's suites over its text model, installed family by family (ranges and range sets, their styles and
// features, stories and paragraphs: HostText*Suites.cpp), and the glyph outlines an expansion makes of a frame's
// lines.
#include "HostTextSuiteSupport.h"

namespace hostsim {

namespace {

// Joins surrogate pairs so that one character takes one column in __textOutlines. A surrogate
// without its partner is passed on as it stands.
std::u32string codePoints(const std::u16string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i steps over the
        // second half, which would otherwise be read again as a character.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out.push_back(c);
    }
    return out;
}

// A closed path of the rectangle's four corners, top-left first, retracted handles.
uint64_t rectanglePath(__HostDocumentModelState& m, uint64_t document, float left, float top, float width,
                       float height) {
    uint64_t id = m.makeArt(document, kHostPathArt);
    __HostArt& path = m.arts.at(id);
    // Vertical positions grow upwards, so the lower corners lie at top - height. The path is not
    // attached here; that is left to the caller.
    for (HostRealPoint p : {HostRealPoint{left, top}, HostRealPoint{left + width, top},
                            HostRealPoint{left + width, top - height}, HostRealPoint{left, top - height}})
        path.segments.push_back(HostPathSegment{p, p, p, 1});
    path.closed = true;
    return id;
}

} // namespace

bool drawsGlyph(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U' ')
        return false;
    // Unicode's wider spaces, zero-width characters and line separators, which leave no mark.
    if ((c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 ||
        c == 0x3000)
        return false;
    return true;
}

uint64_t __textOutlines(__HostState& s, uint64_t art) {
    __HostDocumentModelState& m = s.model;
    // A copy, because makeArt adds to the same collection while the frame's document and rectangle
    // are still being read.
    const __HostArt frame = m.arts.at(art);
    uint64_t group = m.makeArt(frame.document, kHostGroupArt);
    std::u16string shown;
    // Art without a text frame leaves `shown` empty, and the result is an empty group.
    if (uint64_t f = __textFrameOfArt(s, art)) {
        const auto [start, end] = __textFrameSpan(s, f);
        const uint64_t story = __payload<__TextFrameData>(*s.text.known(f)).story;
        shown = s.text.stories.at(story).text.substr(size_t(start), size_t(end - start));
    }
    std::vector<uint64_t> glyphs; // reading order
    const std::u32string text = codePoints(shown);
    int line = 0, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            // A carriage return followed by a line feed counts as one line break, not two.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            ++line;
            column = 0;
            continue;
        }
        // The column advances before the drawing test, so a space leaves a gap: "a b" draws at
        // columns 0 and 2.
        const float left = frame.rect.left + kGlyphAdvance * float(column++);
        const float top = frame.rect.top - kGlyphLineHeight * float(line);
        if (!drawsGlyph(c))
            continue;
        uint64_t outline = rectanglePath(m, frame.document, left, top, kGlyphWidth, kGlyphHeight);
        // These letters get a centred hole: half the difference in width and height is left on
        // each side, and both rectangles go into one compound path.
        if (c == U'o' || c == U'O') {
            uint64_t compound = m.makeArt(frame.document, kHostCompoundPathArt);
            m.attach(outline, __HostSlot{compound, 0});
            uint64_t hole =
                rectanglePath(m, frame.document, left + (kGlyphWidth - kGlyphHoleWidth) / 2,
                              top - (kGlyphHeight - kGlyphHoleHeight) / 2, kGlyphHoleWidth, kGlyphHoleHeight);
            m.attach(hole, __HostSlot{compound, 0});
            outline = compound;
        }
        glyphs.push_back(outline);
    }
    // Each attach at the back: the last glyph is attached first, so the first glyph ends up last.
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it)
        m.attach(*it, __HostSlot{group, 0});
    // The group has not been attached to anything here, so placing it is up to the caller.
    return group;
}

void installTextSuites(Host& host) {
    // The callbacks keep this plain pointer and are stored in the state's own model, so the state
    // must stay at the same address while they are in use.
    __HostState* s = &host.state();
    s->model.textArtMade = [s](uint64_t art) { __textArtMade(*s, art); };
    s->model.textArtCopied = [s](uint64_t source, uint64_t copy) { __textArtCopied(*s, source, copy); };
    s->model.textArtGone = [s](uint64_t art) { __textArtGone(*s, art); };
    textsuite::__installTextRangeSuites(host);
    textsuite::__installTextStorySuites(host);
    __installTextCounting(host);
}

} // namespace hostsim
