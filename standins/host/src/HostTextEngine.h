// The host's text engine: its objects, the ledger of the references callers hold on them, and the text model of the
// documents' stories. Not for plug-ins or tests (HostText.h is theirs).
//
// How it works (our own choices where the framework leaves them open):
// - Every object has a kind and a number; numbers come from the host's handle counter and are never reused. Every
//   reference an entry writes to an output carries one caller reference ("AI Font Suite" 26's excepted); entry 0
//   adds one, entry 1 takes one, both do nothing for null; entry 2 answers 1 for null and for a reference the engine
//   never gave out or has freed, else 0.
// - Persistent objects (stories, a document's story set, paragraphs, frames, named styles) belong to their document,
//   fonts to their host font; they live without caller references. Transient ones (ranges, sets, features,
//   inspectors, arrays, iterators, paints, tab stops, style lists) are freed with their last caller reference and
//   last holder: a set holds its members, an iterator its collection, paragraph features their tab stops and
//   default character features.
// - An object that dies while counted or held (a removed paragraph, a story that lost its last frame, a closed
//   document's) still answers entries 0 to 2; its other entries answer kHostDeadHandleErr. Any call on a freed
//   object answers kHostDeadHandleErr; both are recorded as dead calls. A release below 0 is an over-release.
// - A failing call, injected or not, writes no output and changes nothing.
// - Stories per document in creation order (their index is their position). A story is UTF-16 text; per character
//   local attributes, a named character style and a manual kern; per paragraph local attributes and a named
//   paragraph style; frames in thread order; a reflow counter; its live ranges.
// - Paragraphs end after each CR, the last has none, an empty story has one. LF is an ordinary character (a forced
//   line break). Paragraph objects are kept per ordinal; those past the count die. Words are maximal runs of
//   characters other than space, tab, CR, LF, U+2000 to U+200A, U+2028, U+2029 and U+3000. Runs are maximal spans
//   of equal local character attributes and named style within the text asked about.
// - An attribute's effective value: the local one, else the named style's, else the document default (all
//   assigned: "DejaVu Sans", size 12, a black RGB fill, justification 0, the rest zero).
// - Frames: lines end at CR, LF or CR LF and are 14 units high; a frame shows the next max(1, floor(height / 14))
//   lines, the last frame the rest.
// - Edits: inserting k units at p moves every position > p by k, and the inserting range grows over the new text;
//   removing [a, b) moves (a, b] to a and later positions by a - b. Inserted text takes the attributes of the
//   character before p (after it, at 0).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Host.h"
#include "HostJournaled.h"

namespace hostsim {

struct __HostState;
struct __TextStoryAsRead;

// ---- kinds: one per reference type, with its suite

enum class __TextKind : uint8_t {
    applicationPaint,
    arrayApplicationPaintRef,
    arrayArrayReal,
    arrayBool,
    arrayComposerEngine,
    arrayFigureStyle,
    arrayFontBaselineOption,
    arrayFontCapsOption,
    arrayFontOpenTypePositionOption,
    arrayFontRef,
    arrayInteger,
    arrayLeadingType,
    arrayLineCapType,
    arrayLineJoinType,
    arrayParagraphJustification,
    arrayReal,
    arrayStrikethroughPosition,
    arrayUnderlinePosition,
    charFeatures,
    charInspector,
    charStyle,
    charStyles,
    charStylesIterator,
    font,
    paraFeatures,
    paraInspector,
    paraStyle,
    paraStyles,
    paraStylesIterator,
    paragraph,
    paragraphsIterator,
    stories,
    story,
    tabStop,
    tabStops,
    tabStopsIterator,
    textFrame,
    textFramesIterator,
    textRange,
    textRanges,
    textRunsIterator,
    wordsIterator,
    count
};

struct __TextKindInfo {
    const char* name;  // as the audit names it: "text range", "story", ...
    const char* suite; // its suite's name and version
    int32_t version;
    bool persistent;
};
const __TextKindInfo& __textKindInfo(__TextKind kind);

// ---- attribute values

// A paint: a host colour, or one a test marked as having none.
struct __TextPaint {
    HostColor color{};
    bool convertible = true;
    bool operator==(const __TextPaint& other) const;
};

struct __TextTabStopValue {
    int32_t type = 0;
    float position = 0;
    bool hasLeader = false;
    std::u16string leader;
    uint16_t decimal = 0;
    bool operator==(const __TextTabStopValue&) const = default;
};

// Attribute value types, as the features suites carry them.
enum class __TextAttrType : uint8_t { boolean, integer, real, font, paint, reals, tabStops, chars };

// Character attributes: the 48 of the character features in their getters' order (0 font ... 47 language), then
// synthetic bold (48) and italic (49).
constexpr int kTextCharAttrCount = 50;
constexpr int kTextCharSyntheticBold = 48;
constexpr int kTextCharSyntheticItalic = 49;
constexpr int kTextCharAutoKern = 9;
constexpr int kTextCharFontSize = 1;
constexpr int kTextCharFont = 0;
constexpr int kTextCharFillColor = 30;
// Paragraph attributes: the 31 of the paragraph features in their getters' order (0 justification ... 30 composer).
constexpr int kTextParaAttrCount = 31;
constexpr int kTextParaTabStops = 26;
constexpr int kTextParaDefaultChars = 29;

extern const std::array<__TextAttrType, kTextCharAttrCount> kTextCharAttrTypes;
extern const std::array<__TextAttrType, kTextParaAttrCount> kTextParaAttrTypes;

// Font sizes the host holds, in points (the host application's own limits). Whatever sets a size (the character
// features, local attributes, document defaults, named styles, the SVG reader) refuses any other: NaN, the
// infinities, 0 and below, and sizes past float's range among them. The suites refuse with kHostOutOfRangeErr.
constexpr double kTextMinFontSize = 0.1;
constexpr double kTextMaxFontSize = 1296.0;
bool __textHoldsFontSize(double points);
// Whether the engine holds a real for a character (paragraph) attribute: a finite one, and a font size in its range.
bool __textHoldsCharReal(int attribute, float value);
bool __textHoldsParaReal(int attribute, float value);
// Dash lengths the engine holds: finite and not negative. A colour: gray, RGB and CMYK channels each within 0 to 1.
// The suites refuse others with kHostOutOfRangeErr, as every value out of what the engine holds (kHostBadParameterErr
// is for an argument missing or malformed).
bool __textHoldsDashes(const std::vector<float>& dashes);
bool __textHoldsColor(const HostColor& color);

// integer also carries booleans and codes; a font is its engine font's number.
using __TextCharValue = std::variant<int32_t, float, uint64_t, __TextPaint, std::vector<float>>;
struct __TextCharAttrs {
    std::array<std::optional<__TextCharValue>, kTextCharAttrCount> values{};
    bool operator==(const __TextCharAttrs&) const = default;
    bool empty() const;
};
// Character attributes held as a paragraph attribute: shared and never changed in place, so that a paragraph record
// stays small whatever it holds (an edit copies one for every paragraph it makes).
class __TextCharAttrsBox {
public:
    __TextCharAttrsBox(const __TextCharAttrs& attrs) : attrs_(std::make_shared<const __TextCharAttrs>(attrs)) {}
    const __TextCharAttrs& get() const { return *attrs_; }
    bool operator==(const __TextCharAttrsBox& other) const {
        return attrs_ == other.attrs_ || *attrs_ == *other.attrs_;
    }

private:
    std::shared_ptr<const __TextCharAttrs> attrs_;
};
using __TextParaValue = std::variant<int32_t, float, std::vector<__TextTabStopValue>, __TextCharAttrsBox>;
// A paragraph's attribute values, held apart from its record (none until one is set): a story keeps one record per
// paragraph in order, and an edit that moves records moves a pointer each.
class __TextParaValues {
public:
    using Values = std::array<std::optional<__TextParaValue>, kTextParaAttrCount>;
    using value_type = Values::value_type;

    __TextParaValues() = default;
    __TextParaValues(const __TextParaValues& other)
        : values_(other.values_ ? std::make_unique<Values>(*other.values_) : nullptr) {}
    __TextParaValues(__TextParaValues&&) noexcept = default;
    __TextParaValues& operator=(const __TextParaValues& other) {
        if (this != &other)
            values_ = other.values_ ? std::make_unique<Values>(*other.values_) : nullptr;
        return *this;
    }
    __TextParaValues& operator=(__TextParaValues&&) noexcept = default;

    const std::optional<__TextParaValue>& operator[](size_t i) const { return values_ ? (*values_)[i] : none()[i]; }
    std::optional<__TextParaValue>& operator[](size_t i) { return all()[i]; }
    static constexpr size_t size() { return size_t(kTextParaAttrCount); }
    Values::const_iterator begin() const { return values_ ? values_->begin() : none().begin(); }
    Values::const_iterator end() const { return values_ ? values_->end() : none().end(); }
    Values::iterator begin() { return all().begin(); }
    Values::iterator end() { return all().end(); }
    bool operator==(const __TextParaValues& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    static const Values& none() {
        static const Values empty{};
        return empty;
    }
    Values& all() {
        if (!values_)
            values_ = std::make_unique<Values>();
        return *values_;
    }
    std::unique_ptr<Values> values_;
};
struct __TextParaAttrs {
    __TextParaValues values;
    bool operator==(const __TextParaAttrs&) const = default;
    bool empty() const;
};

// ---- objects

// What an object of a kind keeps besides its ledger entry; each kind's source file derives its own.
struct __TextPayload {
    virtual ~__TextPayload() = default;
};

struct __TextObject {
    __TextKind kind = __TextKind::count;
    uint64_t document = 0;      // persistent objects: their document (0 for fonts)
    int32_t references = 0;     // caller references
    int32_t holders = 0;        // live objects holding this one
    bool alive = true;          // false: died while counted or held
    std::vector<uint64_t> held; // objects this one holds
    std::unique_ptr<__TextPayload> data;
};

// Payloads of the text model's kinds.
struct __TextRangeData : __TextPayload {
    uint64_t story = 0;
    int32_t start = 0;
    int32_t end = 0;
};
struct __TextFrameData : __TextPayload {
    uint64_t story = 0;
    uint64_t art = 0; // 0: its art is gone
};
struct __TextParagraphData : __TextPayload {
    uint64_t story = 0;
    int32_t ordinal = 0;
};
struct __TextStoryData : __TextPayload {
    uint64_t story = 0; // the story object itself (so payload users need not know the number)
};
// A set of ranges, an iterator over ranges, paragraphs, frames or stories: the numbers of its members (held), and
// where an iterator stands.
struct __TextListData : __TextPayload {
    std::vector<uint64_t> members;
    size_t position = 0;
};
// A named style, character or paragraph.
struct __TextStyleData : __TextPayload {
    std::u16string name;
    __TextCharAttrs chars;
    __TextParaAttrs paras;
};
// What an undo step keeps of a named style's definition.
struct __TextStyleKept {
    std::u16string name;
    __TextCharAttrs chars;
    __TextParaAttrs paras;
    bool operator==(const __TextStyleKept&) const = default;
};

// Payloads the attribute suites share with the range suites.
struct __TextCharFeaturesData : __TextPayload {
    __TextCharAttrs attrs;
};
struct __TextParaFeaturesData : __TextPayload {
    __TextParaAttrs attrs;
};
// An inspector looks at the text of its ranges (held range objects that follow edits) when asked.
struct __TextInspectorData : __TextPayload {
    std::vector<uint64_t> ranges;
};
// A list of named styles of a document.
struct __TextStyleListData : __TextPayload {
    uint64_t document = 0;
    std::vector<uint64_t> styles;
};

// A span of a story's text.
struct __TextSpan {
    uint64_t story = 0;
    int32_t start = 0;
    int32_t end = 0;
};

// ---- the text model

struct __TextStoryModel {
    uint64_t document = 0;
    std::u16string text;
    // Per UTF-16 unit: its properties (an index into `props`) and its manual kern.
    struct Props {
        __TextCharAttrs local;
        uint64_t style = 0; // a named character style, 0 for none
        bool operator==(const Props&) const = default;
    };
    std::vector<Props> props;
    std::vector<uint32_t> charProps;
    // How many units use each entry of `props`, and the entries in use by the hash of their record: an entry no unit
    // uses is freed (its record emptied, its index kept in `freeProps` for the next new record).
    std::vector<uint32_t> propUses;
    std::unordered_multimap<size_t, uint32_t> propsByHash;
    std::vector<uint32_t> freeProps;
    // Where each CR stands, in order: paragraph bounds without a walk over the text.
    std::vector<int32_t> breaks;
    std::vector<int32_t> kerns;
    struct Para {
        __TextParaAttrs local;
        uint64_t style = 0;
    };
    std::vector<Para> paras;           // one per paragraph
    std::vector<uint64_t> paraObjects; // paragraph objects by ordinal, 0 where none was asked for
    std::vector<uint64_t> frames;      // frame objects in thread order
    std::set<uint64_t> ranges;         // live ranges over the story
    int32_t reflowSuspended = 0;
    // A story read from a file: what it was then (HostSvgText.h), so that unchanged it is written as it came.
    std::shared_ptr<const __TextStoryAsRead> asRead;
};

struct __TextDocumentModel {
    std::vector<uint64_t> stories;    // story objects in creation order
    uint64_t storySet = 0;            // the document's "Stories" object, made when first asked for
    std::vector<uint64_t> charStyles; // named styles, "Normal" first
    std::vector<uint64_t> paraStyles;
    __TextCharAttrs charDefaults;
    __TextParaAttrs paraDefaults;
    struct Span {
        uint64_t story;
        int32_t start;
        int32_t end;
    };
    std::vector<Span> selection;
    uint64_t focus = 0; // a story, 0 for none
};

struct __HostTextEngineState {
    std::unordered_map<uint64_t, __TextObject> objects;
    __Journaled<std::unordered_map<uint64_t, __TextStoryModel>> stories; // by story object
    __Journaled<std::map<uint64_t, __TextDocumentModel>> documents;
    __Journaled<std::unordered_map<uint64_t, uint64_t>> frameOfArt; // text-frame art -> the frame it shows
    std::vector<HostCall> overReleases;
    // The array the next inspector call gives, when a test has planted one.
    std::optional<std::vector<std::optional<std::variant<int32_t, float, uint64_t>>>> plantedInspectorArray;
    bool plantedInspectorArrayNull = false;

    // ---- the ledger
    // A new object of the kind carrying one caller reference (transient kinds) or none (persistent kinds).
    uint64_t make(__TextKind kind, std::unique_ptr<__TextPayload> data, uint64_t document = 0);
    // The live object of the kind, or null (freed, dead or of another kind).
    __TextObject* live(uint64_t id, __TextKind kind);
    __TextObject* known(uint64_t id); // live or dead, not freed
    // Hands one more caller reference on an object to an output.
    void giveReference(uint64_t id);
    // The holder relation: `holder` keeps `member` until it is freed itself.
    void hold(uint64_t holder, uint64_t member);
    // A persistent object's end (or a transient one's forced end): freed when nothing counts or holds it, else dead.
    void kill(uint64_t id);
    // Frees the object when it has no caller references and no holders (transient or dead ones).
    void collect(uint64_t id);

    // The ledger object of an engine font (fonts are persistent and belong to their host font), made when first
    // needed.
    uint64_t fontObject(uint64_t number);

    // ---- documents and stories
    __TextDocumentModel& documentModel(uint64_t document);
    __TextStoryModel* storyModel(uint64_t story); // a live story's model
    uint64_t newStory(uint64_t document, const std::u16string& text);
    uint64_t storySetOf(uint64_t document);
    void closeDocument(uint64_t document);
};

// ---- model operations shared by the suites (HostTextModel.cpp)

// Paragraph bounds [start, end) of a story's text, one per paragraph.
std::vector<std::pair<int32_t, int32_t>> __textParagraphs(const std::u16string& text);
// Run bounds over [start, end): maximal spans of equal properties.
std::vector<std::pair<int32_t, int32_t>> __textRuns(const __TextStoryModel& story, int32_t start, int32_t end);
// Line bounds as the glyph layout makes them, each [start, end) with its line end included.
std::vector<std::pair<int32_t, int32_t>> __textLines(const std::u16string& text);
// The [start, end) a frame shows.
std::pair<int32_t, int32_t> __textFrameSpan(const __HostState& s, uint64_t frame);
// Inserts text at `at`, with the properties of the character before it (after it at 0); moves ranges.
void __textInsert(__HostTextEngineState& e, uint64_t story, int32_t at, const std::u16string& text,
                  uint64_t growingRange);
void __textRemove(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end);
// Replaces the whole text (tests, the art model's text setter): properties of the first character carry over.
void __textReplaceAll(__HostTextEngineState& e, uint64_t story, const std::u16string& text);
// The effective value of a character (paragraph) attribute at a position (ordinal). A font is an engine font number:
// whoever hands it out makes its ledger object with fontObject first.
std::optional<__TextCharValue> __effectiveCharValue(const __HostState& s, uint64_t story, int32_t at, int attribute);
std::optional<__TextParaValue> __effectiveParaValue(const __HostState& s, uint64_t story, int32_t ordinal,
                                                    int attribute);
// Index of the properties entry equal to `props`, added when new; the caller gives it its users with
// __textUseProps. Found by hash.
uint32_t __textInternProps(__TextStoryModel& story, const __TextStoryModel::Props& props);
// Gives the units [start, end) the properties entry `index`, freeing an entry left without users.
void __textUseProps(__TextStoryModel& story, size_t start, size_t end, uint32_t index);
// Gives the unit the properties `props`.
void __textSetProps(__TextStoryModel& story, size_t at, const __TextStoryModel::Props& props);
// Rebuilds the uses, the hash index and the paragraph bounds from the text and its units' entries (after the story's
// text and entries were set whole).
void __textReindex(__TextStoryModel& story);
// The paragraph holding a position (the number of CRs before it), and a paragraph's bounds [start, end).
int32_t __textParagraphAt(const __TextStoryModel& story, int32_t at);
std::pair<int32_t, int32_t> __textParagraphBounds(const __TextStoryModel& story, int32_t ordinal);
// Ordinals [first, last] of the paragraphs a span meets (an empty span: its own paragraph).
std::pair<int32_t, int32_t> __textParagraphsMeeting(const __TextStoryModel& story, int32_t start, int32_t end);
// The characters [start, end) whose attributes a span reports: its own; for an empty span (a caret) the character
// typing there takes its attributes from, the one before it (after it at the start). Empty for an empty story.
std::pair<int32_t, int32_t> __textCharactersOf(const __TextStoryModel& story, int32_t start, int32_t end);
// Replaces [start, end) with `text` whose units take the properties entry `props`: a position before the span stays,
// one after it moves with the text after it, one inside it goes to the end of the new text.
void __textReplace(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end, const std::u16string& text,
                   uint32_t props);
// Word bounds within [start, end) of the text, as Unicode's word boundaries make them; a word holds a letter, digit
// or ideograph (spaces and punctuation between words are none). Callers pass bounds at white space or the text's ends.
std::vector<std::pair<int32_t, int32_t>> __textWordsIn(const std::u16string& text, int32_t start, int32_t end);
// The words a span meets (an empty span: the word it stands in), looking only at the span and the words at its ends.
std::vector<std::pair<int32_t, int32_t>> __textWordsMeeting(const std::u16string& text, int32_t start, int32_t end);

// Properties of a document's text as text moved into another document keeps them: a named style comes along into the
// target's list (the target's own style of that name where it looks the same; where it looks otherwise, the target's
// style with the moved text's look kept as local attributes), so that its look never depends on the other document.
__TextStoryModel::Props __textAdoptProps(__HostTextEngineState& e, const __TextStoryModel::Props& props, uint64_t from,
                                         uint64_t to);
__TextStoryModel::Para __textAdoptPara(__HostTextEngineState& e, const __TextStoryModel::Para& para, uint64_t from,
                                       uint64_t to);

// The frame a live text-frame art shows, 0 for none.
uint64_t __textFrameOfArt(const __HostState& s, uint64_t art);
// The art model's hooks: text-frame art made (a new story), copied (a new story of the source frame's lines and
// attributes) or gone (its frame leaves its story; a story without frames dies).
void __textArtMade(__HostState& s, uint64_t art);
void __textArtCopied(__HostState& s, uint64_t source, uint64_t copy);
void __textArtGone(__HostState& s, uint64_t art);
// Entries 0 to 2 of every engine suite.
void __installTextCounting(Host& host);

// The engine's font number for a host font name (0 when the host has none).
uint64_t __textFontNamed(const __HostState& s, const std::u16string& name);

} // namespace hostsim
