// A small plug-in for hostsim's stress mode, well behaved unless built with one fault: it locks itself from Startup to
// Shutdown, subscribes to document changes and keeps a timer, answers a second Startup, and a Startup or Shutdown
// arriving during one, with an error, and leaves nothing at the host once shut down.
//   STRESS_PLUGIN_THROWS: a second Startup throws instead.
//   STRESS_PLUGIN_LEAKS: each document change acquires a suite it never releases and a block it never frees.
//   STRESS_PLUGIN_ONE_LIFE: keeps a mark of its first start at file scope, and a later start in the same loaded library
//   throws.
//   STRESS_PLUGIN_KEEPS_ARRAY: each document change reads the first array in the dictionaries of the document's paths
//   and never gives its reference back, as a plug-in that keeps a list it read does.
#include <cstring>
#include <stdexcept>

#include "HostArtSuites.h"
#include "HostContainerSuites.h"
#include "HostLayerSuites.h"
#include "HostNotifierSuite.h"
#include "HostSuites.h"
#include "HostTimerSuite.h"

namespace {

constexpr HostErr kRefusedErr = hostErrCode("STRF");

struct State {
    HostAccessRef access = nullptr;
    HostNotifierHandle notifier = nullptr;
    HostTimerHandle timer = nullptr;
};

// A suite held for the length of one call, as a plug-in that keeps no suite between messages holds it.
template <class Suite> class Held {
public:
    Held(const HostBasicSuite* basic, const char* name, int32_t version)
        : basic_(basic), name_(name), version_(version) {
        const void* table = nullptr;
        if (basic_->acquireSuite(name_, version_, &table) == kHostNoErr)
            suite_ = static_cast<const Suite*>(table);
    }
    ~Held() {
        if (suite_)
            basic_->releaseSuite(name_, version_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    const Suite* operator->() const { return suite_; }
    explicit operator bool() const { return suite_ != nullptr; }

private:
    const HostBasicSuite* basic_;
    const char* name_;
    int32_t version_;
    const Suite* suite_ = nullptr;
};

HostErr startup(HostMessageData* msg) {
    if (msg->globals) {
#ifdef STRESS_PLUGIN_THROWS
        throw std::logic_error("started while started");
#else
        return kRefusedErr;
#endif
    }
#ifdef STRESS_PLUGIN_ONE_LIFE
    static bool lived = false;
    if (lived)
        throw std::logic_error("started in an earlier life");
    lived = true;
#endif
    auto* state = new State;
    const HostBasicSuite* basic = msg->basic;
    if (Held<HostSPAccessSuite> access{basic, "SP Access Suite", 3})
        access->acquirePluginAccess(msg->self, &state->access);
    if (Held<HostAINotifierSuite> notifiers{basic, "AI Notifier Suite", 3})
        notifiers->addNotifier(msg->self, "StressPlugin documents", "AI Document Changed Notifier", &state->notifier);
    if (Held<HostAITimerSuite> timers{basic, "AI Timer Suite", 4})
        timers->addTimer(msg->self, "StressPlugin tick", 10, &state->timer);
    msg->globals = state;
    return kHostNoErr;
}

HostErr shutdown(HostMessageData* msg) {
    auto* state = static_cast<State*>(msg->globals);
    if (!state)
        return kHostNoErr;
    const HostBasicSuite* basic = msg->basic;
    if (Held<HostAITimerSuite> timers{basic, "AI Timer Suite", 4}; timers && state->timer)
        timers->setTimerActive(state->timer, false);
    if (Held<HostAINotifierSuite> notifiers{basic, "AI Notifier Suite", 3}; notifiers && state->notifier)
        notifiers->setNotifierActive(state->notifier, false);
    if (Held<HostSPAccessSuite> access{basic, "SP Access Suite", 3}; access && state->access)
        access->releasePluginAccess(state->access);
    delete state;
    msg->globals = nullptr;
    return kHostNoErr;
}

#ifdef STRESS_PLUGIN_KEEPS_ARRAY
// The first array among the entries of a path's dictionary, read and kept; nothing without one.
void keepAnArray(const HostBasicSuite* basic) {
    Held<HostAIMatchingArtSuite> matching{basic, "AI Matching Art Suite", 6};
    Held<HostAIMdMemorySuite> memory{basic, "AI MdMemory Suite", 2};
    Held<HostAIArtSuite> arts{basic, "AI Art Suite", 16};
    Held<HostAIDictionarySuite> dictionaries{basic, "AI Dictionary Suite", 7};
    Held<HostAIDictionaryIteratorSuite> iterators{basic, "AI Dictionary Iterator Suite", 2};
    Held<HostAIEntrySuite> entries{basic, "AI Entry Suite", 6};
    if (!matching || !memory || !arts || !dictionaries || !iterators || !entries)
        return;
    const HostMatchingSpec paths{kHostPathArt, 0, 0};
    HostArtHandle* found = nullptr;
    int32_t count = 0;
    if (matching->getMatchingArt(&paths, 1, &found, &count) != kHostNoErr)
        return;
    bool kept = false;
    for (int32_t i = 0; i < count && !kept; ++i) {
        HostDictionaryRef dictionary = nullptr;
        if (arts->getDictionary(found[i], &dictionary) != kHostNoErr)
            continue;
        HostDictIteratorRef walk = nullptr;
        if (dictionaries->begin(dictionary, &walk) == kHostNoErr) {
            for (; !kept && !iterators->atEnd(walk); iterators->next(walk)) {
                const HostDictKey key = iterators->getKey(walk);
                HostEntryRef entry = dictionaries->get(dictionary, key);
                const bool array = entry && entries->getType(entry) == kHostArrayEntryType;
                if (entry)
                    entries->release(entry);
                HostArrayRef held = nullptr;
                kept = array && dictionaries->getArrayEntry(dictionary, key, &held) == kHostNoErr;
            }
            iterators->release(walk);
        }
        dictionaries->release(dictionary);
    }
    memory->disposeHandle(found);
}
#endif

HostErr documentChanged(HostMessageData* msg) {
#ifdef STRESS_PLUGIN_KEEPS_ARRAY
    keepAnArray(msg->basic);
#endif
#ifdef STRESS_PLUGIN_LEAKS
    const void* table = nullptr;
    if (Held<HostSPBlocksSuite> blocks{msg->basic, "SP Blocks Suite", 2}) {
        void* block = nullptr;
        blocks->allocateBlock(16, &block);
    }
    return msg->basic->acquireSuite("AI Runtime Suite", 11, &table);
#else
    Held<HostAIRuntimeSuite> runtime{msg->basic, "AI Runtime Suite", 11};
    return runtime && runtime->getAppMajorVersion() > 0 ? kHostNoErr : kRefusedErr;
#endif
}

// A Startup or Shutdown that arrives while one of them runs (from inside one of its suite calls) is refused: the
// step under way still uses what the second would make or free.
bool gInLifecycle = false;

HostErr lifecycle(HostErr (*step)(HostMessageData*), HostMessageData* msg) {
    if (gInLifecycle)
        return kRefusedErr;
    gInLifecycle = true;
    HostErr err = kRefusedErr;
    try {
        err = step(msg);
    } catch (...) {
        gInLifecycle = false;
        throw;
    }
    gInLifecycle = false;
    return err;
}

} // namespace

extern "C" __attribute__((visibility("default"))) HostErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
    auto* msg = static_cast<HostMessageData*>(message);
    if (!caller || !selector || !msg || !msg->basic)
        return kRefusedErr;
    if (std::strcmp(caller, "SP Interface") == 0 && std::strcmp(selector, "Startup") == 0)
        return lifecycle(startup, msg);
    if (std::strcmp(caller, "SP Interface") == 0 && std::strcmp(selector, "Shutdown") == 0)
        return lifecycle(shutdown, msg);
    // Nothing else is taken before Startup or after Shutdown.
    if (!msg->globals)
        return kHostNoErr;
    if (std::strcmp(caller, "AI Notifier") == 0)
        return documentChanged(msg);
    return kHostNoErr;
}
