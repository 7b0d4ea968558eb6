// "AI Tag Suite" 3: the art keeps one tag per name.
#include "HostArtTags.h"
#include "HostState.h"

#include <algorithm>
#include <string_view>

namespace hostsim {

namespace {

constexpr const char* kTag = "AI Tag Suite";
constexpr int32_t kTagVersion = 3;

// The tag of that name, or where it would go: the art keeps its tags in name order.
template <class Tags> auto tagAt(Tags& tags, std::string_view name) {
    return std::lower_bound(tags.begin(), tags.end(), name,
                            [](const __HostArtTag& tag, std::string_view n) { return n.compare(tag.name) > 0; });
}

HostErr setTag(HostArtHandle art, const char* name, const char* type, const char* value) {
    return runEntry(kTag, kTagVersion, 0, {art}, [&](__HostState& s) -> HostErr {
        __HostArt* a = s.model.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (!name || !type || !value)
            return kHostBadParameterErr;
        auto at = tagAt(a->tags, name);
        if (at == a->tags.end() || at->name != name)
            at = a->tags.insert(at, __HostArtTag{name, {}, {}});
        at->type = type;
        at->value = value;
        return kHostNoErr;
    });
}

} // namespace

void installTagSuite(Host& host) {
    HostAITagSuite suite{};
    suite.setTag = &setTag;
    host.installSuite(kTag, kTagVersion, suite);
}

std::optional<ArtTag> artTag(const Host& host, HostArtHandle art, const std::string& name) {
    const __HostArt* a = host.state().model.art(handleId(art));
    if (!a)
        return std::nullopt;
    auto it = tagAt(a->tags, name);
    if (it == a->tags.end() || it->name != name)
        return std::nullopt;
    return ArtTag{it->type, it->value};
}

} // namespace hostsim
