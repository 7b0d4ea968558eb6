// The host's text engine as tests build and read it: text-frame art showing frames of stories, the stories' text and
// attributes, and the ledger of the references plug-ins hold on the engine's objects. Free functions over a Host,
// like HostArtModel.h. Every text-frame art shows a frame of a story: art made by any means gets a new story of its
// own, a copy of the art a new story of the lines its source showed.
//
// Glyph outlines (what expanding a text frame with flag 2 makes), by our own layout: characters (code points) run
// from the frame rectangle's top-left, each advancing 10 units; a line end (CR, LF, or CR LF as one) starts a line
// 14 units lower. Each character that draws a glyph becomes a closed path, the rectangle 8 wide and 12 high at the
// top-left of its cell; 'o' and 'O' a compound path of that rectangle and a 4 x 6 hole in its middle. The group
// holds them in reverse reading order: its last child is the first glyph. Characters that draw nothing: control
// characters, space, U+2000 to U+200D, U+2028, U+2029, U+202F, U+205F, U+2060 and U+3000.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Host.h"
#include "HostContainers.h"

namespace hostsim {

constexpr float kGlyphAdvance = 10.0f;
constexpr float kGlyphLineHeight = 14.0f;
constexpr float kGlyphWidth = 8.0f;
constexpr float kGlyphHeight = 12.0f;
constexpr float kGlyphHoleWidth = 4.0f;
constexpr float kGlyphHoleHeight = 6.0f;

// Text-frame art at the back of `container` over `rect`: a new story of `text` with its one frame. Null as
// addRectArt answers it.
HostArtHandle addTextFrame(Host& host, HostArtHandle container, const HostRealRect& rect, const std::u16string& text);
// Text-frame art beside `previous` showing the next frame of its story. Null when `previous` is no live text-frame art
// in the tree.
HostArtHandle threadTextFrame(Host& host, HostArtHandle previous, const HostRealRect& rect);

// The story a text-frame art shows, as the engine has it; story null for anything else.
struct HostTextStoryInfo {
    ATE::_Story* story = nullptr;
    std::u16string text;
    int32_t index = -1;                   // among its document's stories
    std::vector<ATE::_TextFrame*> frames; // thread order
    int32_t reflowSuspended = 0;
};
HostTextStoryInfo textStoryOf(const Host& host, HostArtHandle art);

// Sets the text of the story the art shows (the new text takes the attributes of the old text's last character, as
// text inserted after it would). False for anything but live text-frame art.
bool setFrameText(Host& host, HostArtHandle frame, const std::u16string& text);
// The text of the story the art shows; empty for anything but live text-frame art.
std::u16string frameText(const Host& host, HostArtHandle frame);
// How many property sets (local attributes and named style) the characters of the frame's story use; the engine keeps
// no others.
size_t textPropertySets(const Host& host, HostArtHandle frame);
// The lines of the frame's story as UTF-8, each without the break that ends it (CR, LF or CR LF).
std::vector<std::string> frameLines(const Host& host, HostArtHandle frame);
// Attribute values as tests set and read them: integers (booleans, codes), reals. Character attributes are numbered
// 0 (font) to 47 (language) in the character features' getter order, then 48 synthetic bold and 49 synthetic italic;
// paragraph attributes 0 (justification) to 30 (composer) in the paragraph features' order.
using TextAttrValue = std::variant<int32_t, float>;

// Local character attribute over [start, end) of the art's story; nullopt clears it. False for anything but live
// text-frame art, a span outside the text or an attribute that is no integer or real.
bool setLocalCharAttribute(Host& host, HostArtHandle art, int32_t start, int32_t end, int attribute,
                           std::optional<TextAttrValue> value);
std::optional<TextAttrValue> localCharAttribute(const Host& host, HostArtHandle art, int32_t at, int attribute);
// The same for the paragraph at an ordinal.
bool setLocalParaAttribute(Host& host, HostArtHandle art, int32_t paragraph, int attribute,
                           std::optional<TextAttrValue> value);
std::optional<TextAttrValue> localParaAttribute(const Host& host, HostArtHandle art, int32_t paragraph, int attribute);
// A document's default for an attribute.
bool setCharDefault(Host& host, HostDocumentRef document, int attribute, TextAttrValue value);
bool setParaDefault(Host& host, HostDocumentRef document, int attribute, TextAttrValue value);
std::optional<TextAttrValue> charDefault(const Host& host, HostDocumentRef document, int attribute);
std::optional<TextAttrValue> paraDefault(const Host& host, HostDocumentRef document, int attribute);

// Named styles: defines a new one (after "Normal" and the others) or redefines the one of that name.
bool defineCharStyle(Host& host, HostDocumentRef document, const std::u16string& name,
                     const std::vector<std::pair<int, TextAttrValue>>& attributes);
bool defineParaStyle(Host& host, HostDocumentRef document, const std::u16string& name,
                     const std::vector<std::pair<int, TextAttrValue>>& attributes);
// Names of the named styles in order, "Normal" first.
std::vector<std::u16string> charStyleNames(const Host& host, HostDocumentRef document);
// An attribute a named character style sets; nullopt when it sets none or there is no such style.
std::optional<TextAttrValue> charStyleAttribute(const Host& host, HostDocumentRef document, const std::u16string& name,
                                                int attribute);
std::vector<std::u16string> paraStyleNames(const Host& host, HostDocumentRef document);
// Sets (name) or clears ("") the named style over a span or a paragraph; false when no style has the name.
bool setNamedCharStyle(Host& host, HostArtHandle art, int32_t start, int32_t end, const std::u16string& name);
bool setNamedParaStyle(Host& host, HostArtHandle art, int32_t paragraph, const std::u16string& name);
// The named style at a position (paragraph); "" for none.
std::u16string namedCharStyleAt(const Host& host, HostArtHandle art, int32_t at);
std::u16string namedParaStyleAt(const Host& host, HostArtHandle art, int32_t paragraph);

// The manual kern of a character.
bool setTextKern(Host& host, HostArtHandle art, int32_t at, int32_t value);
std::optional<int32_t> textKern(const Host& host, HostArtHandle art, int32_t at);

// The text selection of a document: spans of stories.
struct TextSpanInfo {
    ATE::_Story* story = nullptr;
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const TextSpanInfo&) const = default;
};
bool setTextSelection(Host& host, HostDocumentRef document, const std::vector<TextSpanInfo>& spans);
std::vector<TextSpanInfo> textSelection(const Host& host, HostDocumentRef document);
// The story with the text focus (null: none).
bool setTextFocus(Host& host, HostDocumentRef document, ATE::_Story* story);
ATE::_Story* textFocus(const Host& host, HostDocumentRef document);

// An engine font no host font has ("AI Font Suite" 27 fails for it).
ATE::_Font* addEngineFontWithoutHostFont(Host& host);
// Marks a live paint as one with no host colour ("AIATE Paint Suite" 0 fails for it).
bool markPaintUnconvertible(Host& host, ATE::_ApplicationPaint* paint);
// The array the next inspector array getter gives instead of reading the text: its items (a null item, a repeat,
// values outside every mapping are all allowed), or a null array.
using TextArrayItem = std::variant<int32_t, float, const void*>;
void plantInspectorArray(Host& host, const std::vector<std::optional<TextArrayItem>>& items);
void plantNullInspectorArray(Host& host);

// The span [start, end) a live range covers, in UTF-16 units; nothing for a dead one.
std::optional<std::pair<int32_t, int32_t>> textRangeSpan(const Host& host, HostTextRangeRef range);
// Whether the code point draws a glyph in the outlines.
bool drawsGlyph(char32_t c);

struct TextObjectName {
    std::string kind;
    uint64_t number = 0;
    bool operator==(const TextObjectName&) const = default;
};

struct TextEngineAudit {
    // Objects on which callers hold references ("text frame", "text range", "story", ...), in handle order.
    std::vector<HeldReferences> held;
    // Transient objects still alive (ranges, sets, features, iterators, ...), in number order.
    std::vector<TextObjectName> liveTransients;
    // Releases of a reference the engine no longer knows.
    std::vector<HostCall> overReleases;
    // Calls of the text-engine suites (and "AI Text Frame Suite") given a dead or unknown handle.
    std::vector<HostCall> deadCalls;
    bool clean() const { return held.empty() && liveTransients.empty() && overReleases.empty() && deadCalls.empty(); }
};
TextEngineAudit textEngineAudit(const Host& host);
// Lines for failure messages.
std::string describe(const TextEngineAudit& audit);

} // namespace hostsim
