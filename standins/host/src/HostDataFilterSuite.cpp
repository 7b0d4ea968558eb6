// "AI Data Filter Suite" 7: a plug-in's resources opened, positioned, read and closed as data filters.
#include <algorithm>
#include <cstring>

#include "HostState.h"

namespace hostsim {

namespace {

// Opens a plug-in's resource as a filter made of a pointer to the bytes, their size and a read
// position, then serves reads and seeks from it until it is unlinked. The bytes are not copied on
// opening, so reads and seeks first go through liveFilter, which finds nothing once the plug-in is
// gone. Opening searches s.app.addedResources before the plug-in's own table.
constexpr const char* kDataFilter = "AI Data Filter Suite";
constexpr int32_t kDataFilterVersion = 7;

// A filter of an unloaded plug-in reads nothing: its resource table went with the library.
__HostFilter* liveFilter(__HostState& s, HostDataFilterRef filter) {
    auto it = s.app.filters.find(handleId(filter));
    if (it == s.app.filters.end() || !s.plugin(handleRef<HostPluginRef>(it->second.plugin)))
        return nullptr;
    return &it->second;
}

HostErr unlinkDataFilter(HostDataFilterRef filter, HostDataFilterRef* next) {
    return runEntry(kDataFilter, kDataFilterVersion, 1, [&](__HostState& s) -> HostErr {
        if (next)
            *next = nullptr;
        // Erases by handle alone, without liveFilter, so a filter can still be closed after its
        // plug-in is gone. A second unlink finds nothing to erase and answers kHostDeadHandleErr.
        if (!s.app.filters.erase(handleId(filter)))
            return kHostDeadHandleErr;
        return kHostNoErr;
    });
}

HostErr readDataFilter(HostDataFilterRef filter, char* buffer, int32_t* count) {
    return runEntry(kDataFilter, kDataFilterVersion, 2, [&](__HostState& s) -> HostErr {
        // Recorded before the checks, so the counts of refused reads are kept as well.
        if (count)
            s.app.observed.filterReads.push_back(*count);
        __HostFilter* f = liveFilter(s, filter);
        if (!f)
            return kHostDeadHandleErr;
        if (!buffer || !count || *count < 0)
            return kHostBadParameterErr;
        // A read past the end is shortened, not refused: with size 10 and position 8, a count of 5
        // copies 2 bytes, moves the position to 10 and hands 2 back. The next read gives 0 with
        // kHostNoErr. The copy is skipped at 0, when an empty resource's data may be null.
        int32_t n = std::min(*count, f->size - f->position);
        if (n > 0)
            std::memcpy(buffer, f->data + f->position, size_t(n));
        f->position += n;
        *count = n;
        return kHostNoErr;
    });
}

HostErr seekDataFilter(HostDataFilterRef filter, int32_t* position) {
    return runEntry(kDataFilter, kDataFilterVersion, 4, [&](__HostState& s) -> HostErr {
        if (position)
            s.app.observed.filterSeeks.push_back(*position);
        __HostFilter* f = liveFilter(s, filter);
        if (!f)
            return kHostDeadHandleErr;
        if (!position)
            return kHostBadParameterErr;
        // Refused past the end, the caller's value untouched: plug-ins probe a resource's size this way.
        if (*position < 0 || *position > f->size)
            return kHostOutOfRangeErr;
        f->position = *position;
        return kHostNoErr;
    });
}

HostErr newResourceDataFilter(HostPluginRef plugin, uint32_t type, int16_t id, const char* name,
                              HostDataFilterRef* filter) {
    return runEntry(kDataFilter, kDataFilterVersion, 14, [&](__HostState& s) -> HostErr {
        if (!filter)
            return kHostBadParameterErr;
        *filter = nullptr;
        const __PluginRecord* p = s.plugin(plugin);
        if (!p)
            return kHostDeadHandleErr;
        // An id of 0 selects the search by name, which must then be non-empty; with another id the
        // name is ignored.
        bool byName = id == 0;
        // A resource identifier is an unsigned 16-bit word; the slot's signed one carries its bits.
        const int32_t resourceId = static_cast<uint16_t>(id);
        if (byName && (!name || !*name))
            return kHostBadParameterErr;
        const uint8_t* data = nullptr;
        size_t size = 0;
        bool found = false;
        auto added = s.app.addedResources.find(handleId(plugin));
        if (added != s.app.addedResources.end()) {
            for (const __HostAddedResource& r : added->second) {
                // By number, an added resource matches only when it has no name. The widened id is
                // compared, so an id of -1 looks for 65535.
                if (r.type == type && (byName ? r.name == name : (r.name.empty() && r.id == resourceId))) {
                    data = r.data.data();
                    size = r.data.size();
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            if (const HostResourceEntry* e =
                    hostFindResource(p->resources, type, resourceId, byName ? name : nullptr)) {
                data = e->data;
                size = e->size;
                found = true;
            }
        }
        if (!found)
            return kHostResourceNotFoundErr;
        uint64_t fid = newHandleId();
        s.app.filters[fid] = __HostFilter{handleId(plugin), data, int32_t(size), 0};
        *filter = handleRef<HostDataFilterRef>(fid);
        return kHostNoErr;
    });
}

} // namespace

void installDataFilterSuite(Host& host) {
    HostAIDataFilterSuite suite{};
    suite.unlinkDataFilter = &unlinkDataFilter;
    suite.readDataFilter = &readDataFilter;
    suite.seekDataFilter = &seekDataFilter;
    suite.newResourceDataFilter = &newResourceDataFilter;
    host.installSuite(kDataFilter, kDataFilterVersion, suite);
}

} // namespace hostsim
