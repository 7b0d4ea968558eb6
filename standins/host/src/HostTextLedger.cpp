// The text engine's ledger: its kinds, their objects and the references callers hold on them, entries 0 to 2 of
// every engine suite, and the audit that reads the ledger.
#include <algorithm>
#include <tuple>

#include "HostText.h"
#include "HostTextEntries.h"

namespace hostsim {

namespace {

// Rows are read by the numeric value of the kind, so their order has to follow the kinds. The last
// column marks persistent kinds: make starts those with no reference, and collect keeps them while
// they are alive even when nobody holds them.
const __TextKindInfo kKinds[] = {
    {"application paint", "ATE ApplicationPaint Suite", 1, false},                   // applicationPaint
    {"array application paint ref", "ATE ArrayApplicationPaintRef Suite", 1, false}, // arrayApplicationPaintRef
    {"array array real", "ATE ArrayArrayReal Suite", 1, false},                      // arrayArrayReal
    {"array bool", "ATE ArrayBool Suite", 1, false},                                 // arrayBool
    {"array composer engine", "ATE ArrayComposerEngine Suite", 1, false},            // arrayComposerEngine
    {"array figure style", "ATE ArrayFigureStyle Suite", 1, false},                  // arrayFigureStyle
    {"array font baseline option", "ATE ArrayFontBaselineOption Suite", 1, false},   // arrayFontBaselineOption
    {"array font caps option", "ATE ArrayFontCapsOption Suite", 1, false},           // arrayFontCapsOption
    {"array font open type position option", "ATE ArrayFontOpenTypePositionOption Suite", 1,
     false},                                                           // arrayFontOpenTypePositionOption
    {"array font ref", "ATE ArrayFontRef Suite", 1, false},            // arrayFontRef
    {"array integer", "ATE ArrayInteger Suite", 1, false},             // arrayInteger
    {"array leading type", "ATE ArrayLeadingType Suite", 1, false},    // arrayLeadingType
    {"array line cap type", "ATE ArrayLineCapType Suite", 1, false},   // arrayLineCapType
    {"array line join type", "ATE ArrayLineJoinType Suite", 1, false}, // arrayLineJoinType
    {"array paragraph justification", "ATE ArrayParagraphJustification Suite", 1, false}, // arrayParagraphJustification
    {"array real", "ATE ArrayReal Suite", 1, false},                                      // arrayReal
    {"array strikethrough position", "ATE ArrayStrikethroughPosition Suite", 1, false},   // arrayStrikethroughPosition
    {"array underline position", "ATE ArrayUnderlinePosition Suite", 1, false},           // arrayUnderlinePosition
    {"char features", "ATE CharFeatures Suite", 101, false},                              // charFeatures
    {"char inspector", "ATE CharInspector Suite", 101, false},                            // charInspector
    {"char style", "ATE CharStyle Suite", 1, true},                                       // charStyle
    {"char styles", "ATE CharStyles Suite", 1, false},                                    // charStyles
    {"char styles iterator", "ATE CharStylesIterator Suite", 1, false},                   // charStylesIterator
    {"font", "ATE Font Suite", 1, true},                                                  // font
    {"para features", "ATE ParaFeatures Suite", 101, false},                              // paraFeatures
    {"para inspector", "ATE ParaInspector Suite", 101, false},                            // paraInspector
    {"para style", "ATE ParaStyle Suite", 1, true},                                       // paraStyle
    {"para styles", "ATE ParaStyles Suite", 1, false},                                    // paraStyles
    {"para styles iterator", "ATE ParaStylesIterator Suite", 1, false},                   // paraStylesIterator
    {"paragraph", "ATE Paragraph Suite", 1, true},                                        // paragraph
    {"paragraphs iterator", "ATE ParagraphsIterator Suite", 1, false},                    // paragraphsIterator
    {"stories", "ATE Stories Suite", 1, true},                                            // stories
    {"story", "ATE Story Suite", 1, true},                                                // story
    {"tab stop", "ATE TabStop Suite", 1, false},                                          // tabStop
    {"tab stops", "ATE TabStops Suite", 1, false},                                        // tabStops
    {"tab stops iterator", "ATE TabStopsIterator Suite", 1, false},                       // tabStopsIterator
    {"text frame", "ATE TextFrame Suite", 101, true},                                     // textFrame
    {"text frames iterator", "ATE TextFramesIterator Suite", 1, false},                   // textFramesIterator
    {"text range", "ATE TextRange Suite", 1, false},                                      // textRange
    {"text ranges", "ATE TextRanges Suite", 1, false},                                    // textRanges
    {"text runs iterator", "ATE TextRunsIterator Suite", 1, false},                       // textRunsIterator
    {"words iterator", "ATE WordsIterator Suite", 1, false},                              // wordsIterator
};
// This compares counts alone: a missing row stops the build, but two swapped rows would compile
// and give both kinds the wrong suite.
static_assert(std::size(kKinds) == size_t(__TextKind::count));

// Each kind's suite, in the order of the kinds: entries 0 to 2 take the reference type their suite declares, so that
// a call through a suite table calls a function of the very type the table names.
using KindSuites =
    std::tuple<HostATEApplicationPaintSuite, HostATEArrayApplicationPaintRefSuite, HostATEArrayArrayRealSuite,
               HostATEArrayBoolSuite, HostATEArrayComposerEngineSuite, HostATEArrayFigureStyleSuite,
               HostATEArrayFontBaselineOptionSuite, HostATEArrayFontCapsOptionSuite,
               HostATEArrayFontOpenTypePositionOptionSuite, HostATEArrayFontRefSuite, HostATEArrayIntegerSuite,
               HostATEArrayLeadingTypeSuite, HostATEArrayLineCapTypeSuite, HostATEArrayLineJoinTypeSuite,
               HostATEArrayParagraphJustificationSuite, HostATEArrayRealSuite, HostATEArrayStrikethroughPositionSuite,
               HostATEArrayUnderlinePositionSuite, HostATECharFeaturesSuite, HostATECharInspectorSuite,
               HostATECharStyleSuite, HostATECharStylesSuite, HostATECharStylesIteratorSuite, HostATEFontSuite,
               HostATEParaFeaturesSuite, HostATEParaInspectorSuite, HostATEParaStyleSuite, HostATEParaStylesSuite,
               HostATEParaStylesIteratorSuite, HostATEParagraphSuite, HostATEParagraphsIteratorSuite,
               HostATEStoriesSuite, HostATEStorySuite, HostATETabStopSuite, HostATETabStopsSuite,
               HostATETabStopsIteratorSuite, HostATETextFrameSuite, HostATETextFramesIteratorSuite,
               HostATETextRangeSuite, HostATETextRangesSuite, HostATETextRunsIteratorSuite, HostATEWordsIteratorSuite>;
// As with the table above, a length check cannot see a swapped pair, which would give an entry the
// reference type of another kind.
static_assert(std::tuple_size_v<KindSuites> == size_t(__TextKind::count));

// Left without a definition, so a suite whose release is not a plain function of one argument
// fails to compile.
template <class Entry> struct RefTaken;
template <class Result, class Ref> struct RefTaken<Result (*)(Ref)> { using type = Ref; };
// Reads the reference type from the release member of the kind's suite; the three entry templates
// below take it as their parameter.
template <size_t I> using KindRef = typename RefTaken<decltype(std::tuple_element_t<I, KindSuites>::release)>::type;

// Records a call on a handle that is unknown or of another kind. The argument list is a view of
// one local value, which lives until the call returns.
void noteDead(__HostState& s, __TextKind kind, int entry, const void* ref) {
    HostArg arg(ref);
    noteDeadHandleCall(s, __textKindInfo(kind).suite, __textKindInfo(kind).version, entry,
                       std::span<const HostArg>(&arg, 1));
}

// ---- entries 0 to 2, alike for every kind

template <size_t I> void addRefEntry(KindRef<I> ref) {
    constexpr __TextKind K = __TextKind(I);
    Host* host = Host::current();
    const __TextKindInfo& info = __textKindInfo(K);
    HostArg arg(ref);
    // enterEntry runs before the test for a null reference, so a null call still passes through
    // it. When it returns true the entry leaves the ledger untouched.
    if (!host || host->enterEntry(info.suite, info.version, 0, std::span<const HostArg>(&arg, 1)) || !ref)
        return;
    // The lookup takes killed objects too: one that is still referenced stays in the ledger and
    // goes on counting.
    __TextObject* object = host->state().text.known(handleId(ref));
    if (!object || object->kind != K)
        noteDead(host->state(), K, 0, ref);
    else
        ++object->references;
}

// Gives back one reference and lets collect decide whether the object goes. The early exits are
// those of addRefEntry.
template <size_t I> void releaseEntry(KindRef<I> ref) {
    constexpr __TextKind K = __TextKind(I);
    Host* host = Host::current();
    const __TextKindInfo& info = __textKindInfo(K);
    HostArg arg(ref);
    if (!host || host->enterEntry(info.suite, info.version, 1, std::span<const HostArg>(&arg, 1)) || !ref)
        return;
    __HostTextEngineState& e = host->state().text;
    __TextObject* object = e.known(handleId(ref));
    // An unknown handle, a wrong kind and a count already at zero are all recorded as
    // over-releases, not as dead-handle calls. A story just made has 0 references, so releasing it
    // without an earlier addRef lands here.
    if (!object || object->kind != K || object->references <= 0) {
        e.overReleases.push_back(HostCall{info.suite, info.version, 1, {HostArg(ref)}});
        return;
    }
    --object->references;
    // The object may be erased by this call, so the pointer to it must not be used afterwards.
    e.collect(handleId(ref));
}

// Answers 1 for a null reference and for a handle that is unknown or of another kind, noting the
// latter two as dead calls. A killed object that someone still references answers 0, since known
// does not look at alive.
template <size_t I> HostBool isNullEntry(KindRef<I> ref) {
    constexpr __TextKind K = __TextKind(I);
    const __TextKindInfo& info = __textKindInfo(K);
    return runValueEntry(info.suite, info.version, 2, {ref}, HostBool(1), [&](__HostState& s) {
        if (!ref)
            return HostBool(1);
        const __TextObject* object = s.text.known(handleId(ref));
        if (!object || object->kind != K) {
            noteDead(s, K, 2, ref);
            return HostBool(1);
        }
        return HostBool(0);
    });
}

// Each line expands into one installEntry call per kind. The cast only gives the functions one
// common type for storage; a caller has to turn the pointer back into its real type before calling
// it.
template <size_t... I> void installCounting(Host& host, std::index_sequence<I...>) {
    (host.installEntry(kKinds[I].suite, kKinds[I].version, 0, reinterpret_cast<void (*)()>(&addRefEntry<I>)), ...);
    (host.installEntry(kKinds[I].suite, kKinds[I].version, 1, reinterpret_cast<void (*)()>(&releaseEntry<I>)), ...);
    (host.installEntry(kKinds[I].suite, kKinds[I].version, 2, reinterpret_cast<void (*)()>(&isNullEntry<I>)), ...);
}

} // namespace

// The kind must be below count, as it indexes the table directly.
const __TextKindInfo& __textKindInfo(__TextKind kind) {
    return kKinds[size_t(kind)];
}

void __installTextCounting(Host& host) {
    installCounting(host, std::make_index_sequence<size_t(__TextKind::count)>());
}

// ---- the ledger

uint64_t __HostTextEngineState::make(__TextKind kind, std::unique_ptr<__TextPayload> data, uint64_t document) {
    // Enters a new object under a fresh number and takes ownership of its payload.
    uint64_t id = newHandleId();
    __TextObject& object = objects[id];
    object.kind = kind;
    object.document = document;
    // A transient object starts with the one reference its receiver must release: a text range
    // goes 1, then 0, and is collected. A persistent story starts at 0, and an addRef and release
    // pair brings it back to 0 without removing it.
    object.references = __textKindInfo(kind).persistent ? 0 : 1;
    object.data = std::move(data);
    return id;
}

// The font's own number serves as its handle, so asking again finds the same object and changes
// nothing. A font object made here has no payload.
uint64_t __HostTextEngineState::fontObject(uint64_t number) {
    auto [it, made] = objects.try_emplace(number);
    if (made)
        it->second.kind = __TextKind::font;
    return number;
}

// Finds killed objects as well; use live where a dead one must not pass. The pointer holds until
// the object is collected.
__TextObject* __HostTextEngineState::known(uint64_t id) {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

__TextObject* __HostTextEngineState::live(uint64_t id, __TextKind kind) {
    __TextObject* object = known(id);
    return object && object->alive && object->kind == kind ? object : nullptr;
}

void __HostTextEngineState::giveReference(uint64_t id) {
    if (__TextObject* object = known(id))
        ++object->references;
}

// Makes one object keep another in the ledger. Holding the same member twice counts twice, and
// collect undoes both because the list then names it twice.
void __HostTextEngineState::hold(uint64_t holder, uint64_t member) {
    __TextObject* h = known(holder);
    __TextObject* m = known(member);
    if (!h || !m)
        return;
    h->held.push_back(member);
    ++m->holders;
}

// Ends an object's life whatever its references. An object still referenced or held stays in the
// ledger, marked dead, until the last of these goes.
void __HostTextEngineState::kill(uint64_t id) {
    __TextObject* object = known(id);
    if (!object || !object->alive)
        return;
    // Cleared first, because collect refuses to remove a persistent object that is alive. It also
    // turns a second kill of the same object into a no-op.
    object->alive = false;
    if (object->kind == __TextKind::story) {
        if (auto doc = documents.find(object->document); doc != documents.end()) {
            std::erase(doc->second.stories, id);
            if (doc->second.focus == id)
                doc->second.focus = 0;
            std::erase_if(doc->second.selection, [&](const auto& span) { return span.story == id; });
        }
        // The story's paragraphs and frames die with it, and the model is erased after them
        // because the loops read its lists. Ranges are not killed: they stay in the ledger, but
        // __textObjectUsable turns them down once the story is gone.
        if (auto it = stories.find(id); it != stories.end()) {
            for (uint64_t paragraph : it->second.paraObjects)
                if (paragraph)
                    kill(paragraph);
            for (uint64_t frame : it->second.frames)
                kill(frame);
            stories.erase(it);
        }
    }
    collect(id);
}

// Removes an object nobody needs any more; it does nothing while a caller's reference or another
// object's hold remains.
void __HostTextEngineState::collect(uint64_t id) {
    auto it = objects.find(id);
    if (it == objects.end())
        return;
    __TextObject& object = it->second;
    if (object.references > 0 || object.holders > 0)
        return;
    if (object.alive && __textKindInfo(object.kind).persistent)
        return;
    // The story lists its ranges so that edits can move them, so a range leaves that list before
    // it goes. The story may already be gone.
    if (object.kind == __TextKind::textRange && object.data) {
        const auto& range = static_cast<const __TextRangeData&>(*object.data);
        if (auto story = stories.find(range.story); story != stories.end())
            story->second.ranges.erase(id);
    }
    // Moved out before the erase destroys the object. Giving up the holds can remove members in
    // turn, so a chain of objects goes in one call.
    std::vector<uint64_t> held = std::move(object.held);
    objects.erase(it);
    for (uint64_t member : held) {
        if (__TextObject* m = known(member)) {
            --m->holders;
            collect(member);
        }
    }
}

// Ranges, frames and paragraphs are usable while the story they name has a model; other kinds
// pass. The three kinds must have their payload, which is read without a test.
bool __textObjectUsable(const __HostTextEngineState& e, const __TextObject& object) {
    uint64_t story = 0;
    switch (object.kind) {
    case __TextKind::textRange:
        story = static_cast<const __TextRangeData&>(*object.data).story;
        break;
    case __TextKind::textFrame:
        story = static_cast<const __TextFrameData&>(*object.data).story;
        break;
    case __TextKind::paragraph:
        story = static_cast<const __TextParagraphData&>(*object.data).story;
        break;
    default:
        return true;
    }
    return e.stories.count(story) != 0;
}

// ---- the audit

TextEngineAudit textEngineAudit(const Host& host) {
    const __HostState& s = host.state();
    TextEngineAudit audit;
    for (const auto& [id, object] : s.text.objects) {
        if (object.references > 0)
            audit.held.push_back(
                HeldReferences{__textKindInfo(object.kind).name, handleRef<const void*>(id), object.references});
        if (!__textKindInfo(object.kind).persistent)
            audit.liveTransients.push_back(TextObjectName{__textKindInfo(object.kind).name, id});
    }
    // Sorting makes the report independent of the order in which the ledger stores its objects.
    std::sort(audit.held.begin(), audit.held.end(),
              [](const HeldReferences& a, const HeldReferences& b) { return a.handle < b.handle; });
    std::sort(audit.liveTransients.begin(), audit.liveTransients.end(),
              [](const TextObjectName& a, const TextObjectName& b) { return a.number < b.number; });
    audit.overReleases = s.text.overReleases;
    // Dead calls of other suites are passed over. Searching backwards from position 0 can match
    // only at the start, so this is a test for the prefix.
    for (const HostCall& call : s.deadHandleCalls)
        if (call.suite.rfind("ATE ", 0) == 0 || call.suite == "AI Text Frame Suite" ||
            call.suite == "AIATE Paint Suite")
            audit.deadCalls.push_back(call);
    return audit;
}

// One line per finding, in the order of the audit's lists; an audit with no findings gives an
// empty string.
std::string describe(const TextEngineAudit& audit) {
    std::string text;
    for (const HeldReferences& h : audit.held)
        text += h.kind + " " + HostArg(h.handle).text() + ": " + std::to_string(h.count) + "\n";
    for (const TextObjectName& o : audit.liveTransients)
        text += "live " + o.kind + " " + std::to_string(o.number) + "\n";
    for (const HostCall& call : audit.overReleases)
        text += "over-release: " + describe(call) + "\n";
    for (const HostCall& call : audit.deadCalls)
        text += "dead call: " + describe(call) + "\n";
    return text;
}

} // namespace hostsim
