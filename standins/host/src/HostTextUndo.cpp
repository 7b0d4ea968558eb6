// The text engine's side of an undo step: stories put back as the step found them, with their characters,
// attributes, paragraphs and frames, and the engine's objects for them alive again where the step had ended them.
#include "HostState.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

namespace hostsim {

namespace {

// A story or frame object the step ended comes back under its own number: callers' references to it hold again.
__TextObject& revive(__HostTextEngineState& e, uint64_t id, __TextKind kind, uint64_t document) {
    if (__TextObject* known = e.known(id)) {
        known->alive = true;
        return *known;
    }
    __TextObject object;
    object.kind = kind;
    object.document = document;
    return e.objects.emplace(id, std::move(object)).first->second;
}

bool holds(const std::vector<uint64_t>& list, uint64_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

bool __textStorySame(const __TextStoryModel& old, const __TextStoryModel& now) {
    if (old.text != now.text || old.kerns != now.kerns || old.frames != now.frames ||
        old.charProps.size() != now.charProps.size() || old.paras.size() != now.paras.size())
        return false;
    for (size_t i = 0; i < old.paras.size(); ++i)
        if (old.paras[i].style != now.paras[i].style || !(old.paras[i].local == now.paras[i].local))
            return false;
    for (size_t i = 0; i < old.charProps.size(); ++i)
        if (!(old.props[old.charProps[i]] == now.props[now.charProps[i]]))
            return false;
    return true;
}

bool __textDocumentSame(const __TextDocumentModel& old, const __TextDocumentModel& now) {
    return old.stories == now.stories && old.charStyles == now.charStyles && old.paraStyles == now.paraStyles &&
           old.charDefaults == now.charDefaults && old.paraDefaults == now.paraDefaults;
}

void __textPutBack(__HostState& s, const __HostUndoStep& step) {
    __HostTextEngineState& e = s.text;
    // The art each frame shows, where the step changed that (the links are back already).
    std::unordered_map<uint64_t, uint64_t> artOfFrame;
    for (const auto& [art, old] : step.frameOfArt.old)
        artOfFrame[old] = art;
    for (uint64_t id : step.stories.made)
        if (std::as_const(e.stories).count(id))
            e.kill(id);
    for (const auto& [id, old] : step.stories.old) {
        __TextStoryModel back = old;
        std::set<uint64_t> ranges = old.ranges;
        std::vector<uint64_t> framesNow, paragraphsNow;
        if (auto now = std::as_const(e.stories).find(id); now != e.stories.end()) {
            ranges.insert(now->second.ranges.begin(), now->second.ranges.end());
            framesNow = now->second.frames;
            paragraphsNow = now->second.paraObjects;
        }
        // Ranges callers hold stay theirs, within the text as it is again.
        back.ranges.clear();
        const int32_t size = int32_t(back.text.size());
        for (uint64_t range : ranges) {
            __TextObject* object = e.live(range, __TextKind::textRange);
            if (!object)
                continue;
            auto& data = static_cast<__TextRangeData&>(*object->data);
            if (data.story != id)
                continue;
            data.start = std::clamp(data.start, 0, size);
            data.end = std::clamp(data.end, data.start, size);
            back.ranges.insert(range);
        }
        for (uint64_t& paragraph : back.paraObjects)
            if (paragraph && !e.live(paragraph, __TextKind::paragraph))
                paragraph = 0;
        revive(e, id, __TextKind::story, back.document);
        for (uint64_t frame : back.frames) {
            __TextObject& object = revive(e, frame, __TextKind::textFrame, back.document);
            auto data = std::make_unique<__TextFrameData>();
            data->story = id;
            if (auto art = artOfFrame.find(frame); art != artOfFrame.end())
                data->art = art->second;
            else if (object.data)
                data->art = static_cast<const __TextFrameData&>(*object.data).art;
            object.data = std::move(data);
        }
        // What the step added to the story goes with it.
        for (uint64_t frame : framesNow)
            if (!holds(back.frames, frame))
                e.kill(frame);
        for (uint64_t paragraph : paragraphsNow)
            if (paragraph && !holds(back.paraObjects, paragraph))
                e.kill(paragraph);
        e.stories[id] = std::move(back);
    }
}

namespace {

const __TextStyleData* liveStyle(const __HostTextEngineState& e, uint64_t style) {
    auto it = e.objects.find(style);
    if (it == e.objects.end() || !it->second.data ||
        (it->second.kind != __TextKind::charStyle && it->second.kind != __TextKind::paraStyle))
        return nullptr;
    return &static_cast<const __TextStyleData&>(*it->second.data);
}

__TextStyleKept keptOf(const __TextStyleData& data) {
    return {data.name, data.chars, data.paras};
}

} // namespace

void __keepTextStyle(__HostState& s, uint64_t style) {
    // Kept only while the step's journals are armed, as every other object is.
    if (!s.undo.journal || s.undo.armed != s.undo.journal.get() || s.undo.keeping == __kKeepNothing)
        return;
    __HostUndoStep& step = *s.undo.journal;
    if (step.textStyles.count(style))
        return;
    if (const __TextStyleData* data = liveStyle(s.text, style))
        step.textStyles.emplace(style, keptOf(*data));
}

bool __textStylesChanged(const __HostState& s, const __HostUndoStep& step) {
    for (const auto& [style, old] : step.textStyles) {
        const __TextStyleData* now = liveStyle(s.text, style);
        if (now && !(keptOf(*now) == old))
            return true;
    }
    return false;
}

void __dropUnchangedTextStyles(const __HostState& s, __HostUndoStep& step) {
    std::erase_if(step.textStyles, [&](const auto& kept) {
        const __TextStyleData* now = liveStyle(s.text, kept.first);
        return !now || keptOf(*now) == kept.second;
    });
}

void __textStylesPutBack(__HostState& s, const __HostUndoStep& step) {
    for (const auto& [style, old] : step.textStyles) {
        if (!liveStyle(s.text, style))
            continue;
        // The step that puts it back keeps what it was, as any change does.
        __keepTextStyle(s, style);
        auto& data = static_cast<__TextStyleData&>(*s.text.objects.at(style).data);
        data.name = old.name;
        data.chars = old.chars;
        data.paras = old.paras;
    }
}

} // namespace hostsim
