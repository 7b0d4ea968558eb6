// Art styles beyond which art wears them: name, kind, flag word and validity ("AI Art Style Suite" 6), and the style
// parsers that take a style apart into paint fields, effects and its blend field ("AI Art Style Parser Suite" 7).
//
// A parser's parse takes a snapshot: the style may change afterwards, the parser keeps answering what it saw. Every
// parse gives the items new handles and kills the earlier ones; disposing the parser kills its items.
#include "HostArtStyles.h"
#include "HostState.h"

namespace hostsim {

namespace {

// Each name and version pair is used twice: by the entries, which log themselves under it, and by
// installArtStyleSuites, which installs the table under it. HostArtSuites.cpp installs a table for
// this same suite name and version with getArtStyle and setArtStyle filled; the members filled
// here are different ones.
constexpr const char* kStyles = "AI Art Style Suite";
constexpr int32_t kStylesVersion = 6;
constexpr const char* kParsers = "AI Art Style Parser Suite";
constexpr int32_t kParsersVersion = 7;

// Runs an entry of the style suite on a live style; a dead one answers kHostDeadHandleErr before the body runs.
template <class Body>
HostErr onStyle(int entry, std::initializer_list<HostArg> args, HostArtStyleHandle style, Body&& body) {
    // The handle is looked up afresh on every call, so an entry never works on a style that died
    // between two calls. The style appears twice in the call: in args for the log, and on its own
    // for the lookup.
    return runEntry(kStyles, kStylesVersion, entry, args, [&](__HostState& s) -> HostErr {
        auto it = s.model.styles.find(handleId(style));
        // The body gets a reference into the model's map, so what a setter writes is the stored
        // style itself and not a copy.
        return it == s.model.styles.end() ? kHostDeadHandleErr : body(s, it->second);
    });
}

HostErr getArtStyleName(HostArtStyleHandle style, HostUnicodeStringRef* name, HostBool* isDefaultName) {
    return onStyle(8, {style}, style, [&](__HostState& s, const __HostArtStyle& st) -> HostErr {
        // Both outs are needed, and both are checked before anything is written, so a refused call
        // leaves the caller's string as it was.
        if (!name || !isDefaultName)
            return kHostBadParameterErr;
        // The name is an in-out parameter. A string the caller already holds is overwritten in
        // place and keeps its handle, while a null one is replaced by a handle to a new string.
        if (*name) {
            auto str = s.strings.find(handleId(*name));
            // A handle that is set but unknown is an error, not a request for a new string.
            if (str == s.strings.end())
                return kHostDeadHandleErr;
            str->second = st.name;
        } else {
            uint64_t id = newHandleId();
            // The new string is stored in the host's string table like any other, and nothing in
            // this suite takes it out again.
            s.strings[id] = st.name;
            *name = handleRef<HostUnicodeStringRef>(id);
        }
        *isDefaultName = st.defaultName ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr setArtStyleName(HostArtStyleHandle style, HostUnicodeStringRef name) {
    return onStyle(9, {style, name}, style, [&](__HostState& s, __HostArtStyle& st) -> HostErr {
        auto str = s.strings.find(handleId(name));
        // A lookup fails for a null name as well as for a dead one, so the handle itself decides
        // the error: null answers kHostBadParameterErr, anything else kHostDeadHandleErr.
        if (str == s.strings.end())
            return name ? kHostDeadHandleErr : kHostBadParameterErr;
        st.name = str->second;
        // Any successful rename makes the name a given one, even when the text is the same as
        // before.
        st.defaultName = false;
        return kHostNoErr;
    });
}

HostBool isArtStyleValid(HostArtStyleHandle style) {
    // Asking about a dead style is what this entry is for, so it answers 0 through runValueEntry
    // and does not go through the path that records a dead handle.
    return runValueEntry(kStyles, kStylesVersion, 24, {style}, HostBool(0),
                         [&](__HostState& s) { return HostBool(s.model.styles.count(handleId(style)) ? 1 : 0); });
}

HostErr getArtStyleType(HostArtStyleHandle style, int16_t* type) {
    return onStyle(26, {style}, style, [&](__HostState&, const __HostArtStyle& st) {
        if (!type)
            return kHostBadParameterErr;
        *type = st.kind;
        return kHostNoErr;
    });
}

int32_t getArtStyleFlags(HostArtStyleHandle style, int32_t mask) {
    // A dead style answers 0, which is also what a live style without any of the masked bits
    // answers. What tells them apart is the record made for the empty optional.
    return runHandleValueEntry(kStyles, kStylesVersion, 32, {style, mask}, int32_t(0),
                               [&](__HostState& s) -> std::optional<int32_t> {
                                   auto it = s.model.styles.find(handleId(style));
                                   if (it == s.model.styles.end())
                                       return std::nullopt;
                                   // The bits outside the mask are cleared and the others stay in
                                   // place, without a shift: flags 0x0C with mask 0x04 answer
                                   // 0x04, and with mask 0x03 they answer 0.
                                   return it->second.flags & mask;
                               });
}

// ---- parsers

template <class Body>
HostErr onParser(int entry, std::initializer_list<HostArg> args, HostStyleParserRef parser, Body&& body) {
    // The counterpart of onStyle for parsers: the body gets the stored parser by reference, which
    // is how parseStyle replaces its snapshot.
    return runEntry(kParsers, kParsersVersion, entry, args, [&](__HostState& s) -> HostErr {
        auto it = s.model.styleParsers.find(handleId(parser));
        return it == s.model.styleParsers.end() ? kHostDeadHandleErr : body(s, it->second);
    });
}

// A value of a parser's snapshot; `fallback` for a parser that has parsed nothing, and for a dead one (recorded).
template <class T, class Read> T parsedValue(int entry, HostStyleParserRef parser, T fallback, Read&& read) {
    // The type of `fallback` fixes T and with it the type of the answer, which is why callers with
    // a boolean pass HostBool(0) and not a plain 0.
    return runHandleValueEntry(kParsers, kParsersVersion, entry, {parser}, fallback,
                               [&](__HostState& s) -> std::optional<T> {
                                   auto it = s.model.styleParsers.find(handleId(parser));
                                   if (it == s.model.styleParsers.end())
                                       return std::nullopt;
                                   // A live parser without a snapshot is no mistake of the caller,
                                   // so it gets the fallback as a normal value; the empty optional
                                   // is kept for dead parsers.
                                   return it->second.parsed ? read(it->second) : fallback;
                               });
}

HostErr newParser(HostStyleParserRef* parser) {
    return runEntry(kParsers, kParsersVersion, 0, [&](__HostState& s) {
        if (!parser)
            return kHostBadParameterErr;
        uint64_t id = newHandleId();
        // The parser starts without a snapshot. Until parseStyle succeeds its counts and queries
        // answer 0, and the entries that hand out items answer kHostBadParameterErr.
        s.model.styleParsers[id] = __HostStyleParser{};
        *parser = handleRef<HostStyleParserRef>(id);
        return kHostNoErr;
    });
}

HostErr disposeParser(HostStyleParserRef parser) {
    return onParser(1, {parser}, parser, [&](__HostState& s, __HostStyleParser&) {
        // Erasing the parser is all it takes to kill its items, because an item is live just as
        // long as some parser's snapshot lists its id. The body's parser reference dangles from
        // here on, so it is left unnamed.
        s.model.styleParsers.erase(handleId(parser));
        return kHostNoErr;
    });
}

// An item is nothing more than its id. The position in the list is the index under which itemAt
// finds it.
std::vector<uint64_t> newItems(size_t count) {
    std::vector<uint64_t> items;
    for (size_t i = 0; i < count; ++i)
        items.push_back(newHandleId());
    return items;
}

HostErr parseStyle(HostStyleParserRef parser, HostArtStyleHandle style) {
    return onParser(2, {parser, style}, parser, [&](__HostState& s, __HostStyleParser& p) {
        auto it = s.model.styles.find(handleId(style));
        // A dead style leaves the parser untouched: the earlier snapshot stays and its items stay
        // alive.
        if (it == s.model.styles.end())
            return kHostDeadHandleErr;
        const __HostArtStyle& st = it->second;
        // The snapshot is built aside and moved over the parser in one go at the end. That
        // replacement drops the old ids and so kills the earlier items.
        __HostStyleParser snapshot;
        snapshot.parsed = true;
        snapshot.style = handleId(style);
        snapshot.paintFields = newItems(st.paintFields.size());
        // The counts are signed in the style. Without the clamp a count of -1 would become a huge
        // size_t and newItems would try to make that many handles.
        snapshot.preEffects = newItems(size_t(std::max(st.preEffects, 0)));
        snapshot.postEffects = newItems(size_t(std::max(st.postEffects, 0)));
        // Unlike the focus items, the blend field is there after every successful parse, so
        // getBlendField then has a handle to give.
        snapshot.blendField = newHandleId();
        // Turns a focus index of the style into the id of an item already in the snapshot, so the
        // paint field list has to be filled first. An index that is negative, past the end or of
        // the wrong sort gives 0. With paint fields {true, false}, where true is a fill, focusFill
        // 0 gives the first item's id, while focusFill 1 points at a stroke and gives 0.
        auto focus = [&](int32_t index, bool fill) -> uint64_t {
            // The order of the tests matters: the sign is checked before the cast, and the range
            // before the element is read.
            const bool fits = index >= 0 && size_t(index) < st.paintFields.size() && st.paintFields[index] == fill;
            return fits ? snapshot.paintFields[size_t(index)] : 0;
        };
        snapshot.focusFill = focus(st.focusFill, true);
        snapshot.focusStroke = focus(st.focusStroke, false);
        snapshot.queries = st.queries;
        snapshot.parseable = st.parseable;
        // The parser changes here and nowhere earlier, so it holds either the whole old snapshot
        // or the whole new one.
        p = std::move(snapshot);
        return kHostNoErr;
    });
}

HostBool isStyleParseable(HostStyleParserRef parser) {
    return parsedValue(4, parser, HostBool(0), [](const __HostStyleParser& p) { return HostBool(p.parseable); });
}

int32_t countPreEffects(HostStyleParserRef parser) {
    // The count is the size of the item list itself, so it is exactly the upper bound that itemAt
    // checks an index against.
    return parsedValue(5, parser, 0, [](const __HostStyleParser& p) { return int32_t(p.preEffects.size()); });
}

int32_t countPostEffects(HostStyleParserRef parser) {
    return parsedValue(6, parser, 0, [](const __HostStyleParser& p) { return int32_t(p.postEffects.size()); });
}

int32_t countPaintFields(HostStyleParserRef parser) {
    return parsedValue(7, parser, 0, [](const __HostStyleParser& p) { return int32_t(p.paintFields.size()); });
}

// Item `index` of one of the snapshot's lists into *out.
template <class Ref>
HostErr itemAt(int entry, HostStyleParserRef parser, int32_t index, Ref* out,
               std::vector<uint64_t> __HostStyleParser::*list) {
    // The out pointer is left out of the logged arguments. Which list is read comes from the
    // member pointer, and the handle type comes from the type of `out`.
    return onParser(entry, {parser, index}, parser, [&](__HostState&, const __HostStyleParser& p) {
        // A parser that has parsed nothing is an error here, whereas the count entries answer 0
        // for it.
        if (!out || !p.parsed)
            return kHostBadParameterErr;
        const std::vector<uint64_t>& items = p.*list;
        // With three items the indexes 0 to 2 are good, and 3 and -1 both answer
        // kHostOutOfRangeErr. The sign test comes first because the cast would turn -1 into a
        // large number.
        if (index < 0 || size_t(index) >= items.size())
            return kHostOutOfRangeErr;
        *out = handleRef<Ref>(items[size_t(index)]);
        return kHostNoErr;
    });
}

HostErr getPreEffectAt(HostStyleParserRef parser, int32_t index, HostParserEffect* effect) {
    return itemAt(9, parser, index, effect, &__HostStyleParser::preEffects);
}

HostErr getPostEffectAt(HostStyleParserRef parser, int32_t index, HostParserEffect* effect) {
    return itemAt(10, parser, index, effect, &__HostStyleParser::postEffects);
}

HostErr getPaintFieldAt(HostStyleParserRef parser, int32_t index, HostParserPaintField* field) {
    return itemAt(11, parser, index, field, &__HostStyleParser::paintFields);
}

// The snapshot's single item into *out; null (with success) when the style has none.
template <class Ref>
HostErr singleItem(int entry, HostStyleParserRef parser, Ref* out, uint64_t __HostStyleParser::*item) {
    // An id of 0 in the snapshot is no error: it is written as a null handle. For the focus items
    // this means that the style's index did not fit when it was parsed.
    return onParser(entry, {parser}, parser, [&](__HostState&, const __HostStyleParser& p) {
        if (!out || !p.parsed)
            return kHostBadParameterErr;
        *out = handleRef<Ref>(p.*item);
        return kHostNoErr;
    });
}

HostErr getBlendField(HostStyleParserRef parser, HostParserBlendField* field) {
    return singleItem(13, parser, field, &__HostStyleParser::blendField);
}

HostErr getFocusFill(HostStyleParserRef parser, HostParserPaintField* field) {
    // The handle is the same one getPaintFieldAt gives for that field, so a caller may compare the
    // two to find the field's index.
    return singleItem(24, parser, field, &__HostStyleParser::focusFill);
}

HostErr getFocusStroke(HostStyleParserRef parser, HostParserPaintField* field) {
    return singleItem(25, parser, field, &__HostStyleParser::focusStroke);
}

// The template argument serves both as the entry's number and as the place of its answer: entry 31
// reads queries[0] and entry 34 reads queries[3]. Another instantiation needs an element for it in
// queries.
template <int Query> HostBool parserQuery(HostStyleParserRef parser) {
    return parsedValue(Query, parser, HostBool(0),
                       [](const __HostStyleParser& p) { return HostBool(p.queries[Query - 31] ? 1 : 0); });
}

const __HostDocumentModelState& model(const Host& host) {
    return host.state().model;
}

template <class Ref> std::vector<Ref> refs(const std::vector<uint64_t>& ids) {
    std::vector<Ref> out;
    for (uint64_t id : ids)
        out.push_back(handleRef<Ref>(id));
    return out;
}

} // namespace

// Both tables start out value-initialised, so a member that is not assigned below does not hold an
// indeterminate pointer.
void installArtStyleSuites(Host& host) {
    HostAIArtStyleSuite styles{};
    styles.getArtStyleName = &getArtStyleName;
    styles.setArtStyleName = &setArtStyleName;
    styles.isArtStyleValid = &isArtStyleValid;
    styles.getArtStyleType = &getArtStyleType;
    styles.getArtStyleFlags = &getArtStyleFlags;
    host.installSuite(kStyles, kStylesVersion, styles);

    HostAIArtStyleParserSuite parsers{};
    parsers.newParser = &newParser;
    parsers.disposeParser = &disposeParser;
    parsers.parseStyle = &parseStyle;
    parsers.isStyleParseable = &isStyleParseable;
    parsers.countPreEffects = &countPreEffects;
    parsers.countPostEffects = &countPostEffects;
    parsers.countPaintFields = &countPaintFields;
    parsers.getPreEffectAt = &getPreEffectAt;
    parsers.getPostEffectAt = &getPostEffectAt;
    parsers.getPaintFieldAt = &getPaintFieldAt;
    parsers.getBlendField = &getBlendField;
    parsers.getFocusFill = &getFocusFill;
    parsers.getFocusStroke = &getFocusStroke;
    // An entry gets no more than the parser as its argument, so it could not tell which query is
    // asked. Each number therefore needs an instantiation, and an address, of its own.
    parsers.parserQuery31 = &parserQuery<31>;
    parsers.parserQuery32 = &parserQuery<32>;
    parsers.parserQuery33 = &parserQuery<33>;
    parsers.parserQuery34 = &parserQuery<34>;
    host.installSuite(kParsers, kParsersVersion, parsers);
}

// ---- test API

bool setArtStyleLook(Host& host, HostArtStyleHandle style, const ArtStyleLook& look) {
    // This works on the model directly and not through runEntry, so a test can set up a style
    // without going through a suite entry.
    auto it = host.state().model.styles.find(handleId(style));
    if (it == host.state().model.styles.end())
        return false;
    // Every field of the look is written, with no way to leave one out. To change a single field,
    // read the look with artStyleLook, alter it and write it back. Parsers keep the snapshot they
    // took before, so a test has to parse again to see the change.
    __HostArtStyle& st = it->second;
    st.name = look.name;
    st.defaultName = look.defaultName;
    st.kind = look.kind;
    st.flags = look.flags;
    st.paintFields = look.paintFields;
    st.preEffects = look.preEffects;
    st.postEffects = look.postEffects;
    st.focusFill = look.focusFill;
    st.focusStroke = look.focusStroke;
    st.queries = look.queries;
    st.parseable = look.parseable;
    return true;
}

std::optional<ArtStyleLook> artStyleLook(const Host& host, HostArtStyleHandle style) {
    auto it = model(host).styles.find(handleId(style));
    if (it == model(host).styles.end())
        return std::nullopt;
    const __HostArtStyle& st = it->second;
    // The initialisers go by position and must follow the order of ArtStyleLook's members.
    // Neighbours such as the two effect counts or the two focus indexes could be swapped without a
    // compile error.
    return ArtStyleLook{st.name,        st.defaultName, st.kind,        st.flags,   st.paintFields, st.preEffects,
                        st.postEffects, st.focusFill,   st.focusStroke, st.queries, st.parseable};
}

std::vector<HostStyleParserRef> liveStyleParsers(const Host& host) {
    std::vector<HostStyleParserRef> parsers;
    // The parsers come in the order of the model's map, which need not be the order in which they
    // were made.
    for (const auto& [id, parser] : model(host).styleParsers)
        parsers.push_back(handleRef<HostStyleParserRef>(id));
    return parsers;
}

std::optional<StyleParserInfo> styleParserInfo(const Host& host, HostStyleParserRef parser) {
    auto it = model(host).styleParsers.find(handleId(parser));
    if (it == model(host).styleParsers.end())
        return std::nullopt;
    const __HostStyleParser& p = it->second;
    // There are three answers: nothing for a parser that is not live, an empty info for a live one
    // that has parsed nothing, and a filled one after a parse.
    if (!p.parsed)
        return StyleParserInfo{};
    // The style is the id noted at the parse, so its handle may belong to a style that has died
    // since. The items are the same handles the suite entries give out.
    return StyleParserInfo{handleRef<HostArtStyleHandle>(p.style),        refs<HostParserPaintField>(p.paintFields),
                           refs<HostParserEffect>(p.preEffects),          refs<HostParserEffect>(p.postEffects),
                           handleRef<HostParserBlendField>(p.blendField), handleRef<HostParserPaintField>(p.focusFill),
                           handleRef<HostParserPaintField>(p.focusStroke)};
}

bool isLiveStyleItem(const Host& host, const void* item) {
    const uint64_t id = handleId(item);
    // An id of 0 stands for no item in a snapshot, so null has to be turned away before the
    // comparisons below.
    if (!id)
        return false;
    for (const auto& [parserId, p] : model(host).styleParsers) {
        auto holds = [&](const std::vector<uint64_t>& items) {
            return std::find(items.begin(), items.end(), id) != items.end();
        };
        // The focus fill and focus stroke need no test of their own, as a non-zero one is always
        // an id out of paintFields.
        if (holds(p.paintFields) || holds(p.preEffects) || holds(p.postEffects) || p.blendField == id)
            return true;
    }
    return false;
}

} // namespace hostsim
