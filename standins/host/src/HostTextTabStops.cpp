// Tab stops of paragraphs for tests (HostTextTabStops.h).
#include "HostTextTabStops.h"

#include "HostState.h"
#include "HostTextEngine.h"

namespace hostsim {

namespace {

// Sets and reads the tab stops held directly on one paragraph of a text frame's story. Both public
// functions walk from art to frame to story to paragraph through storyOfArt and paraOf, then work
// on the single tab-stop slot in the paragraph's local values. An art without a live frame, or a
// paragraph out of range, ends the walk with no change made.
uint64_t storyOfArt(const __HostState& s, HostArtHandle art) {
    const uint64_t frame = __textFrameOfArt(s, handleId(art));
    const auto it = s.text.objects.find(frame);
    if (!frame || it == s.text.objects.end() || !it->second.alive)
        return 0;
    return static_cast<const __TextFrameData&>(*it->second.data).story;
}

// The paragraph's model, const as the state is; null for none.
template <class State> auto* paraOf(State& s, HostArtHandle art, int32_t paragraph) {
    const auto it = s.text.stories.find(storyOfArt(s, art));
    using Para = decltype(&it->second.paras[0]);
    // The story check comes first because the size is read through the iterator. Paragraphs count
    // from 0: in a story of three, 0 to 2 are found, while -1 and 3 give null.
    if (it == s.text.stories.end() || paragraph < 0 || paragraph >= int32_t(it->second.paras.size()))
        return Para(nullptr);
    return &it->second.paras[size_t(paragraph)];
}

} // namespace

bool setLocalParaTabStops(Host& host, HostArtHandle art, int32_t paragraph,
                          const std::optional<std::vector<TabStopInfo>>& stops) {
    __TextStoryModel::Para* para = paraOf(host.state(), art, paragraph);
    if (!para)
        return false;
    std::optional<__TextParaValue>& slot = para->local.values[size_t(kTextParaTabStops)];
    // No value empties the slot, so the paragraph has no local tab stops. An empty vector is
    // different: it is stored, and localParaTabStops gives it back as a present but empty list.
    if (!stops) {
        slot.reset();
        return true;
    }
    std::vector<__TextTabStopValue> values;
    for (const TabStopInfo& stop : *stops)
        values.push_back(
            __TextTabStopValue{stop.type, stop.position, !stop.leader.empty(), stop.leader, uint16_t(stop.decimal)});
    slot = std::move(values);
    return true;
}

std::optional<std::vector<TabStopInfo>> localParaTabStops(const Host& host, HostArtHandle art, int32_t paragraph) {
    const __TextStoryModel::Para* para = paraOf(host.state(), art, paragraph);
    if (!para)
        return std::nullopt;
    const std::optional<__TextParaValue>& slot = para->local.values[size_t(kTextParaTabStops)];
    // An unset slot and a slot holding another kind of value both read as no local tab stops.
    if (!slot || !std::holds_alternative<std::vector<__TextTabStopValue>>(*slot))
        return std::nullopt;
    std::vector<TabStopInfo> stops;
    for (const __TextTabStopValue& value : std::get<std::vector<__TextTabStopValue>>(*slot))
        stops.push_back(TabStopInfo{value.type, value.position, value.hasLeader ? value.leader : std::u16string(),
                                    char16_t(value.decimal)});
    return stops;
}

} // namespace hostsim
