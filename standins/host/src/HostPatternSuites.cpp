// "AI Gradient Suite" 8, "AI Pattern Suite" 9, the symbol entries of "AI Symbol Suite" 6 and the pattern conversions
// of "AI Entry Suite" 6 (HostPatternSuites.h, HostArtSuites.h, HostContainerSuites.h).
#include <algorithm>
#include <cmath>

#include "HostArtModelBuild.h"
#include "HostContainerEntries.h"
#include "HostState.h"

namespace hostsim {

namespace {

// Each name and version pair serves twice: the entry wrappers pass it to runEntry or
// runHandleValueEntry on every call, and installPatternSuites registers the table under it.
// Keeping both uses on the same constants means a call is reported under the suite it was
// installed in.
constexpr const char* kGradients = "AI Gradient Suite";
constexpr int32_t kGradientsVersion = 8;
constexpr const char* kPatterns = "AI Pattern Suite";
constexpr int32_t kPatternsVersion = 9;
constexpr const char* kSymbols = "AI Symbol Suite";
constexpr int32_t kSymbolsVersion = 6;
constexpr const char* kEntry = "AI Entry Suite";
constexpr int32_t kEntryVersion = 6;

// Membership in the application's document list is what counts as open. Gradients keep the id of
// their document, so this test decides whether a stored gradient can still be reached.
bool documentOpen(const __HostState& s, uint64_t document) {
    return std::find(s.app.documents.begin(), s.app.documents.end(), document) != s.app.documents.end();
}

// Writes text into *name as the name entries do: a new host string when *name is null, in place otherwise.
HostErr writeName(__HostState& s, const std::u16string& text, HostUnicodeStringRef* name) {
    // A null name pointer is a bad parameter, while a pointer to a null handle is a request for a
    // new string.
    if (!name)
        return kHostBadParameterErr;
    if (!*name) {
        uint64_t id = newHandleId();
        s.strings[id] = text;
        *name = handleRef<HostUnicodeStringRef>(id);
        return kHostNoErr;
    }
    // Writing in place keeps the caller's handle, so whoever else holds that handle reads the new
    // text. A handle that is set but unknown fails and leaves *name as it was.
    auto str = s.strings.find(handleId(*name));
    if (str == s.strings.end())
        return kHostDeadHandleErr;
    str->second = text;
    return kHostNoErr;
}

// Copies the text behind a string handle into *text. On failure *text is untouched, so the setters
// can pass the stored name directly and keep the old one when the handle is bad. A null handle is
// a bad parameter, a non-null unknown one a dead handle.
HostErr readName(const __HostState& s, HostUnicodeStringRef name, std::u16string* text) {
    auto str = s.strings.find(handleId(name));
    if (str == s.strings.end())
        return name ? kHostDeadHandleErr : kHostBadParameterErr;
    *text = str->second;
    return kHostNoErr;
}

// ---- gradients

__HostGradient* findGradient(__HostState& s, HostGradientHandle gradient) {
    // A gradient whose document has left the open list is treated as not found even though its
    // record is still in the map. The returned pointer goes into that map, so it must not be used
    // after the gradient is erased.
    auto it = s.colors.documentGradients.find(handleId(gradient));
    if (it == s.colors.documentGradients.end() || !documentOpen(s, it->second.document))
        return nullptr;
    return &it->second;
}

// Common frame of the gradient entries: the gradient is looked up inside runEntry, and body runs
// only when it is live. A dead handle is therefore reported before any check of the other
// arguments, so a call with both a dead gradient and a null out pointer returns
// kHostDeadHandleErr.
template <class Body>
HostErr onGradient(int entry, std::initializer_list<HostArg> args, HostGradientHandle gradient, Body&& body) {
    return runEntry(kGradients, kGradientsVersion, entry, args, [&](__HostState& s) -> HostErr {
        __HostGradient* g = findGradient(s, gradient);
        return g ? body(s, *g) : kHostDeadHandleErr;
    });
}

// Whether 0 <= index < limit.
bool stopIndexIn(int16_t index, size_t limit) {
    return index >= 0 && size_t(index) < limit;
}

HostErr deleteGradient(HostGradientHandle gradient) {
    // The gradient reference is left unnamed because the erase by id ends its life; nothing after
    // that line may refer to the record.
    return onGradient(1, {gradient}, gradient, [&](__HostState& s, __HostGradient&) {
        s.colors.documentGradients.erase(handleId(gradient));
        return kHostNoErr;
    });
}

HostErr getGradientName(HostGradientHandle gradient, HostUnicodeStringRef* name) {
    return onGradient(5, {gradient}, gradient,
                      [&](__HostState& s, __HostGradient& g) { return writeName(s, g.name, name); });
}

HostErr setGradientName(HostGradientHandle gradient, HostUnicodeStringRef name) {
    return onGradient(6, {gradient, name}, gradient,
                      [&](__HostState& s, __HostGradient& g) { return readName(s, name, &g.name); });
}

HostErr getGradientType(HostGradientHandle gradient, int16_t* type) {
    return onGradient(7, {gradient}, gradient, [&](__HostState&, __HostGradient& g) {
        if (!type)
            return kHostBadParameterErr;
        *type = g.type;
        return kHostNoErr;
    });
}

HostErr setGradientType(HostGradientHandle gradient, int16_t type) {
    return onGradient(8, {gradient, type}, gradient, [&](__HostState&, __HostGradient& g) {
        // The two known types are the whole accepted range, so a refused value leaves the stored
        // type unchanged.
        if (type != kHostLinearGradient && type != kHostRadialGradient)
            return kHostBadParameterErr;
        g.type = type;
        return kHostNoErr;
    });
}

HostErr getGradientStopCount(HostGradientHandle gradient, int16_t* count) {
    return onGradient(9, {gradient}, gradient, [&](__HostState&, __HostGradient& g) {
        if (!count)
            return kHostBadParameterErr;
        *count = int16_t(g.stops.size());
        return kHostNoErr;
    });
}

HostErr getNthGradientStop(HostGradientHandle gradient, int16_t index, HostGradientStop* stop) {
    return onGradient(10, {gradient, index}, gradient, [&](__HostState&, __HostGradient& g) {
        if (!stop || !stopIndexIn(index, g.stops.size()))
            return kHostBadParameterErr;
        *stop = g.stops[size_t(index)];
        return kHostNoErr;
    });
}

// Replaces a whole stop, colour included, at an existing index. It calls runEntry itself instead
// of going through onGradient because its argument list varies in length, and so it repeats the
// same dead-handle check before looking at stop and index.
HostErr setNthGradientStop(HostGradientHandle gradient, int16_t index, const HostGradientStop* stop) {
    // The numbers of the stop are logged too, so a caller's conversions can be seen.
    std::vector<HostArg> logged{HostArg(gradient), HostArg(index)};
    // A null stop is still reported as a call, with two arguments instead of five. The refusal
    // comes later, inside the entry, so stop must not be read here without this test.
    if (stop) {
        logged.emplace_back(stop->midPoint);
        logged.emplace_back(stop->rampPoint);
        logged.emplace_back(stop->opacity);
    }
    return runEntry(kGradients, kGradientsVersion, 11, std::span<const HostArg>(logged), [&](__HostState& s) {
        __HostGradient* g = findGradient(s, gradient);
        if (!g)
            return kHostDeadHandleErr;
        if (!stop || !stopIndexIn(index, g->stops.size()))
            return kHostBadParameterErr;
        g->stops[size_t(index)] = *stop;
        return kHostNoErr;
    });
}

// Creates the new stop from its neighbours; the caller's stop is only written to, never read. An
// empty gradient is refused because there is no neighbour to start from.
HostErr insertGradientStop(HostGradientHandle gradient, int16_t index, HostGradientStop* stop) {
    return onGradient(12, {gradient, index}, gradient, [&](__HostState&, __HostGradient& g) {
        if (!stop || g.stops.empty() || !stopIndexIn(index, g.stops.size() + 1))
            return kHostBadParameterErr;
        const size_t at = size_t(index);
        // At either end both neighbours are the same stop. With stops at 0 and 100, index 1 gives
        // the ramp point 50, index 0 takes the first stop for both and gives 0, and index 2 takes
        // the last for both and gives 100.
        const HostGradientStop& before = g.stops[at == 0 ? 0 : at - 1];
        const HostGradientStop& after = g.stops[at == g.stops.size() ? at - 1 : at];
        // A copy rather than a reference: before and after point into g.stops, and the insert
        // below may move its elements. Everything but the ramp point, such as the colour and
        // opacity, comes from the stop before.
        HostGradientStop made = before;
        made.rampPoint = float((double(before.rampPoint) + double(after.rampPoint)) / 2.0);
        g.stops.insert(g.stops.begin() + std::ptrdiff_t(at), made);
        *stop = made;
        return kHostNoErr;
    });
}

HostErr deleteGradientStop(HostGradientHandle gradient, int16_t index, HostGradientStop* stop) {
    return onGradient(13, {gradient, index}, gradient, [&](__HostState&, __HostGradient& g) {
        // A gradient keeps at least two stops: deleting works from three stops down to two and is
        // refused after that. The removed stop is handed back through stop, which is why a null
        // pointer is refused before anything is erased.
        if (!stop || g.stops.size() <= 2 || !stopIndexIn(index, g.stops.size()))
            return kHostBadParameterErr;
        *stop = g.stops[size_t(index)];
        g.stops.erase(g.stops.begin() + index);
        return kHostNoErr;
    });
}

HostBool validateGradient(HostGradientHandle gradient) {
    // An unknown gradient is a plain answer of 0 here, not a missing value, since telling live
    // handles from dead ones is the purpose of the call. It shares findGradient with the other
    // entries, so a gradient of a closed document is also 0.
    return runHandleValueEntry(
        kGradients, kGradientsVersion, 17, {gradient}, HostBool(0),
        [&](__HostState& s) -> std::optional<HostBool> { return HostBool(findGradient(s, gradient) ? 1 : 0); });
}

// The components of a colour the ramp blends, or none for a kind it does not.
std::optional<std::vector<float*>> components(HostColor& c) {
    switch (c.kind) {
    case kHostGrayColor:
        return std::vector<float*>{&c.gray.gray};
    case kHostThreeColor:
        return std::vector<float*>{&c.rgb.red, &c.rgb.green, &c.rgb.blue};
    case kHostFourColor:
        return std::vector<float*>{&c.cmyk.cyan, &c.cmyk.magenta, &c.cmyk.yellow, &c.cmyk.black};
    default:
        return std::nullopt;
    }
}

// Finds the two stops around percent and blends their colours linearly between the ramp points;
// midPoint and opacity are not consulted. The stops come in by value, so sorting them does not
// change the order stored in the gradient. The caller must pass at least one stop and a percent
// that is not NaN.
HostColor colorAt(std::vector<HostGradientStop> stops, float percent) {
    // Stops may be stored in any ramp order, because setNthGradientStop accepts whatever ramp
    // point it is given. The stable sort keeps stops with equal ramp points in their stored order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const HostGradientStop& a, const HostGradientStop& b) { return a.rampPoint < b.rampPoint; });
    // Outside the ramp the nearest end colour holds. These two returns also guarantee that the
    // search below finds a stop after percent that is not the first, so both next and next - 1 are
    // valid.
    if (percent <= stops.front().rampPoint)
        return stops.front().color;
    if (percent >= stops.back().rampPoint)
        return stops.back().color;
    // upper_bound finds the first stop strictly beyond percent, so the stop before it lies at or
    // below percent. The two ramp points therefore differ and the division for t cannot be by
    // zero, even when several stops share a ramp point.
    auto next = std::upper_bound(stops.begin(), stops.end(), percent,
                                 [](float p, const HostGradientStop& s) { return p < s.rampPoint; });
    HostGradientStop a = *(next - 1);
    HostGradientStop b = *next;
    // For stops at 20 and 60 and a percent of 30, t is 10 / 40 = 0.25; a gray going from 0.2 to
    // 0.6 then gives 0.3.
    const double t = (double(percent) - a.rampPoint) / (double(b.rampPoint) - a.rampPoint);
    auto ca = components(a.color);
    auto cb = components(b.color);
    // Colours of different kinds, or of a kind without listed components, cannot be mixed channel
    // by channel. The nearer stop's colour is taken whole, and an exact tie at 0.5 goes to the
    // earlier stop.
    if (a.color.kind != b.color.kind || !ca || !cb)
        return t <= 0.5 ? a.color : b.color;
    // out begins as a copy of the first colour, which sets its kind, and co points into out.
    // Writing through co leaves the source values behind ca and cb intact during the loop.
    HostColor out = a.color;
    auto co = components(out);
    for (size_t i = 0; i < co->size(); ++i)
        *(*co)[i] = float(*(*ca)[i] + (double(*(*cb)[i]) - *(*ca)[i]) * t);
    return out;
}

HostErr getGradientColorAt(HostGradientHandle gradient, float percent, HostColor* color) {
    return onGradient(18, {gradient, percent}, gradient, [&](__HostState&, __HostGradient& g) {
        // These checks uphold what colorAt relies on: front and back need a stop, and a NaN
        // percent would fail both of its end tests and reach the search.
        if (!color || g.stops.empty() || std::isnan(percent))
            return kHostBadParameterErr;
        *color = colorAt(g.stops, percent);
        return kHostNoErr;
    });
}

// ---- patterns and symbols

__HostSymbol* findPattern(__HostState& s, HostPatternHandle pattern) {
    auto it = s.model.symbols.find(handleId(pattern));
    return it == s.model.symbols.end() ? nullptr : &it->second;
}

// Common frame of the pattern and symbol entries, which is why suite and version are parameters.
// With symbolsOnly set, a fill or brush pattern counts as a dead handle; the Pattern Suite entries
// pass false and so take symbols as well. As with onGradient, the handle is judged before body
// checks its own arguments.
template <class Body>
HostErr onPattern(const char* suite, int32_t version, int entry, std::initializer_list<HostArg> args,
                  HostPatternHandle pattern, bool symbolsOnly, Body&& body) {
    return runEntry(suite, version, entry, args, [&](__HostState& s) -> HostErr {
        __HostSymbol* p = findPattern(s, pattern);
        if (!p || (symbolsOnly && p->kind != PatternKind::symbol))
            return kHostDeadHandleErr;
        return body(s, *p);
    });
}

// An instance counts while the user's Undo could bring it back (a step keeps it as it was), so that a symbol never
// goes while an instance of it can come back without it.
bool hasInstances(const __HostState& s, uint64_t symbol) {
    auto instance = [&](const auto& art) {
        return art.second.type == kHostSymbolInstanceArt && art.second.symbol == symbol;
    };
    auto keeps = [&](const __HostUndoStep& step) { return std::ranges::any_of(step.arts.old, instance); };
    // Three places are searched: the art in the model now, the undo step still being recorded if
    // there is one, and the steps already finished. Dropping either undo search would let
    // deletePatternOf remove a symbol whose deleted instance can still return.
    return std::ranges::any_of(s.model.arts, instance) || (s.undo.journal && keeps(*s.undo.journal)) ||
           std::ranges::any_of(s.undo.steps, [&](const auto& step) { return keeps(*step); });
}

// Shared by deletePattern and deleteSymbol, so a symbol with instances is refused through either
// suite. The check comes before any change, and a refusal leaves everything in place. Fill and
// brush patterns are not searched for uses.
HostErr deletePatternOf(__HostState& s, HostPatternHandle pattern, __HostSymbol& p) {
    const uint64_t id = handleId(pattern);
    if (p.kind == PatternKind::symbol && hasInstances(s, id))
        return kHostBadParameterErr;
    // The definition and the document's list go first because both are reached through p, which
    // refers to the map entry erased last. After that erase p must not be touched.
    s.model.destroy(p.definition);
    if (__HostDocumentModel* doc = s.model.document(p.document))
        std::erase(doc->symbols, id);
    s.model.symbols.erase(id);
    return kHostNoErr;
}

HostErr writeDefinition(const __HostSymbol& p, HostArtHandle* art) {
    if (!art)
        return kHostBadParameterErr;
    *art = handleRef<HostArtHandle>(p.definition);
    return kHostNoErr;
}

// A deep copy of the art, outside the layers and owned by the pattern, takes the old definition's place.
HostErr replaceDefinition(__HostState& s, HostPatternHandle pattern, __HostSymbol& p, HostArtHandle art) {
    const __HostArt* source = s.model.art(handleId(art));
    if (!source)
        return kHostDeadHandleErr;
    // The source has to belong to the pattern's own document, and the pattern's current definition
    // cannot be its own replacement.
    if (source->document != p.document || handleId(art) == p.definition)
        return kHostBadParameterErr;
    // The copy is made before the old definition is destroyed, since art may be a piece inside
    // that definition and would be gone otherwise. The caller's art stays where it is; only the
    // copy gets the pattern as its owner.
    const uint64_t copy = s.model.copy(handleId(art));
    s.model.arts.at(copy).owner = handleId(pattern);
    s.model.destroy(p.definition);
    p.definition = copy;
    return kHostNoErr;
}

// A document edits one pattern at a time.
void startEditing(__HostState& s, __HostSymbol& p) {
    // Clears the flag on the patterns of the same document, this one included, before setting it
    // again. Patterns of other documents keep theirs, so each document can have its own pattern in
    // edit mode.
    for (auto& [id, other] : s.model.symbols)
        if (other.document == p.document)
            other.editing = false;
    p.editing = true;
}

HostErr deletePattern(HostPatternHandle pattern) {
    return onPattern(kPatterns, kPatternsVersion, 1, {pattern}, pattern, false,
                     [&](__HostState& s, __HostSymbol& p) { return deletePatternOf(s, pattern, p); });
}

HostErr getPattern(HostPatternHandle pattern, HostArtHandle* art) {
    return onPattern(kPatterns, kPatternsVersion, 6, {pattern}, pattern, false,
                     [&](__HostState&, __HostSymbol& p) { return writeDefinition(p, art); });
}

HostErr setPattern(HostPatternHandle pattern, HostArtHandle art) {
    return onPattern(kPatterns, kPatternsVersion, 7, {pattern, art}, pattern, false,
                     [&](__HostState& s, __HostSymbol& p) { return replaceDefinition(s, pattern, p, art); });
}

HostErr getPatternName(HostPatternHandle pattern, HostUnicodeStringRef* name) {
    return onPattern(kPatterns, kPatternsVersion, 8, {pattern}, pattern, false,
                     [&](__HostState& s, __HostSymbol& p) { return writeName(s, p.name, name); });
}

HostErr setPatternName(HostPatternHandle pattern, HostUnicodeStringRef name) {
    return onPattern(kPatterns, kPatternsVersion, 9, {pattern, name}, pattern, false,
                     [&](__HostState& s, __HostSymbol& p) { return readName(s, name, &p.name); });
}

HostErr getPatternTileBounds(HostPatternHandle pattern, HostRealRect* bounds) {
    return onPattern(kPatterns, kPatternsVersion, 13, {pattern}, pattern, false, [&](__HostState& s, __HostSymbol& p) {
        if (!bounds)
            return kHostBadParameterErr;
        // A symbol has no tile of its own to report, so its bounds are worked out from the
        // definition art and follow a later setPattern. Fill and brush patterns return the stored
        // tile, which replacing the definition does not alter.
        if (p.kind == PatternKind::symbol)
            return __artBounds(s.model, p.definition, nullptr, 0, bounds);
        *bounds = p.tile;
        return kHostNoErr;
    });
}

HostBool validatePattern(HostPatternHandle pattern) {
    return runHandleValueEntry(
        kPatterns, kPatternsVersion, 14, {pattern}, HostBool(0),
        [&](__HostState& s) -> std::optional<HostBool> { return HostBool(findPattern(s, pattern) ? 1 : 0); });
}

HostErr enterPatternEditMode(HostPatternHandle pattern) {
    return onPattern(kPatterns, kPatternsVersion, 15, {pattern}, pattern, false, [&](__HostState& s, __HostSymbol& p) {
        startEditing(s, p);
        return kHostNoErr;
    });
}

HostBool isEditingPattern(const HostPatternHandle* pattern, void* reserved) {
    // The handle arrives behind a pointer that may be null, so it is read once here. A null
    // pointer and a pointer to a null handle stay distinguishable, because the entry tests pattern
    // itself.
    const HostPatternHandle given = pattern ? *pattern : nullptr;
    return runHandleValueEntry(kPatterns, kPatternsVersion, 17, {pattern, reserved}, HostBool(0),
                               [&](__HostState& s) -> std::optional<HostBool> {
                                   // A missing pointer or a non-null reserved argument answers 0
                                   // directly. An unknown pattern instead yields no value, which
                                   // keeps a dead handle apart from a live pattern that is not
                                   // being edited.
                                   if (!pattern || reserved)
                                       return HostBool(0);
                                   const __HostSymbol* p = findPattern(s, given);
                                   if (!p)
                                       return std::nullopt;
                                   return HostBool(p->editing ? 1 : 0);
                               });
}

HostErr deleteSymbol(HostPatternHandle symbol) {
    return onPattern(kSymbols, kSymbolsVersion, 9, {symbol}, symbol, true,
                     [&](__HostState& s, __HostSymbol& p) { return deletePatternOf(s, symbol, p); });
}

HostBool validateSymbol(HostPatternHandle symbol) {
    return runHandleValueEntry(kSymbols, kSymbolsVersion, 10, {symbol}, HostBool(0),
                               [&](__HostState& s) -> std::optional<HostBool> {
                                   const __HostSymbol* p = findPattern(s, symbol);
                                   // A live fill or brush pattern answers 0 here although
                                   // validatePattern answers 1 for the same handle.
                                   return HostBool(p && p->kind == PatternKind::symbol ? 1 : 0);
                               });
}

HostErr getSymbolPattern(HostPatternHandle symbol, HostArtHandle* art) {
    return onPattern(kSymbols, kSymbolsVersion, 11, {symbol}, symbol, true,
                     [&](__HostState&, __HostSymbol& p) { return writeDefinition(p, art); });
}

HostErr setSymbolPattern(HostPatternHandle symbol, HostArtHandle art, int32_t flags) {
    return onPattern(kSymbols, kSymbolsVersion, 14, {symbol, art, flags}, symbol, true,
                     [&](__HostState& s, __HostSymbol& p) { return replaceDefinition(s, symbol, p, art); });
}

// Places a new instance of the symbol so that the middle of its definition lands on center.
HostErr newInstance(HostPatternHandle symbol, HostRealPoint center, int16_t order, HostArtHandle relative,
                    HostArtHandle* instance) {
    return onPattern(
        kSymbols, kSymbolsVersion, 21, {symbol, center.h, center.v, order, relative}, symbol, true,
        [&](__HostState& s, __HostSymbol& p) {
            if (!instance)
                return kHostBadParameterErr;
            __HostSlot slot;
            // The slot is settled before any art is made, so a refused order or relative returns
            // with no unattached instance left in the model.
            if (HostErr e = s.model.slotFor(0, kHostSymbolInstanceArt, p.document, order, handleId(relative), &slot))
                return e;
            // When the definition has no usable bounds, the box is reset to zeros in case it was
            // partly written. Its middle is then the origin, and the translation equals center.
            HostRealRect box{};
            if (__artBounds(s.model, p.definition, nullptr, 0, &box) != kHostNoErr)
                box = HostRealRect{};
            const uint64_t id = s.model.makeArt(p.document, kHostSymbolInstanceArt);
            __HostArt& a = s.model.arts.at(id);
            a.symbol = handleId(symbol);
            a.matrix = kHostIdentityMatrix;
            // The translation is the wanted centre less the middle of the definition. For a box
            // from left 10 to right 30 and center.h 100, tx is 100 - 20 = 80. The sums are done in
            // double and rounded to float once.
            a.matrix.tx = float(double(center.h) - (double(box.left) + box.right) / 2.0);
            a.matrix.ty = float(double(center.v) - (double(box.top) + box.bottom) / 2.0);
            // The instance joins the art tree only after its symbol and matrix are set.
            s.model.attach(id, slot);
            *instance = handleRef<HostArtHandle>(id);
            return kHostNoErr;
        });
}

HostErr enterSymbolEditMode(HostPatternHandle symbol, HostArtHandle art) {
    return onPattern(kSymbols, kSymbolsVersion, 48, {symbol, art}, symbol, true, [&](__HostState& s, __HostSymbol& p) {
        startEditing(s, p);
        return kHostNoErr;
    });
}

HostBool isEditingSymbol(HostPatternHandle symbol) {
    return runHandleValueEntry(kSymbols, kSymbolsVersion, 52, {symbol}, HostBool(0),
                               [&](__HostState& s) -> std::optional<HostBool> {
                                   // A live pattern of another kind is treated like an unknown
                                   // handle, in line with the symbolsOnly rule of onPattern.
                                   const __HostSymbol* p = findPattern(s, symbol);
                                   if (!p || p->kind != PatternKind::symbol)
                                       return std::nullopt;
                                   return HostBool(p->editing ? 1 : 0);
                               });
}

// ---- entry conversions

HostEntryRef fromPattern(int entry, int32_t type, HostPatternHandle pattern) {
    return runHandleValueEntry(kEntry, kEntryVersion, entry, {pattern}, HostEntryRef(nullptr),
                               [&](__HostState& s) -> std::optional<HostEntryRef> {
                                   const __HostSymbol* p = findPattern(s, pattern);
                                   if (!p)
                                       return std::nullopt;
                                   __HostContainerState& c = s.containers;
                                   uint64_t id = c.newEntry(p->document, __objectValue(type, handleId(pattern)));
                                   __give(c.entries.at(id));
                                   return handleRef<HostEntryRef>(id);
                               });
}

// Accepted or not, the read-back uses up one reference of the entry.
HostErr toPattern(int entry, PatternKind kind, HostEntryRef e, HostPatternHandle* pattern) {
    return runEntry(kEntry, kEntryVersion, entry, {e}, [&](__HostState& s) -> HostErr {
        __HostEntry* found = __findObject(s.containers.entries, handleId(e));
        if (!found)
            return kHostDeadHandleErr;
        __takeReference(s.containers, *found, kEntry, kEntryVersion, entry, e);
        const int32_t type = found->value.type;
        if (type != kHostFillPatternEntryType && type != kHostBrushPatternEntryType &&
            type != kHostSymbolPatternEntryType)
            return kHostWrongEntryTypeErr;
        // The entry holds an id rather than the pattern itself, so the pattern may have been
        // deleted since the entry was made. That is reported as a dead handle, ahead of the kind
        // check that needs the record.
        const __HostSymbol* p = findPattern(s, handleRef<HostPatternHandle>(found->value.object));
        if (!p)
            return kHostDeadHandleErr;
        if (p->kind != kind)
            return kHostWrongEntryTypeErr;
        if (!pattern)
            return kHostBadParameterErr;
        *pattern = handleRef<HostPatternHandle>(found->value.object);
        return kHostNoErr;
    });
}

HostErr toFillPattern(HostEntryRef e, HostPatternHandle* pattern) {
    return toPattern(22, PatternKind::fill, e, pattern);
}
HostEntryRef fromFillPattern(HostPatternHandle pattern) {
    return fromPattern(23, kHostFillPatternEntryType, pattern);
}
HostErr toBrushPattern(HostEntryRef e, HostPatternHandle* pattern) {
    return toPattern(24, PatternKind::brush, e, pattern);
}
HostEntryRef fromBrushPattern(HostPatternHandle pattern) {
    return fromPattern(25, kHostBrushPatternEntryType, pattern);
}
HostErr toSymbolPattern(HostEntryRef e, HostPatternHandle* symbol) {
    return toPattern(44, PatternKind::symbol, e, symbol);
}
HostEntryRef fromSymbolPattern(HostPatternHandle symbol) {
    return fromPattern(45, kHostSymbolPatternEntryType, symbol);
}

} // namespace

// Each table starts value-initialised and gets only the entries defined above, then goes to the
// host under the same name and version that the entries report. A new entry needs both its
// function and an assignment here before the matching installSuite call.
void installPatternSuites(Host& host) {
    HostAIGradientSuite gradients{};
    gradients.deleteGradient = &deleteGradient;
    gradients.getGradientName = &getGradientName;
    gradients.setGradientName = &setGradientName;
    gradients.getGradientType = &getGradientType;
    gradients.setGradientType = &setGradientType;
    gradients.getGradientStopCount = &getGradientStopCount;
    gradients.getNthGradientStop = &getNthGradientStop;
    gradients.setNthGradientStop = &setNthGradientStop;
    gradients.insertGradientStop = &insertGradientStop;
    gradients.deleteGradientStop = &deleteGradientStop;
    gradients.validateGradient = &validateGradient;
    gradients.getGradientColorAt = &getGradientColorAt;
    host.installSuite(kGradients, kGradientsVersion, gradients);

    HostAIPatternSuite patterns{};
    patterns.deletePattern = &deletePattern;
    patterns.getPattern = &getPattern;
    patterns.setPattern = &setPattern;
    patterns.getPatternName = &getPatternName;
    patterns.setPatternName = &setPatternName;
    patterns.getPatternTileBounds = &getPatternTileBounds;
    patterns.validatePattern = &validatePattern;
    patterns.enterPatternEditMode = &enterPatternEditMode;
    patterns.isEditingPattern = &isEditingPattern;
    host.installSuite(kPatterns, kPatternsVersion, patterns);

    // Beside the instance entries installed with the art suites.
    HostAISymbolSuite symbols{};
    symbols.deleteSymbol = &deleteSymbol;
    symbols.validateSymbol = &validateSymbol;
    symbols.getSymbolPattern = &getSymbolPattern;
    symbols.setSymbolPattern = &setSymbolPattern;
    symbols.newInstance = &newInstance;
    symbols.enterSymbolEditMode = &enterSymbolEditMode;
    symbols.isEditingSymbol = &isEditingSymbol;
    host.installSuite(kSymbols, kSymbolsVersion, symbols);

    HostAIEntrySuite entries{};
    entries.toFillPattern = &toFillPattern;
    entries.fromFillPattern = &fromFillPattern;
    entries.toBrushPattern = &toBrushPattern;
    entries.fromBrushPattern = &fromBrushPattern;
    entries.toSymbolPattern = &toSymbolPattern;
    entries.fromSymbolPattern = &fromSymbolPattern;
    host.installSuite(kEntry, kEntryVersion, entries);
}

} // namespace hostsim
