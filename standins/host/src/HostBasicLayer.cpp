// The basic-layer suites (blocks, access, plug-in records) and the runtime suite.
#include <cstdlib>
#include <cstring>

#include "HostState.h"

namespace hostsim {

namespace {

// Implements four small suites over shared state in __HostState: memory blocks, plug-in access,
// plug-in records and the application version. Blocks and accesses are registered when handed out
// and must be given back through the matching call, which refuses what it does not find
// registered. Accesses also keep a lock count on the plug-in record that the plug-in calls read
// and rename. installBasicLayerSuites fills one function table per suite and hands each to the
// host.
constexpr const char* kBlocks = "SP Blocks Suite";
constexpr int32_t kBlocksVersion = 2;
constexpr const char* kAccess = "SP Access Suite";
constexpr int32_t kAccessVersion = 3;
constexpr const char* kPlugins = "SP Plug-ins Suite";
constexpr int32_t kPluginsVersion = 5;
constexpr const char* kRuntime = "AI Runtime Suite";
constexpr int32_t kRuntimeVersion = 11;

// A size of 0 is raised to 1 because malloc(0) may return null, which would then be taken for
// running out of memory. A zero-size request thus yields a real block that has to be freed like
// any other.
HostErr allocateBlock(size_t size, void** block) {
    return runEntry(kBlocks, kBlocksVersion, 0, [&](__HostState& s) -> HostErr {
        if (!block)
            return kHostBadParameterErr;
        *block = std::malloc(size ? size : 1);
        if (!*block)
            return kHostOutOfMemoryErr;
        s.blocks.insert(*block);
        return kHostNoErr;
    });
}

HostErr freeBlock(void* block) {
    return runEntry(kBlocks, kBlocksVersion, 1, [&](__HostState& s) -> HostErr {
        if (!block)
            return kHostNoErr;
        // Only a pointer still in the set reaches std::free. Freeing the same block twice
        // therefore answers dead handle the second time, while null is accepted and does nothing.
        if (!s.blocks.erase(block))
            return kHostDeadHandleErr;
        std::free(block);
        return kHostNoErr;
    });
}

HostErr acquirePluginAccess(HostPluginRef plugin, HostAccessRef* access) {
    return runEntry(kAccess, kAccessVersion, 0, [&](__HostState& s) -> HostErr {
        if (!access)
            return kHostBadParameterErr;
        __PluginRecord* p = s.plugin(plugin);
        if (!p)
            return kHostDeadHandleErr;
        uint64_t id = newHandleId();
        // The access remembers the plug-in's id, which is how the release finds the record to
        // unlock. Two acquisitions give two handles and raise locks by 2, so each needs its own
        // release.
        s.accesses[id] = handleId(plugin);
        ++p->locks;
        *access = handleRef<HostAccessRef>(id);
        return kHostNoErr;
    });
}

HostErr releasePluginAccess(HostAccessRef access) {
    return runEntry(kAccess, kAccessVersion, 1, [&](__HostState& s) -> HostErr {
        auto it = s.accesses.find(handleId(access));
        if (it == s.accesses.end())
            return kHostDeadHandleErr;
        auto p = s.plugins.find(it->second);
        // The plug-in record may be gone by now, and the count must not drop below zero. In both
        // cases the access is still removed and the release succeeds.
        if (p != s.plugins.end() && p->second.locks > 0)
            --p->second.locks;
        s.accesses.erase(it);
        return kHostNoErr;
    });
}

HostErr getPluginFileSpecification(HostPluginRef plugin, HostPlatformFileSpec* file) {
    return runEntry(kPlugins, kPluginsVersion, 8, [&](__HostState& s) -> HostErr {
        if (!file)
            return kHostBadParameterErr;
        const __PluginRecord* p = s.plugin(plugin);
        if (!p)
            return kHostDeadHandleErr;
        // The path must be shorter than the field, to leave room for the closing zero. In a field
        // of 8 bytes, 7 characters would fit and 8 would be refused rather than cut off.
        if (p->path.size() >= sizeof(file->path))
            return kHostBadParameterErr;
        // Clearing the whole field first supplies the terminator, as the copy below brings none,
        // and removes leftovers of a longer earlier path.
        std::memset(file->path, 0, sizeof(file->path));
        std::memcpy(file->path, p->path.data(), p->path.size());
        return kHostNoErr;
    });
}

// Hands out a pointer into the record's newest name, not a copy, so the caller must not free it.
// names must hold at least one entry, since back() on an empty container is undefined.
HostErr getPluginName(HostPluginRef plugin, const char** name) {
    return runEntry(kPlugins, kPluginsVersion, 22, [&](__HostState& s) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        const __PluginRecord* p = s.plugin(plugin);
        if (!p)
            return kHostDeadHandleErr;
        *name = p->names.back().c_str();
        return kHostNoErr;
    });
}

HostErr setPluginName(HostPluginRef plugin, const char* name) {
    return runEntry(kPlugins, kPluginsVersion, 23, [&](__HostState& s) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        __PluginRecord* p = s.plugin(plugin);
        if (!p)
            return kHostDeadHandleErr;
        // The new name is appended and older ones are kept, because callers may still hold
        // pointers from getPluginName. This relies on names being a container that does not move
        // its elements when it grows. name is set as well so that it matches names.back().
        p->names.emplace_back(name);
        p->name = name;
        return kHostNoErr;
    });
}

// The version is itself the return value, so this goes through runValueEntry, which takes a value
// of the result type, here 0, in place of an error code.
int32_t getAppMajorVersion() {
    return runValueEntry(kRuntime, kRuntimeVersion, 11, int32_t(0), [](__HostState& s) { return int32_t(s.major); });
}

int32_t getAppMinorVersion() {
    return runValueEntry(kRuntime, kRuntimeVersion, 12, int32_t(0), [](__HostState& s) { return int32_t(s.minor); });
}

} // namespace

// Each table starts out initialised by its braces, and is installed under the same name and
// version constants that its functions pass to runEntry or runValueEntry. Change them only
// together.
void installBasicLayerSuites(Host& host) {
    HostSPBlocksSuite blocks{};
    blocks.allocateBlock = &allocateBlock;
    blocks.freeBlock = &freeBlock;
    host.installSuite(kBlocks, kBlocksVersion, blocks);

    HostSPAccessSuite access{};
    access.acquirePluginAccess = &acquirePluginAccess;
    access.releasePluginAccess = &releasePluginAccess;
    host.installSuite(kAccess, kAccessVersion, access);

    HostSPPluginsSuite plugins{};
    plugins.getPluginFileSpecification = &getPluginFileSpecification;
    plugins.getPluginName = &getPluginName;
    plugins.setPluginName = &setPluginName;
    host.installSuite(kPlugins, kPluginsVersion, plugins);

    HostAIRuntimeSuite runtime{};
    runtime.getAppMajorVersion = &getAppMajorVersion;
    runtime.getAppMinorVersion = &getAppMinorVersion;
    host.installSuite(kRuntime, kRuntimeVersion, runtime);
}

} // namespace hostsim
