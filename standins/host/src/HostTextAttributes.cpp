// The attribute tables, the makers of attribute objects and the text's attributes over spans.
#include "HostTextAttributes.h"

#include <algorithm>
#include <utility>

#include "HostState.h"

namespace hostsim {

// A row's position is its attribute number, so the order must agree with the kTextChar constants:
// row 1 is kTextCharFontSize, row 9 kTextCharAutoKern, row 30 kTextCharFillColor. After the name
// come the get, set, clear and inspect entries: fontSize is read by entry 6, set by 81, cleared by
// 156 and inspected by 5. Synthetic bold and italic have an inspector entry only, while
// autoKernType and language have none. Moving a row without its constant would make one attribute
// answer for another.
const std::array<__TextAttributeInfo, kTextCharAttrCount> kTextCharAttributes{{
    {"font", 5, 80, 155, 4},
    {"fontSize", 6, 81, 156, 5},
    {"horizontalScale", 7, 82, 157, 6},
    {"verticalScale", 8, 83, 158, 7},
    {"autoLeading", 9, 84, 159, 10},
    {"leading", 10, 85, 160, 11},
    {"tracking", 11, 86, 161, 12},
    {"baselineShift", 12, 87, 162, 13},
    {"characterRotation", 13, 88, 163, 14},
    {"autoKernType", 14, 89, 164, -1},
    {"fontCapsOption", 15, 90, 165, 15},
    {"fontBaselineOption", 16, 91, 166, 16},
    {"fontOpenTypePositionOption", 17, 92, 167, 17},
    {"strikethroughPosition", 18, 93, 168, 18},
    {"underlinePosition", 19, 94, 169, 19},
    {"underlineOffset", 20, 95, 170, 20},
    {"ligature", 21, 96, 171, 21},
    {"discretionaryLigatures", 22, 97, 172, 22},
    {"contextualLigatures", 23, 98, 173, 23},
    {"alternateLigatures", 24, 99, 174, 24},
    {"oldStyle", 25, 100, 175, 25},
    {"fractions", 26, 101, 176, 26},
    {"ordinals", 27, 102, 177, 27},
    {"swash", 28, 103, 178, 28},
    {"titling", 29, 104, 179, 29},
    {"connectionForms", 30, 105, 180, 30},
    {"stylisticAlternates", 31, 106, 181, 31},
    {"ornaments", 32, 107, 182, 32},
    {"figureStyle", 33, 108, 183, 33},
    {"noBreak", 55, 130, 204, 54},
    {"fillColor", 56, 131, 205, 55},
    {"fill", 58, 133, 207, 57},
    {"fillVisible", 234, 236, 238, 79},
    {"strokeColor", 57, 132, 206, 56},
    {"stroke", 59, 134, 208, 58},
    {"strokeVisible", 235, 237, 239, 80},
    {"fillFirst", 60, 135, 209, 59},
    {"fillOverprint", 61, 136, 210, 60},
    {"strokeOverprint", 62, 137, 211, 61},
    {"fillBackgroundColor", 240, 242, 244, 81},
    {"fillBackground", 241, 243, 245, 82},
    {"lineCap", 63, 138, 212, 62},
    {"lineJoin", 64, 139, 213, 63},
    {"lineWidth", 65, 140, 214, 64},
    {"miterLimit", 66, 141, 215, 65},
    {"lineDashOffset", 67, 142, 216, 66},
    {"lineDashArray", 68, 143, 217, 67},
    {"language", 39, 114, 189, -1},
    {"syntheticBold", -1, -1, -1, 8},
    {"syntheticItalic", -1, -1, -1, 9},
}};

// The three spacing triples share one clear entry each (101 to 103); the default tab width has none.
const std::array<__TextAttributeInfo, kTextParaAttrCount> kTextParaAttributes{{
    {"justification", 5, 46, 87, 4},
    {"firstLineIndent", 6, 47, 88, 5},
    {"startIndent", 7, 48, 89, 6},
    {"endIndent", 8, 49, 90, 7},
    {"spaceBefore", 9, 50, 91, 8},
    {"spaceAfter", 10, 51, 92, 9},
    {"autoHyphenate", 11, 52, 93, 10},
    {"hyphenatedWordSize", 12, 53, 94, 11},
    {"preHyphenSize", 13, 54, 95, 12},
    {"postHyphenSize", 14, 55, 96, 13},
    {"consecutiveHyphenLimit", 15, 56, 97, 14},
    {"hyphenationZone", 16, 57, 98, 15},
    {"hyphenateCapitalized", 17, 58, 99, 16},
    {"hyphenationPreference", 18, 59, 100, 17},
    {"desiredWordSpacing", 19, 60, 101, 18},
    {"minWordSpacing", 21, 62, 101, 20},
    {"maxWordSpacing", 20, 61, 101, 19},
    {"desiredLetterSpacing", 22, 63, 102, 21},
    {"minLetterSpacing", 24, 65, 102, 23},
    {"maxLetterSpacing", 23, 64, 102, 22},
    {"desiredGlyphScaling", 25, 66, 103, 24},
    {"minGlyphScaling", 27, 68, 103, 26},
    {"maxGlyphScaling", 26, 67, 103, 25},
    {"singleWordJustification", 28, 69, 104, 27},
    {"autoLeadingPercentage", 29, 70, 105, 28},
    {"leadingType", 30, 71, 106, 29},
    {"tabStops", 31, 72, 107, -1},
    {"defaultTabWidth", 32, 73, -1, 31},
    {"everyLineComposer", 41, 82, 116, 40},
    {"defaultCharFeatures", 42, 83, 117, -1},
    {"composerEngine", 126, 127, 128, 44},
}};

void installTextAttributeSuites(Host& host) {
    installTextFeatureSuites(host);
    installTextInspectorSuites(host);
    installTextAttributeObjectSuites(host);
}

// ---- makers

ATE::_Font* __giveFont(__HostTextEngineState& e, uint64_t font) {
    if (!font)
        return nullptr;
    // Makes the ledger object when the font has none yet, so it has to come before the lookup.
    e.fontObject(font);
    __TextObject* o = e.known(font);
    if (!o || o->kind != __TextKind::font)
        return nullptr;
    // Counted only after the kind check, so a null answer leaves no reference behind for anyone to
    // release.
    e.giveReference(font);
    return handleRef<ATE::_Font*>(font);
}

// Does nothing when either object is gone or the hold does not exist, so the holder count drops
// only together with an entry of `held`.
void __unhold(__HostTextEngineState& e, uint64_t holder, uint64_t member) {
    __TextObject* h = e.known(holder);
    __TextObject* m = e.known(member);
    if (!h || !m)
        return;
    auto it = std::find(h->held.begin(), h->held.end(), member);
    if (it == h->held.end())
        return;
    h->held.erase(it);
    --m->holders;
    // Comes last because it may free the object `m` points to; with caller references or other
    // holders left, the member lives on.
    e.collect(member);
}

// To keep the object, its holder must have been given its hold before this call: with no holder
// and no other reference, the object is freed here.
void __releaseMadeReference(__HostTextEngineState& e, uint64_t id) {
    if (__TextObject* o = e.known(id)) {
        --o->references;
        e.collect(id);
    }
}

uint64_t __makeCharFeatures(__HostTextEngineState& e, const __TextCharAttrs& attrs) {
    auto data = std::make_unique<__TextCharFeaturesData>();
    data->attrs = attrs;
    return e.make(__TextKind::charFeatures, std::move(data));
}

// Stops may come in any order and may share a position: for 36, 72, 36 the second stop at 36
// replaces the first, which is freed, and the set ends with two members. The set itself keeps its
// one caller reference for whoever asked for it.
uint64_t __makeTabStops(__HostTextEngineState& e, const std::vector<__TextTabStopValue>& stops) {
    uint64_t set = e.make(__TextKind::tabStops, std::make_unique<__TextTabStopsData>());
    for (const __TextTabStopValue& stop : stops) {
        auto data = std::make_unique<__TextTabStopData>();
        data->stop = stop;
        uint64_t id = e.make(__TextKind::tabStop, std::move(data));
        // The order of these three calls matters. The hold keeps the stop alive once its maker's
        // reference goes, and filing expects a stop the set already holds. Each stop ends with no
        // caller reference and one holder, the set.
        e.hold(set, id);
        __fileTabStop(e, set, id);
        __releaseMadeReference(e, id);
    }
    return set;
}

// Serves both a new stop and a member whose position has changed. Both numbers must name known
// objects of the right kinds, since the lookups are not checked for null.
void __fileTabStop(__HostTextEngineState& e, uint64_t set, uint64_t stop) {
    auto dataOf = [&](uint64_t id) -> __TextTabStopData& {
        return static_cast<__TextTabStopData&>(*e.known(id)->data);
    };
    std::vector<uint64_t>& members = static_cast<__TextTabStopsData&>(*e.known(set)->data).stops;
    // Takes a moved member out of its old place first. Otherwise the search below could meet the
    // stop itself at an equal position and end the set's hold on it.
    std::erase(members, stop);
    dataOf(stop).set = set;
    const float position = dataOf(stop).stop.position;
    // The first member at or past the position. With members at 36 and 72, a stop at 50 goes in
    // before 72, one at 72 takes that member's place, and one at 100 goes to the end.
    auto at =
        std::find_if(members.begin(), members.end(), [&](uint64_t id) { return dataOf(id).stop.position >= position; });
    // The exchange puts the new number in the list before the old stop is let go, so the list does
    // not name a stop that may just have been freed.
    if (at != members.end() && dataOf(*at).stop.position == position)
        __unhold(e, set, std::exchange(*at, stop));
    else
        members.insert(at, stop);
}

uint64_t __makeParaFeatures(__HostTextEngineState& e, const __TextParaAttrs& attrs) {
    auto data = std::make_unique<__TextParaFeaturesData>();
    data->attrs = attrs;
    return e.make(__TextKind::paraFeatures, std::move(data));
}

namespace {

// The first held object of the kind, or 0; enough because paragraph features hold at most one of
// each kind asked for here.
uint64_t heldOfKind(__TextObject& holder, __HostTextEngineState& e, __TextKind kind) {
    for (uint64_t id : holder.held)
        if (__TextObject* o = e.known(id); o && o->kind == kind)
            return id;
    return 0;
}

// Any kind other than tabStops is taken as the default character features, so callers must pass
// one of those two kinds.
int paraAttributeOf(__TextKind kind) {
    return kind == __TextKind::tabStops ? kTextParaTabStops : kTextParaDefaultChars;
}

} // namespace

// `features` must name a paragraph features object, as its payload is cast unchecked. The number
// returned carries no caller reference of its own: code that hands the object out has to count
// one.
uint64_t __paraFeatureObject(__HostTextEngineState& e, uint64_t features, __TextKind kind) {
    __TextObject* o = e.known(features);
    if (!o)
        return 0;
    // A held object wins: once it exists the stored value is empty, and edits made through the
    // object are what counts.
    if (uint64_t held = heldOfKind(*o, e, kind))
        return held;
    auto& value = static_cast<__TextParaFeaturesData&>(*o->data).attrs.values[size_t(paraAttributeOf(kind))];
    if (!value)
        return 0;
    const uint64_t made = kind == __TextKind::tabStops
                              ? __makeTabStops(e, std::get<std::vector<__TextTabStopValue>>(*value))
                              : __makeCharFeatures(e, std::get<__TextCharAttrsBox>(*value).get());
    // From here the attribute lives in the held object alone. A value left behind would be a
    // second copy that edits to the object do not reach.
    value.reset();
    // Held before the maker's reference is dropped, or the new object would be freed at once.
    e.hold(features, made);
    __releaseMadeReference(e, made);
    return made;
}

void __clearParaFeatureObject(__HostTextEngineState& e, uint64_t features, __TextKind kind) {
    __TextObject* o = e.known(features);
    if (!o)
        return;
    // Value and held object are both dropped, since which of them carries the attribute depends on
    // whether the object was ever asked for. A caller still counting the object keeps it, detached
    // from these features.
    static_cast<__TextParaFeaturesData&>(*o->data).attrs.values[size_t(paraAttributeOf(kind))].reset();
    if (uint64_t held = heldOfKind(*o, e, kind))
        __unhold(e, features, held);
}

uint64_t __makePaint(__HostTextEngineState& e, const __TextPaint& paint) {
    auto data = std::make_unique<__TextPaintData>();
    data->paint = paint;
    return e.make(__TextKind::applicationPaint, std::move(data));
}

uint64_t __makeArray(__HostTextEngineState& e, __TextKind kind, std::vector<std::optional<__TextCharValue>> items) {
    auto data = std::make_unique<__TextArrayData>();
    data->items = std::move(items);
    return e.make(kind, std::move(data));
}

// Keeps the very range objects it is given, so later edits that move them show in what it reports.
// The caller's own references on the ranges are untouched and still the caller's to release.
uint64_t __makeInspector(__HostTextEngineState& e, __TextKind kind, const std::vector<uint64_t>& ranges) {
    auto data = std::make_unique<__TextInspectorData>();
    data->ranges = ranges;
    const uint64_t id = e.make(kind, std::move(data));
    for (uint64_t range : ranges)
        e.hold(id, range);
    return id;
}

// Bounds are read at call time, in the order the ranges were given. A dead range not yet freed
// still yields a span; the walks below skip a span whose story is no longer live.
std::vector<__TextSpan> __inspectorSpans(__HostTextEngineState& e, const __TextObject& inspector) {
    std::vector<__TextSpan> spans;
    for (uint64_t range : static_cast<const __TextInspectorData&>(*inspector.data).ranges)
        if (__TextObject* r = e.known(range)) {
            const auto& data = static_cast<const __TextRangeData&>(*r->data);
            spans.push_back(__TextSpan{data.story, data.start, data.end});
        }
    return spans;
}

__TextParaAttrs __paraFeatureValues(__HostTextEngineState& e, const __TextObject& features) {
    // Works on a copy, so reading the values neither changes the features nor turns held objects
    // back into values.
    __TextParaAttrs attrs = static_cast<const __TextParaFeaturesData&>(*features.data).attrs;
    for (uint64_t id : features.held) {
        __TextObject* o = e.known(id);
        if (o && o->kind == __TextKind::tabStops) {
            std::vector<__TextTabStopValue> stops;
            for (uint64_t member : static_cast<const __TextTabStopsData&>(*o->data).stops)
                if (__TextObject* stop = e.known(member))
                    stops.push_back(static_cast<const __TextTabStopData&>(*stop->data).stop);
            // A held set without stops gives an assigned, empty list, which is not the same as an
            // unassigned attribute.
            attrs.values[kTextParaTabStops] = std::move(stops);
        } else if (o && o->kind == __TextKind::charFeatures)
            attrs.values[kTextParaDefaultChars] = static_cast<const __TextCharFeaturesData&>(*o->data).attrs;
    }
    return attrs;
}

std::optional<std::optional<std::vector<std::optional<__TextCharValue>>>>
__takePlantedInspectorArray(__HostTextEngineState& e, __TextKind kind) {
    // A planted null array takes precedence, and any planted items are dropped with it, so they
    // cannot turn up in a later call.
    if (e.plantedInspectorArrayNull) {
        e.plantedInspectorArrayNull = false;
        e.plantedInspectorArray.reset();
        return std::optional<std::vector<std::optional<__TextCharValue>>>();
    }
    if (!e.plantedInspectorArray)
        return std::nullopt;
    // Taken out and reset before use, so a planted array answers one call only.
    const auto plantedItems = std::move(*e.plantedInspectorArray);
    e.plantedInspectorArray.reset();
    std::vector<std::optional<__TextCharValue>> items;
    for (const auto& planted : plantedItems) {
        if (!planted) {
            items.emplace_back();
            continue;
        }
        // Null when the planted element is an integer or a real; such elements are passed on as
        // they are, whatever the array's kind.
        const uint64_t* number = std::get_if<uint64_t>(&*planted);
        __TextObject* o = number ? e.known(*number) : nullptr;
        // The paint is copied out of the object the number names. A number naming no known paint
        // becomes a null element, so the array keeps its length. In kinds other than paint and
        // dash-pattern arrays the number itself is the value.
        if (number && kind == __TextKind::arrayApplicationPaintRef)
            items.emplace_back(o && o->kind == __TextKind::applicationPaint
                                   ? std::optional<__TextCharValue>(static_cast<__TextPaintData&>(*o->data).paint)
                                   : std::nullopt);
        else if (number && kind == __TextKind::arrayArrayReal) {
            if (!o || o->kind != __TextKind::arrayReal) {
                items.emplace_back();
                continue;
            }
            std::vector<float> reals;
            // Null elements inside the real array are left out, so 1, null, 3 becomes the pattern
            // 1, 3; the others must be floats.
            for (const auto& item : static_cast<__TextArrayData&>(*o->data).items)
                if (item)
                    reals.push_back(std::get<float>(*item));
            items.emplace_back(std::move(reals));
        } else
            std::visit([&](auto v) { items.emplace_back(__TextCharValue(v)); }, *planted);
    }
    return std::optional<std::vector<std::optional<__TextCharValue>>>(std::move(items));
}

// ---- the text's attributes over spans

namespace {

using Span = __TextSpan;

// An empty span still visits one character: a caret at 5 visits character 4, a caret at 0 visits
// character 0, and an empty story none. Spans that overlap visit their shared characters once for
// each span.
template <class Visit> void forEachCharacter(__HostState& s, const std::vector<Span>& spans, Visit&& visit) {
    for (const Span& span : spans) {
        const __TextStoryModel* story = s.text.storyModel(span.story);
        if (!story)
            continue;
        auto [start, end] = __textCharactersOf(*story, span.start, span.end);
        for (int32_t at = start; at < end; ++at)
            visit(span.story, *story, at);
    }
}

template <class Visit> void forEachParagraph(__HostState& s, const std::vector<Span>& spans, Visit&& visit) {
    for (const Span& span : spans) {
        const __TextStoryModel* story = s.text.storyModel(span.story);
        if (!story)
            continue;
        auto [first, last] = __textParagraphsMeeting(*story, span.start, span.end);
        // `last` is included, unlike the end of a character span: in "ab", CR, "cd" the span from
        // 1 to 4 visits paragraphs 0 and 1.
        for (int32_t ordinal = first; ordinal <= last; ++ordinal)
            visit(span.story, *story, ordinal);
    }
}

} // namespace

// Sizes 12, 12, 14, 12 give 12, 14. Characters without an effective value add nothing. Fonts come
// back as engine numbers, which __giveFont turns into references.
std::vector<__TextCharValue> __inspectChars(__HostState& s, const std::vector<Span>& spans, int attribute) {
    std::vector<__TextCharValue> values;
    forEachCharacter(s, spans, [&](uint64_t storyId, const __TextStoryModel&, int32_t at) {
        std::optional<__TextCharValue> v = __effectiveCharValue(s, storyId, at, attribute);
        if (v && std::find(values.begin(), values.end(), *v) == values.end())
            values.push_back(*v);
    });
    return values;
}

// A paragraph counts whole however little of it a span covers. Tab stop lists and default
// character features are compared by content, so equal settings on separate paragraphs give one
// value.
std::vector<__TextParaValue> __inspectParas(__HostState& s, const std::vector<Span>& spans, int attribute) {
    std::vector<__TextParaValue> values;
    forEachParagraph(s, spans, [&](uint64_t storyId, const __TextStoryModel&, int32_t ordinal) {
        std::optional<__TextParaValue> v = __effectiveParaValue(s, storyId, ordinal, attribute);
        if (v && std::find(values.begin(), values.end(), *v) == values.end())
            values.push_back(*v);
    });
    return values;
}

} // namespace hostsim
