// The text engine's frames and ranges over text-frame art, "AI Text Frame Suite" entry 14 that leads to them, the
// glyph outlines an expansion makes of a frame, and what tests set and read of both.
#include <algorithm>

#include "HostArtModel.h"
#include "HostState.h"
#include "HostText.h"

namespace hostsim {

namespace {

constexpr const char* kFrames = "AI Text Frame Suite";
constexpr int32_t kFramesVersion = 3;
constexpr const char* kEngineFrames = "ATE TextFrame Suite";
constexpr int32_t kEngineFramesVersion = 101;
constexpr const char* kRanges = "ATE TextRange Suite";
constexpr int32_t kRangesVersion = 1;

__HostTextEngineState& engine(__HostState& s) {
    return s.text;
}

// The live text of a range's art; null when the art is gone.
const std::u16string* textOf(const __HostState& s, uint64_t art) {
    const __HostArt* a = s.model.art(art);
    return a && a->type == kHostTextFrameArt ? &a->text : nullptr;
}

// ---- counting, releasing and the null test, alike for frames and ranges

template <class Map> void addRef(const char* suite, int32_t version, Map& (*objects)(__HostState&), void* ref) {
    Host* host = Host::current();
    std::initializer_list<HostArg> args{ref};
    if (!host || host->enterEntry(suite, version, 0, std::span<const HostArg>(args.begin(), args.size())) || !ref)
        return;
    auto& map = objects(host->state());
    auto it = map.find(handleId(ref));
    if (it == map.end())
        noteDeadHandleCall(host->state(), suite, version, 0, std::span<const HostArg>(args.begin(), args.size()));
    else
        ++it->second.references;
}

template <class Map> void release(const char* suite, int32_t version, Map& (*objects)(__HostState&), void* ref) {
    Host* host = Host::current();
    std::initializer_list<HostArg> args{ref};
    if (!host || host->enterEntry(suite, version, 1, std::span<const HostArg>(args.begin(), args.size())) || !ref)
        return;
    auto& map = objects(host->state());
    auto it = map.find(handleId(ref));
    if (it == map.end()) {
        engine(host->state()).overReleases.push_back(HostCall{suite, version, 1, {ref}});
        return;
    }
    if (--it->second.references <= 0)
        map.erase(it);
}

template <class Map> HostBool isNull(const char* suite, int32_t version, Map& (*objects)(__HostState&), void* ref) {
    return runValueEntry(suite, version, 2, {ref}, HostBool(1), [&](__HostState& s) {
        if (!ref)
            return HostBool(1);
        if (!objects(s).count(handleId(ref))) {
            HostArg arg(ref);
            noteDeadHandleCall(s, suite, version, 2, std::span<const HostArg>(&arg, 1));
            return HostBool(1);
        }
        return HostBool(0);
    });
}

std::map<uint64_t, __HostTextFrame>& frames(__HostState& s) {
    return s.text.frames;
}
std::map<uint64_t, __HostTextRange>& ranges(__HostState& s) {
    return s.text.ranges;
}

// ---- "AI Text Frame Suite"

HostErr getTextFrameOfArt(HostArtHandle art, HostTextFrameRef* frame) {
    return runEntry(kFrames, kFramesVersion, 14, {art}, [&](__HostState& s) -> HostErr {
        const __HostArt* a = s.model.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (a->type != kHostTextFrameArt)
            return kHostWrongArtTypeErr;
        if (!frame)
            return kHostBadParameterErr;
        uint64_t id = newHandleId();
        s.text.frames[id] = __HostTextFrame{handleId(art), 1};
        *frame = handleRef<HostTextFrameRef>(id);
        return kHostNoErr;
    });
}

// ---- "ATE TextFrame Suite"

void frameAddRef(HostTextFrameRef frame) {
    addRef(kEngineFrames, kEngineFramesVersion, &frames, frame);
}
void frameRelease(HostTextFrameRef frame) {
    release(kEngineFrames, kEngineFramesVersion, &frames, frame);
}
HostBool frameIsNull(HostTextFrameRef frame) {
    return isNull(kEngineFrames, kEngineFramesVersion, &frames, frame);
}

HostErr frameTextRange(HostTextFrameRef frame, int32_t flag, HostTextRangeRef* range) {
    return runEntry(kEngineFrames, kEngineFramesVersion, 4, {frame, flag}, [&](__HostState& s) -> HostErr {
        auto it = s.text.frames.find(handleId(frame));
        const std::u16string* text = it == s.text.frames.end() ? nullptr : textOf(s, it->second.art);
        if (!text)
            return kHostDeadHandleErr;
        if (!range)
            return kHostBadParameterErr;
        uint64_t id = newHandleId();
        s.text.ranges[id] = __HostTextRange{it->second.art, 0, int32_t(text->size()), 1};
        *range = handleRef<HostTextRangeRef>(id);
        return kHostNoErr;
    });
}

// ---- "ATE TextRange Suite"

void rangeAddRef(HostTextRangeRef range) {
    addRef(kRanges, kRangesVersion, &ranges, range);
}
void rangeRelease(HostTextRangeRef range) {
    release(kRanges, kRangesVersion, &ranges, range);
}
HostBool rangeIsNull(HostTextRangeRef range) {
    return isNull(kRanges, kRangesVersion, &ranges, range);
}

// Runs a range entry on a live range whose art still lives; the range's bounds are kept within the text.
template <class Body>
HostErr onRange(int entry, std::initializer_list<HostArg> args, HostTextRangeRef range, Body&& body) {
    return runEntry(kRanges, kRangesVersion, entry, args, [&](__HostState& s) -> HostErr {
        auto it = s.text.ranges.find(handleId(range));
        const std::u16string* text = it == s.text.ranges.end() ? nullptr : textOf(s, it->second.art);
        if (!text)
            return kHostDeadHandleErr;
        __HostTextRange& r = it->second;
        r.end = std::min<int32_t>(r.end, int32_t(text->size()));
        r.start = std::min(r.start, r.end);
        return body(r, *text);
    });
}

HostErr rangeSize(HostTextRangeRef range, int32_t* size) {
    return onRange(7, {range}, range, [&](const __HostTextRange& r, const std::u16string&) {
        if (!size)
            return kHostBadParameterErr;
        *size = r.end - r.start;
        return kHostNoErr;
    });
}

HostErr rangeSetRange(HostTextRangeRef range, int32_t start, int32_t end) {
    return onRange(35, {range, start, end}, range, [&](__HostTextRange& r, const std::u16string& text) {
        if (start < 0 || start > end || end > int32_t(text.size()))
            return kHostOutOfRangeErr;
        r.start = start;
        r.end = end;
        return kHostNoErr;
    });
}

HostErr rangeContents(HostTextRangeRef range, char16_t* buffer, int32_t room, int32_t* written) {
    return onRange(43, {range, buffer, room, written}, range,
                   [&](const __HostTextRange& r, const std::u16string& text) {
                       if (!written || room < 0 || (room > 0 && !buffer))
                           return kHostBadParameterErr;
                       int32_t n = std::min(room, r.end - r.start);
                       std::copy_n(text.begin() + r.start, n, buffer);
                       *written = n;
                       return kHostNoErr;
                   });
}

// ---- glyph outlines

std::u32string codePoints(const std::u16string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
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
    if ((c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 ||
        c == 0x3000)
        return false;
    return true;
}

uint64_t __textOutlines(__HostDocumentModelState& m, uint64_t art) {
    const __HostArt frame = m.arts.at(art);
    uint64_t group = m.makeArt(frame.document, kHostGroupArt);
    std::vector<uint64_t> glyphs; // reading order
    const std::u32string text = codePoints(frame.text);
    int line = 0, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            ++line;
            column = 0;
            continue;
        }
        const float left = frame.rect.left + kGlyphAdvance * float(column++);
        const float top = frame.rect.top - kGlyphLineHeight * float(line);
        if (!drawsGlyph(c))
            continue;
        uint64_t outline = rectanglePath(m, frame.document, left, top, kGlyphWidth, kGlyphHeight);
        if (c == U'o' || c == U'O') {
            uint64_t compound = m.makeArt(frame.document, kHostCompoundPathArt);
            m.attach(outline, __HostSlot{compound, 0});
            uint64_t hole = rectanglePath(m, frame.document, left + (kGlyphWidth - kGlyphHoleWidth) / 2,
                                          top - (kGlyphHeight - kGlyphHoleHeight) / 2, kGlyphHoleWidth,
                                          kGlyphHoleHeight);
            m.attach(hole, __HostSlot{compound, 0});
            outline = compound;
        }
        glyphs.push_back(outline);
    }
    // Each attach at the back: the last glyph is attached first, so the first glyph ends up last.
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it)
        m.attach(*it, __HostSlot{group, 0});
    return group;
}

bool setFrameText(Host& host, HostArtHandle frame, const std::u16string& text) {
    __HostArt* a = host.state().model.art(handleId(frame));
    if (!a || a->type != kHostTextFrameArt)
        return false;
    a->text = text;
    return true;
}

std::u16string frameText(const Host& host, HostArtHandle frame) {
    const __HostArt* a = host.state().model.art(handleId(frame));
    return a && a->type == kHostTextFrameArt ? a->text : std::u16string();
}

std::optional<std::pair<int32_t, int32_t>> textRangeSpan(const Host& host, HostTextRangeRef range) {
    auto it = host.state().text.ranges.find(handleId(range));
    if (it == host.state().text.ranges.end())
        return std::nullopt;
    return std::pair{it->second.start, it->second.end};
}

TextEngineAudit textEngineAudit(const Host& host) {
    const __HostState& s = host.state();
    TextEngineAudit audit;
    for (const auto& [id, frame] : s.text.frames)
        audit.held.push_back(HeldReferences{"text frame", handleRef<const void*>(id), frame.references});
    for (const auto& [id, range] : s.text.ranges)
        audit.held.push_back(HeldReferences{"text range", handleRef<const void*>(id), range.references});
    std::sort(audit.held.begin(), audit.held.end(),
              [](const HeldReferences& a, const HeldReferences& b) { return a.handle < b.handle; });
    audit.overReleases = s.text.overReleases;
    for (const HostCall& call : s.deadHandleCalls)
        if (call.suite == kEngineFrames || call.suite == kRanges || call.suite == kFrames)
            audit.deadCalls.push_back(call);
    return audit;
}

std::string describe(const TextEngineAudit& audit) {
    std::string text;
    for (const HeldReferences& h : audit.held)
        text += h.kind + " " + HostArg(h.handle).text() + ": " + std::to_string(h.count) + "\n";
    for (const HostCall& call : audit.overReleases)
        text += "over-release: " + describe(call) + "\n";
    for (const HostCall& call : audit.deadCalls)
        text += "dead call: " + describe(call) + "\n";
    return text;
}

void installTextSuites(Host& host) {
    HostAITextFrameSuite frameArt{};
    frameArt.getTextFrameOfArt = &getTextFrameOfArt;
    host.installSuite(kFrames, kFramesVersion, frameArt);

    HostATETextFrameSuite engineFrames{};
    engineFrames.addRef = &frameAddRef;
    engineFrames.release = &frameRelease;
    engineFrames.isNull = &frameIsNull;
    engineFrames.getTextRange = &frameTextRange;
    host.installSuite(kEngineFrames, kEngineFramesVersion, engineFrames);

    HostATETextRangeSuite engineRanges{};
    engineRanges.addRef = &rangeAddRef;
    engineRanges.release = &rangeRelease;
    engineRanges.isNull = &rangeIsNull;
    engineRanges.getSize = &rangeSize;
    engineRanges.setRange = &rangeSetRange;
    engineRanges.getContents = &rangeContents;
    host.installSuite(kRanges, kRangesVersion, engineRanges);
}

} // namespace hostsim
