// The test API of the host's colours (HostColors.h).
#include "HostColors.h"

#include <algorithm>

#include "HostColorState.h"
#include "HostState.h"

namespace hostsim {

// Lets tests add, remove, inspect and convert colours directly in the host's state, without a
// suite call. Added colours go into the same map the custom colour entries read, so those entries
// find them too, but customColorsCreated does not count them. Adding needs a current document and
// returns null without one.
HostCustomColorHandle addCustomColor(Host& host, const HostCustomColorRecord& record, const std::u16string& name) {
    __HostState& s = host.state();
    if (!s.app.currentDocument)
        return nullptr;
    const uint64_t id = newHandleId();
    s.colors.customColors[id] = __HostCustomColor{s.app.currentDocument, record, name};
    return handleRef<HostCustomColorHandle>(id);
}

bool removeCustomColor(Host& host, HostCustomColorHandle color) {
    return host.state().colors.customColors.erase(handleId(color)) > 0;
}

// Applies the same test of life as the suite: a colour that is still stored but whose document is
// not open gives nullopt.
std::optional<CustomColorInfo> customColor(const Host& host, HostCustomColorHandle color) {
    const __HostState& s = host.state();
    auto it = s.colors.customColors.find(handleId(color));
    if (it == s.colors.customColors.end() ||
        std::find(s.app.documents.begin(), s.app.documents.end(), it->second.document) == s.app.documents.end())
        return std::nullopt;
    return CustomColorInfo{handleRef<HostDocumentRef>(it->second.document), it->second.record, it->second.name};
}

size_t customColorsCreated(const Host& host) {
    return host.state().colors.created;
}

HostGradientHandle newGradient(Host& host) {
    const uint64_t id = newHandleId();
    // Only the id is kept, apart from documentGradients, so this gradient has no name, type or
    // stops here.
    host.state().colors.gradients.insert(id);
    return handleRef<HostGradientHandle>(id);
}

HostPatternHandle newPattern(Host& host) {
    const uint64_t id = newHandleId();
    host.state().colors.patterns.insert(id);
    return handleRef<HostPatternHandle>(id);
}

bool convertColorSample(int32_t from, const float* source, int32_t to, float* destination) {
    return __convertColorSample(from, source, to, destination);
}

} // namespace hostsim
