// The state behind a Host, shared by the host's own suite code. Not for plug-ins or tests.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Host.h"
#include "HostAppState.h"
#include "HostColorPickerState.h"
#include "HostColorState.h"
#include "HostContainerState.h"
#include "HostDocumentModelState.h"
#include "HostEventsState.h"
#include "HostFiles.h"
#include "HostPanelState.h"
#include "HostPluginSuitesState.h"
#include "HostTextState.h"
#include "HostUndoState.h"

namespace hostsim {

// Slots are numbered suite * kHostSuiteSlots + entry across all offered suites; each unwritten slot is a thunk that
// knows its number, so an unimplemented call can say which suite and entry it was.
constexpr int kHostMaxSuites = 192;

struct __SuiteRecord {
    std::string name;
    int32_t version = 0;
    std::array<void (*)(), kHostSuiteSlots> slots{};
};

struct __PluginRecord {
    std::string name;
    std::string path;
    void* library = nullptr;
    HostPluginMainProc main = nullptr;
    const HostResourceTable* resources = nullptr;
    void* globals = nullptr;
    bool alive = true;
    int locks = 0;
    int sending = 0;
    // Every name the plug-in has had, so a pointer handed out by the name entry never dangles.
    std::deque<std::string> names;
};

using __SuiteKey = std::pair<std::string, int32_t>;
using __EntryKey = std::tuple<std::string, int32_t, int>;

// Hashes and compares a suite's (name, version) whether the name is held or only viewed, so that every suite call can
// look its suite up without making a string.
struct __SuiteKeyHash {
    using is_transparent = void;
    size_t operator()(const std::pair<std::string_view, int32_t>& key) const {
        return std::hash<std::string_view>()(key.first) * 31u + std::hash<int32_t>()(key.second);
    }
    size_t operator()(const __SuiteKey& key) const { return (*this)({std::string_view(key.first), key.second}); }
};
struct __SuiteKeyEqual {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return a.second == b.second && std::string_view(a.first) == std::string_view(b.first);
    }
};

// An injected failure: every call, or only the call `countdown` calls from now.
struct __EntryFailure {
    HostErr error = kHostNoErr;
    int countdown = 0;
    bool met = false; // answered its error at least once
};

struct __HostState {
    HostBasicSuite basic{};
    std::vector<std::unique_ptr<__SuiteRecord>> suites;
    std::map<__SuiteKey, size_t> suiteIndex;

    std::map<uint64_t, __PluginRecord> plugins; // kept after unload (alive = false) so the id stays dead
    std::map<std::tuple<uint64_t, std::string, int32_t>, int> acquisitions;
    // Per suite, how many plug-ins still loaded hold it: every suite call asks, so the answer is kept, not searched.
    std::unordered_map<__SuiteKey, int, __SuiteKeyHash, __SuiteKeyEqual> heldByLoaded;
    std::vector<uint64_t> sendStack;
    uint64_t ambient = 0;
    std::vector<HostFailedMessage> failedMessages;

    std::set<__SuiteKey> refused;
    std::map<__EntryKey, __EntryFailure> failures;
    std::map<__EntryKey, std::function<void()>> hooks;
    int callsBeforeCallHook = 0;
    std::function<void(const HostCall&)> callHook;
    bool logEnabled = false;
    std::vector<HostCall> log;
    std::vector<HostCall> unimplemented;
    // Calls given a dead or unknown handle (Host::deadHandleCalls).
    std::vector<HostCall> deadHandleCalls;
    // Suite calls made while no loaded plug-in held the suite; recorded, never refused.
    std::vector<std::string> faults;
    std::vector<HostRelease> unmatchedReleases;

    std::unordered_set<void*> blocks;
    std::unordered_map<uint64_t, std::u16string> strings;
    std::unordered_map<uint64_t, std::string> paths;
    std::unordered_map<uint64_t, uint64_t> accesses; // access id -> plug-in id

    int major = 16;
    int minor = 0;

    // Menus, notifier subscriptions, timers and tools (HostMenuSuite.cpp and its siblings).
    __HostEventsState events;

    __HostAppState app;

    // Views, layers, artboards of the documents in `app`; annotators (HostDocumentModel.cpp and its suites).
    __HostDocumentModelState model;

    // Option words, undo, cursor snapping, plug-in groups (HostPluginSuites.cpp).
    __HostPluginSuitesState self;

    // Custom colours, gradients and patterns (HostColorSuites.cpp, HostColors.cpp).
    __HostColorState colors;

    // The colour picker's script, log and hook (HostColorPicker.cpp).
    __HostColorPickerState picker;

    // Dictionaries, arrays, entries and UIDs of the documents, and the references held on them.
    __HostContainerState containers;

    // The text engine's frames and ranges, and the references held on them.
    __HostTextEngineState text;

    // The undo steps of the documents, and the one under way (HostUndoSteps.cpp).
    __HostUndoState undo;

    // Panels and their flyout menus (HostPanelSuites.cpp); declared after `app` so they go before the main window.
    __HostPanelState panels;

    // ORed into every answer of "AI Real Bezier Suite" entry 10 (setBezierAdjustWord).
    int16_t bezierAdjustWord = 0;

    // The largest SVG file opened or saved (setSvgFileLimit).
    size_t svgFileLimit = kMaxSvgFileBytes;

    __PluginRecord* plugin(HostPluginRef ref);
    const __PluginRecord* plugin(HostPluginRef ref) const;
    uint64_t callingPlugin() const;
    // Whether a plug-in still loaded has (name, version) acquired.
    bool heldByLoadedPlugin(std::string_view suite, int32_t version) const;
    // The calling plug-in's count of (name, version) changed by one; `heldByLoaded` follows.
    void countAcquired(const char* suite, int32_t version);
    // False when the calling plug-in holds no acquisition of (name, version) to release.
    bool countReleased(const char* suite, int32_t version);
    // A plug-in unloaded: what it still holds no longer counts as held.
    void forgetHeldBy(uint64_t plugin);
};

// Handles are numbers from one process-wide counter, so no handle is ever given out twice, not even by a later Host.
uint64_t newHandleId();
template <class Ref> Ref handleRef(uint64_t id) {
    return reinterpret_cast<Ref>(static_cast<uintptr_t>(id));
}
template <class Ref> uint64_t handleId(Ref ref) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(ref));
}

// Records a call given a dead or unknown handle.
inline void noteDeadHandleCall(__HostState& s, const char* suite, int32_t version, int entry,
                               std::span<const HostArg> args) {
    s.deadHandleCalls.push_back(HostCall{suite, version, entry, std::vector<HostArg>(args.begin(), args.end())});
}

// Runs one real entry: the guard first (log, hook, injected error), then the body; a host without a Host object,
// and anything thrown, become error codes. A body answering kHostDeadHandleErr is recorded as given a dead handle.
template <class Body>
HostErr runEntry(const char* suite, int32_t version, int entry, std::span<const HostArg> args, Body&& body) {
    Host* host = Host::current();
    if (!host)
        return kHostNotImplementedErr;
    if (HostErr e = host->enterEntry(suite, version, entry, args))
        return e;
    HostErr result;
    try {
        result = body(host->state());
    } catch (const std::bad_alloc&) {
        return kHostOutOfMemoryErr;
    } catch (...) {
        return kHostBadParameterErr;
    }
    if (result == kHostDeadHandleErr)
        noteDeadHandleCall(host->state(), suite, version, entry, args);
    return result;
}

template <class Body>
HostErr runEntry(const char* suite, int32_t version, int entry, std::initializer_list<HostArg> args, Body&& body) {
    return runEntry(suite, version, entry, std::span<const HostArg>(args.begin(), args.size()),
                    std::forward<Body>(body));
}

// An entry that logs no arguments.
template <class Body> HostErr runEntry(const char* suite, int32_t version, int entry, Body&& body) {
    return runEntry(suite, version, entry, std::span<const HostArg>(), std::forward<Body>(body));
}

// For entries whose result is a number rather than an error code: an injected error or a failure gives `fallback`.
template <class T, class Body>
T runValueEntry(const char* suite, int32_t version, int entry, std::initializer_list<HostArg> args, T fallback,
                Body&& body) {
    Host* host = Host::current();
    if (!host || host->enterEntry(suite, version, entry, std::span<const HostArg>(args.begin(), args.size())))
        return fallback;
    try {
        return body(host->state());
    } catch (...) {
        return fallback;
    }
}

template <class T, class Body> T runValueEntry(const char* suite, int32_t version, int entry, T fallback, Body&& body) {
    return runValueEntry(suite, version, entry, {}, fallback, std::forward<Body>(body));
}

// A value entry given a handle: the body answers no value (std::nullopt) for a dead one, which gives `fallback` and
// is recorded as given a dead handle.
template <class T, class Body>
T runHandleValueEntry(const char* suite, int32_t version, int entry, std::initializer_list<HostArg> args, T fallback,
                      Body&& body) {
    Host* host = Host::current();
    std::span<const HostArg> logged(args.begin(), args.size());
    if (!host || host->enterEntry(suite, version, entry, logged))
        return fallback;
    try {
        std::optional<T> value = body(host->state());
        if (value)
            return *value;
        noteDeadHandleCall(host->state(), suite, version, entry, logged);
        return fallback;
    } catch (...) {
        return fallback;
    }
}

// UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
std::string hostUtf8(const std::u16string& text);
// UTF-8 text as UTF-16; a malformed byte becomes U+FFFD.
std::u16string hostUtf16(const std::string& text);

// Installers of the suites written so far, called by the Host's constructor. A new suite adds one here.
void installBasicLayerSuites(Host& host);
void installStringSuites(Host& host);
void installPluginSuites(Host& host);
void installTagSuite(Host& host);
void installBezierSuite(Host& host);

} // namespace hostsim
