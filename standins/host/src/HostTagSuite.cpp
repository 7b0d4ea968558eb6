// "AI Tag Suite" 3: the art keeps one tag per name.
#include "HostArtTags.h"
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kTag = "AI Tag Suite";
constexpr int32_t kTagVersion = 3;

HostErr setTag(HostArtHandle art, const char* name, const char* type, const char* value) {
    return runEntry(kTag, kTagVersion, 0, {art}, [&](__HostState& s) -> HostErr {
        __HostArt* a = s.model.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (!name || !type || !value)
            return kHostBadParameterErr;
        a->tags[name] = {type, value};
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
    auto it = a->tags.find(name);
    if (it == a->tags.end())
        return std::nullopt;
    return ArtTag{it->second.first, it->second.second};
}

} // namespace hostsim
