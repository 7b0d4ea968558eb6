#include "Host.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <ostream>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "HostEvents.h"
#include "HostNumbers.h"
#include "HostState.h"
#include "HostThunks.h"
#include "win32sim.h"

extern "C" {
extern char hostsimUnimplementedThunks[];
HostErr hostsimUnimplementedEntry(int slot);
}

namespace hostsim {

namespace {

// Live hosts in order of construction; the last is the current one, whatever order they go in.
std::vector<Host*>& liveHosts() {
    static std::vector<Host*> hosts;
    return hosts;
}

static_assert(kHostMaxSuites * kHostSuiteSlots == HOST_THUNK_COUNT, "one thunk per slot");

void (*thunk(int slot))() {
    return reinterpret_cast<void (*)()>(hostsimUnimplementedThunks + HOST_THUNK_STRIDE * slot);
}

bool validName(const char* s) {
    return s && *s;
}

void appendCall(std::vector<HostCall>& log, const std::string& suite, int32_t version, int entry,
                std::span<const HostArg> args = {}) {
    log.push_back(HostCall{suite, version, entry, std::vector<HostArg>(args.begin(), args.end())});
}

// The return addresses of the calling thread's stack, innermost first (at most 64), hashed: calls from one place by one
// chain of callers (a loop's every turn) get one number. Addresses are the process's own, so numbers compare within
// one run only.
uint64_t callSite() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < count; ++i)
        hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(frames[i]))) * 1099511628211ull;
    return hash;
}

// The basic suite knows its caller only through the host: the plug-in being sent a message, or the ambient one.
HostErr acquireSuite(const char* name, int32_t version, const void** suite) {
    return runEntry(kHostBasicSuiteName, kHostBasicSuiteVersion, 0, [&](__HostState& s) -> HostErr {
        if (!suite || !validName(name))
            return kHostBadParameterErr;
        *suite = nullptr;
        auto it = s.suiteIndex.find({name, version});
        if (it == s.suiteIndex.end() || s.refused.count({name, version}))
            return kHostSuiteNotFoundErr;
        s.countAcquired(name, version);
        *suite = s.suites[it->second]->slots.data();
        return kHostNoErr;
    });
}

HostErr releaseSuite(const char* name, int32_t version) {
    return runEntry(kHostBasicSuiteName, kHostBasicSuiteVersion, 1, [&](__HostState& s) -> HostErr {
        if (!validName(name))
            return kHostBadParameterErr;
        if (!s.suiteIndex.count({name, version}))
            return kHostSuiteNotFoundErr;
        // Released more often than acquired: refused.
        return s.countReleased(name, version) ? kHostNoErr : kHostBadParameterErr;
    });
}

// What send books for one message (the plug-in's count of messages in hand, the caller on the send stack), undone
// however the entry point leaves: a plug-in that threw must still be unloadable, and later suite calls must not be
// counted against it.
class SendBooking {
public:
    SendBooking(__HostState& s, HostPluginRef plugin, HostMessageData* header)
        : s_(s), plugin_(plugin), header_(header) {
        ++s_.plugin(plugin)->sending;
        s_.sendStack.push_back(handleId(plugin));
    }
    ~SendBooking() {
        s_.sendStack.pop_back();
        // The record may have been re-sent meanwhile; the plug-in's own header is what it leaves here.
        if (__PluginRecord* after = s_.plugin(plugin_)) {
            --after->sending;
            after->globals = header_->globals;
        }
    }
    SendBooking(const SendBooking&) = delete;
    SendBooking& operator=(const SendBooking&) = delete;

private:
    __HostState& s_;
    HostPluginRef plugin_;
    HostMessageData* header_;
};

// The name of what a callback message is for, as the host keeps it; "" for another message or a handle it does not
// know.
template <class Map> std::string nameIn(const Map& map, const void* handle) {
    auto it = map.find(handleId(handle));
    return it == map.end() ? std::string() : it->second.name;
}

std::string callbackSubject(const __HostState& s, std::string_view caller, const void* record) {
    if (caller == "AI Menu")
        return nameIn(s.events.menuItems, static_cast<const HostMenuMessage*>(record)->menuItem);
    if (caller == "AI Notifier")
        return nameIn(s.events.notifiers, static_cast<const HostNotifierMessage*>(record)->notifier);
    if (caller == "AI Timer")
        return nameIn(s.events.timers, static_cast<const HostTimerMessage*>(record)->timer);
    if (caller == "AI Tool")
        return nameIn(s.events.tools, static_cast<const HostToolMessage*>(record)->tool);
    return nameIn(s.model.annotators, static_cast<const HostAnnotatorMessage*>(record)->annotator);
}

bool isCallbackMessage(std::string_view caller) {
    return caller == "AI Menu" || caller == "AI Notifier" || caller == "AI Timer" || caller == "AI Tool" ||
           caller == "AI Annotation";
}

} // namespace

std::string HostArg::text() const {
    char buf[160];
    if (const int64_t* n = std::get_if<int64_t>(&value_))
        std::snprintf(buf, sizeof(buf), "%lld", static_cast<long long>(*n));
    else if (const double* r = std::get_if<double>(&value_))
        return formatGeneral(*r, 6);
    else if (const Address* a = std::get_if<Address>(&value_))
        std::snprintf(buf, sizeof(buf), "@%#llx", static_cast<unsigned long long>(a->value));
    else if (const std::string* t = std::get_if<std::string>(&value_))
        return "\"" + *t + "\"";
    else {
        std::string matrix;
        for (float v : std::get<std::array<float, 6>>(value_))
            matrix += (matrix.empty() ? "[" : " ") + formatGeneral(double(v), 6);
        return matrix + "]";
    }
    return buf;
}

std::ostream& operator<<(std::ostream& out, const HostArg& arg) {
    return out << arg.text();
}

std::string describe(const HostCall& call) {
    std::string text =
        "\"" + call.suite + "\" " + std::to_string(call.version) + " entry " + std::to_string(call.entry);
    if (call.args.empty())
        return text;
    text += " (";
    for (size_t i = 0; i < call.args.size(); ++i)
        text += (i ? ", " : "") + call.args[i].text();
    return text + ")";
}

namespace {
// A dead handle's value that a test asked the next new handle to take (0: none).
std::atomic<uint64_t> reusedValue{0};
} // namespace

uint64_t newHandleId() {
    if (const uint64_t reused = reusedValue.exchange(0))
        return reused;
    // Starts well above small integers so a stray number is never taken for a handle.
    static std::atomic<uint64_t> next{0x10000};
    return next.fetch_add(16);
}

__PluginRecord* __HostState::plugin(HostPluginRef ref) {
    auto it = plugins.find(handleId(ref));
    return it != plugins.end() && it->second.alive ? &it->second : nullptr;
}

const __PluginRecord* __HostState::plugin(HostPluginRef ref) const {
    auto it = plugins.find(handleId(ref));
    return it != plugins.end() && it->second.alive ? &it->second : nullptr;
}

uint64_t __HostState::callingPlugin() const {
    return sendStack.empty() ? ambient : sendStack.back();
}

bool __HostState::heldByLoadedPlugin(std::string_view suite, int32_t version) const {
    auto it = heldByLoaded.find(std::pair<std::string_view, int32_t>(suite, version));
    return it != heldByLoaded.end() && it->second > 0;
}

void __HostState::countAcquired(const char* suite, int32_t version) {
    const uint64_t caller = callingPlugin();
    if (++acquisitions[{caller, suite, version}] == 1 && plugin(handleRef<HostPluginRef>(caller)))
        ++heldByLoaded[{suite, version}];
}

bool __HostState::countReleased(const char* suite, int32_t version) {
    const uint64_t caller = callingPlugin();
    auto it = acquisitions.find({caller, suite, version});
    if (it == acquisitions.end() || it->second <= 0) {
        unmatchedReleases.push_back({handleRef<HostPluginRef>(caller), suite, version});
        return false;
    }
    if (--it->second == 0) {
        acquisitions.erase(it);
        if (plugin(handleRef<HostPluginRef>(caller)))
            --heldByLoaded[{suite, version}];
    }
    return true;
}

void __HostState::forgetHeldBy(uint64_t id) {
    for (const auto& [key, count] : acquisitions)
        if (std::get<0>(key) == id && count > 0)
            --heldByLoaded[{std::get<1>(key), std::get<2>(key)}];
}

namespace {

// The host application keeps the memory its undo steps and documents grow into: glibc would otherwise give the top
// of the heap back at every freed step and fault it in again at the next, which costs a large step more than its
// copying. Once per process, as an application sets its allocator up; the sanitizers' allocators take no such word.
void keepTheHeap() {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    static const bool kept = [] {
        constexpr int kKeepBytes = 256 << 20; // well past a squaring of 10,000 paths' step
        mallopt(M_TRIM_THRESHOLD, kKeepBytes);
        mallopt(M_TOP_PAD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)kept;
#endif
}

} // namespace

Host::Host() : state_(std::make_unique<__HostState>()) {
    keepTheHeap();
    __HostState& s = *state_;
    auto addRecord = [&s](const char* name, int32_t version) {
        size_t index = s.suites.size();
        if (index >= size_t(kHostMaxSuites)) {
            std::fprintf(stderr, "hostsim: more than %d suites offered; raise kHostMaxSuites\n", kHostMaxSuites);
            std::abort();
        }
        auto rec = std::make_unique<__SuiteRecord>();
        rec->name = name;
        rec->version = version;
        for (int e = 0; e < kHostSuiteSlots; ++e)
            rec->slots[e] = thunk(int(index) * kHostSuiteSlots + e);
        s.suites.push_back(std::move(rec));
        return index;
    };
    auto offer = [&](const char* name, int32_t version) { s.suiteIndex[{name, version}] = addRecord(name, version); };

    // The basic suite is handed out with every message, never acquired; its unwritten slots still say who they are.
    const __SuiteRecord& basic = *s.suites[addRecord(kHostBasicSuiteName, kHostBasicSuiteVersion)];
    static_assert(sizeof(HostBasicSuite) / sizeof(void*) <= kHostSuiteSlots);
    std::memcpy(&s.basic, basic.slots.data(), sizeof(HostBasicSuite));
    s.basic.acquireSuite = &acquireSuite;
    s.basic.releaseSuite = &releaseSuite;

#define HOST_OFFER_SUITE(ident, name, version) offer(name, version);
    HOST_SUITE_LIST(HOST_OFFER_SUITE)
#undef HOST_OFFER_SUITE
    offer("AI Document Suite", kHostDocumentSuiteVersion19);
    offer("AI Tag Suite", 3);
    offer(kHostToolSuiteName, kHostToolSuiteVersion);

    installBasicLayerSuites(*this);
    installStringSuites(*this);
    installEventSuites(*this);
    installAppSuites(*this);
    installPluginSuites(*this);
    installTagSuite(*this);
    clearAlerts();
    // Plug-ins title their message boxes with the host's name; the responder answers those windows, and only those:
    // titles an earlier host's tests added are that host's.
    win32sim::answerAlertsTitled("");
    win32sim::answerAlertsTitled("Adobe Illustrator");
    installBezierSuite(*this);
    installPanelSuites(*this);
    installColorPickerSuites(*this);
    liveHosts().push_back(this);
}

Host::~Host() {
    // A reuse this host was asked for and never gave out is no later host's.
    reusedValue = 0;
    for (auto& [id, p] : state_->plugins) {
        if (p.alive && p.library)
            unload(handleRef<HostPluginRef>(id));
    }
    for (void* block : state_->blocks)
        std::free(block);
    auto& hosts = liveHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

Host* Host::current() {
    return liveHosts().empty() ? nullptr : liveHosts().back();
}

const HostBasicSuite* Host::basicSuite() const {
    return &state_->basic;
}

HostPluginRef Host::addInProcessPlugin(const std::string& name, HostPluginMainProc main,
                                       const HostResourceTable* resources) {
    uint64_t id = newHandleId();
    __PluginRecord& p = state_->plugins[id];
    p.names.push_back(name);
    p.name = name;
    p.main = main;
    p.resources = resources;
    char exe[kHostMaxPath] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    p.path = n > 0 ? std::string(exe, size_t(n)) : std::string();
    state_->ambient = id;
    return handleRef<HostPluginRef>(id);
}

bool Host::isAlive(HostPluginRef plugin) const {
    return state_->plugin(plugin) != nullptr;
}

std::string Host::pluginName(HostPluginRef plugin) const {
    // An unloaded plug-in's record stays, dead: its name still names it in what the host reports after it.
    auto it = state_->plugins.find(handleId(plugin));
    return it != state_->plugins.end() ? it->second.name : std::string();
}

std::string Host::pluginPath(HostPluginRef plugin) const {
    const __PluginRecord* p = state_->plugin(plugin);
    return p ? p->path : std::string();
}

void Host::setPluginPath(HostPluginRef plugin, const std::string& path) {
    if (__PluginRecord* p = state_->plugin(plugin))
        p->path = path;
}

const HostResourceTable* Host::resources(HostPluginRef plugin) const {
    const __PluginRecord* p = state_->plugin(plugin);
    return p ? p->resources : nullptr;
}

const HostResourceEntry* Host::findResource(HostPluginRef plugin, uint32_t type, int32_t id, const char* name) const {
    return hostFindResource(resources(plugin), type, id, name);
}

int Host::lockCount(HostPluginRef plugin) const {
    const __PluginRecord* p = state_->plugin(plugin);
    return p ? p->locks : 0;
}

HostErr Host::send(HostPluginRef plugin, const char* caller, const char* selector, void* record) {
    __HostState& s = *state_;
    __PluginRecord* p = s.plugin(plugin);
    if (!p)
        return kHostDeadHandleErr;
    if (!p->main || !record || !caller || !selector)
        return kHostBadParameterErr;
    auto* header = static_cast<HostMessageData*>(record);
    header->checkWord = kHostCheckWord;
    header->self = plugin;
    header->globals = p->globals;
    header->basic = &s.basic;
    HostPluginMainProc main = p->main;
    // A message sent while no undo step is under way makes its own: what the plug-in changes while it handles it
    // (a menu command, what a notifier or timer does) is one step. Ended whichever way the message ends.
    const bool ownsStep = !s.undo.stepDocument;
    if (ownsStep)
        __beginUndoStep(s, false);
    struct EndsStep {
        __HostState& s;
        bool owns;
        ~EndsStep() {
            if (!owns)
                return;
            __endUndoStep(s, false);
            // Between messages no suite entry holds a handle of the containers.
            s.containers.sweepHandles();
        }
    } endsStep{s, ownsStep};
    SendBooking booking(s, plugin, header);
    try {
        const HostErr answer = main(caller, selector, record);
        if (answer != kHostNoErr && isCallbackMessage(caller))
            s.failedMessages.push_back({plugin, caller, selector, callbackSubject(s, caller, record), answer});
        return answer;
    } catch (const PluginThrew&) {
        throw;
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& e) {
        throw PluginThrew(caller, selector, e.what());
    } catch (...) {
        throw PluginThrew(caller, selector, "an exception of a type that is not std::exception");
    }
}

const std::vector<HostFailedMessage>& Host::failedMessages() const {
    return state_->failedMessages;
}

HostErr Host::send(HostPluginRef plugin, const char* caller, const char* selector) {
    HostMessageData header{};
    return send(plugin, caller, selector, &header);
}

HostPluginRef Host::callingPlugin() const {
    return handleRef<HostPluginRef>(state_->callingPlugin());
}

void Host::setAmbientPlugin(HostPluginRef plugin) {
    state_->ambient = handleId(plugin);
}

bool Host::offers(const std::string& suite, int32_t version) const {
    return state_->suiteIndex.count({suite, version}) != 0;
}

const void* Host::suiteTable(const std::string& suite, int32_t version) const {
    auto it = state_->suiteIndex.find({suite, version});
    return it == state_->suiteIndex.end() ? nullptr : state_->suites[it->second]->slots.data();
}

bool Host::installEntry(const std::string& suite, int32_t version, int entry, void (*function)()) {
    auto it = state_->suiteIndex.find({suite, version});
    if (it == state_->suiteIndex.end() || entry < 0 || entry >= kHostSuiteSlots || !function)
        return false;
    state_->suites[it->second]->slots[entry] = function;
    return true;
}

bool Host::installSlots(const std::string& suite, int32_t version, const void* table, int count) {
    if (!offers(suite, version) || count > kHostSuiteSlots)
        return false;
    for (int e = 0; e < count; ++e) {
        void (*fn)() = nullptr;
        std::memcpy(&fn, static_cast<const char*>(table) + e * sizeof(fn), sizeof(fn));
        if (fn)
            installEntry(suite, version, e, fn);
    }
    return true;
}

int Host::outstandingAcquisitions(HostPluginRef plugin) const {
    int total = 0;
    for (const auto& [key, count] : state_->acquisitions)
        if (std::get<0>(key) == handleId(plugin))
            total += count;
    return total;
}

int Host::acquisitionCount(HostPluginRef plugin, const std::string& suite, int32_t version) const {
    auto it = state_->acquisitions.find({handleId(plugin), suite, version});
    return it == state_->acquisitions.end() ? 0 : it->second;
}

std::vector<std::string> Host::outstandingSuites(HostPluginRef plugin) const {
    std::vector<std::string> out;
    for (const auto& [key, count] : state_->acquisitions)
        if (std::get<0>(key) == handleId(plugin))
            out.push_back(std::get<1>(key) + " " + std::to_string(std::get<2>(key)) + ": " + std::to_string(count));
    return out;
}

std::vector<HostCall> Host::failuresNeverMet() const {
    std::vector<HostCall> never;
    // A failure of one call is dropped once it answered: what is left of those never came.
    for (const auto& [key, failure] : state_->failures)
        if (!failure.met)
            never.push_back(HostCall{std::get<0>(key), std::get<1>(key), std::get<2>(key)});
    return never;
}

void Host::refuseSuite(const std::string& suite, int32_t version) {
    state_->refused.insert({suite, version});
}

void Host::failEntry(const std::string& suite, int32_t version, int entry, HostErr error, int nth) {
    state_->failures[{suite, version, entry}] = __EntryFailure{error, nth > 0 ? nth : 0};
}

void Host::reuseHandleValue(const void* handle) {
    reusedValue = handleId(handle);
}

void Host::clearFailures() {
    state_->refused.clear();
    state_->failures.clear();
}

void Host::setEntryHook(const std::string& suite, int32_t version, int entry, std::function<void()> hook) {
    if (hook)
        state_->hooks[{suite, version, entry}] = std::move(hook);
    else
        state_->hooks.erase({suite, version, entry});
}

void Host::clearEntryHooks() {
    state_->hooks.clear();
}

void Host::setCallHook(int count, std::function<void(const HostCall& call)> hook) {
    state_->callsBeforeCallHook = count;
    state_->callHook = count > 0 ? std::move(hook) : nullptr;
}

void Host::setCallLogEnabled(bool enabled) {
    state_->logEnabled = enabled;
}

const std::vector<HostCall>& Host::callLog() const {
    return state_->log;
}

void Host::clearCallLog() {
    state_->log.clear();
}

const std::vector<HostCall>& Host::unimplementedCalls() const {
    return state_->unimplemented;
}

const std::vector<HostCall>& Host::deadHandleCalls() const {
    return state_->deadHandleCalls;
}

void Host::clearDeadHandleCalls() {
    state_->deadHandleCalls.clear();
}

const std::vector<std::string>& Host::faults() const {
    return state_->faults;
}

void Host::clearFaults() {
    state_->faults.clear();
}

const std::vector<HostRelease>& Host::unmatchedReleases() const {
    return state_->unmatchedReleases;
}

size_t Host::liveBlocks() const {
    return state_->blocks.size();
}

size_t Host::liveStrings() const {
    return state_->strings.size();
}

size_t Host::livePaths() const {
    return state_->paths.size();
}

HostUnicodeStringRef Host::newString(const std::u16string& text) {
    uint64_t id = newHandleId();
    state_->strings[id] = text;
    return handleRef<HostUnicodeStringRef>(id);
}

std::u16string Host::stringText(HostUnicodeStringRef str) const {
    auto it = state_->strings.find(handleId(str));
    return it == state_->strings.end() ? std::u16string() : it->second;
}

bool Host::isLiveString(HostUnicodeStringRef str) const {
    return state_->strings.count(handleId(str)) != 0;
}

void Host::setVersion(int major, int minor) {
    state_->major = major;
    state_->minor = minor;
}

int Host::majorVersion() const {
    return state_->major;
}

int Host::minorVersion() const {
    return state_->minor;
}

void Host::advance(uint64_t ticks) {
    advanceClockWithHostTimers(*this, ticks);
}

uint64_t Host::clockTicks() const {
    return win32sim::clockTicks();
}

bool Host::runUntil(const std::function<bool()>& done, uint64_t maxTicks, bool realTime) {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, 60>>;
    auto start = std::chrono::steady_clock::now();
    for (uint64_t i = 0; i < maxTicks; ++i) {
        if (done && done())
            return true;
        if (realTime)
            std::this_thread::sleep_until(start + Tick(int64_t(i + 1)));
        advance(1);
    }
    return done && done();
}

HostErr Host::enterEntry(const char* suite, int32_t version, int entry, std::span<const HostArg> args) {
    __HostState& s = *state_;
    if (s.logEnabled) {
        appendCall(s.log, suite, version, entry, args);
        s.log.back().site = callSite();
    }
    // Before the entry, or a test's hook, changes the document a step is under way for; an entry that only reads
    // keeps nothing of what it reads.
    if (s.undo.stepDocument) {
        // The common case inline: another entry of the suite before, the step's journals armed.
        if (suite == s.undo.lastSuite && s.undo.armed && s.undo.armed == s.undo.journal.get() && !s.callHook &&
            s.hooks.empty() && entry >= 0 && entry < 256)
            s.undo.keeping = (*s.undo.lastScopes)[size_t(entry)];
        else
            __beforeEntry(s, suite, entry);
    }
    if (!(version == kHostBasicSuiteVersion && std::strcmp(suite, kHostBasicSuiteName) == 0) &&
        !s.heldByLoadedPlugin(suite, version))
        s.faults.push_back("\"" + std::string(suite) + "\" " + std::to_string(version) + " entry " +
                           std::to_string(entry) + " called while no loaded plug-in holds the suite");
    if (s.callHook && --s.callsBeforeCallHook <= 0) {
        // Taken out first: it runs once, and may set another.
        auto run = std::move(s.callHook);
        s.callHook = nullptr;
        run(HostCall{suite, version, entry});
    }
    if (s.hooks.empty() && s.failures.empty())
        return kHostNoErr; // the common case, without making a key
    __EntryKey key{suite, version, entry};
    auto hook = s.hooks.find(key);
    if (hook != s.hooks.end()) {
        // A copy: the hook may replace or remove itself.
        std::function<void()> run = hook->second;
        run();
    }
    auto failure = s.failures.find(key);
    if (failure == s.failures.end())
        return kHostNoErr;
    __EntryFailure& f = failure->second;
    if (f.countdown == 0) {
        f.met = true;
        return f.error;
    }
    if (--f.countdown > 0)
        return kHostNoErr;
    HostErr error = f.error;
    s.failures.erase(failure);
    return error;
}

} // namespace hostsim

using namespace hostsim;

extern "C" HostErr hostsimUnimplementedEntry(int slot) {
    Host* host = Host::current();
    if (!host)
        return kHostNotImplementedErr;
    __HostState& s = host->state();
    size_t index = size_t(slot / kHostSuiteSlots);
    int entry = slot % kHostSuiteSlots;
    if (index >= s.suites.size())
        return kHostNotImplementedErr;
    const __SuiteRecord& suite = *s.suites[index];
    appendCall(s.unimplemented, suite.name, suite.version, entry);
    std::fprintf(stderr, "hostsim: not implemented: \"%s\" %d entry %d\n", suite.name.c_str(), suite.version, entry);
    // The record's own name: records live as long as the host, and the undo's scopes are looked up by the name's
    // address.
    if (HostErr e = host->enterEntry(suite.name.c_str(), suite.version, entry))
        return e;
    return kHostNotImplementedErr;
}
