#include "vkcaipSuite.h"

#include "HostBasicSuite.h"
#include "vkcaipSuites.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"

namespace vkc::aip {

namespace {

// Set by the shutdown sweep: destructors that run after it must not hold suites again that nothing would release.
bool gSuitesClosed = false;
// Set while a plug-in object that could not give its suites back is destroyed: the objects go, the host keeps its
// counts, and no one asks it anything.
bool gAbandoning = false;

using SuiteRegistry = utils::Map<SuiteKey, int32_t>;

__PluginGlobals* hostGlobals() {
    auto* plugin = __PluginAccess::instance();
    return plugin ? plugin->hostGlobals() : nullptr;
}

void unlist(__PluginGlobals& globals, const Suite* suite) {
    globals.suiteList.remove(const_cast<Suite*>(suite));
}

} // namespace

Suite::Suite(const std::string& name, int32_t version, const void** variable)
    : name_(name), version_(version), variable_(variable) {
    auto* globals = hostGlobals();
    if (globals && name_ != kHostBasicSuiteName)
        globals->suiteRegistry.add({name_, version_}, 0); // an existing entry keeps its count
}

Suite::~Suite() {
    auto* globals = hostGlobals();
    if (!globals || name_ == kHostBasicSuiteName)
        return;
    if (gAbandoning) {
        unlist(*globals, this);
        globals->suiteRegistry.remove(SuiteKey{name_, version_});
        if (variable_)
            *variable_ = nullptr;
        return;
    }
    // Every hold goes with the record: the host must not keep a suite that nothing can release any more.
    SuiteRegistry::iterator it;
    if (globals->suiteRegistry.find({name_, version_}, it) && it->second > 0) {
        it->second = 1;
        release();
    }
    unlist(*globals, this);
    globals->suiteRegistry.remove(SuiteKey{name_, version_});
}

std::string Suite::name() const {
    return name_;
}

int32_t Suite::version() const {
    return version_;
}

bool Suite::isEqual(const Suite* other) const {
    return other && other->name_ == name_ && other->version_ == version_;
}

int32_t Suite::refCount() const {
    auto* globals = hostGlobals();
    int32_t count = 0;
    if (globals)
        globals->suiteRegistry.get({name_, version_}, count);
    return count;
}

const void* Suite::get() const {
    return variable_ ? *variable_ : nullptr;
}

bool Suite::isBasicSuiteRecord() const {
    return sSPBasic && variable_ && *variable_ == static_cast<const void*>(sSPBasic);
}

bool Suite::acquire() {
    auto* globals = hostGlobals();
    if (!globals || !sSPBasic || !variable_ || gSuitesClosed)
        return false;
    if (isBasicSuiteRecord())
        return true;
    SuiteRegistry::iterator it;
    if (!globals->suiteRegistry.find({name_, version_}, it))
        return false;
    int32_t& count = it->second;
    if (++count > 1)
        return true;
    // Released suites stay listed until swept; listing an object twice would delete it twice.
    if (!globals->suiteList.contains(this))
        globals->suiteList.pushBack(this);
    if (sSPBasic->acquireSuite(name_.c_str(), version_, variable_) == kHostNoErr && *variable_)
        return true;
    // Refused: nothing of this attempt stays behind.
    count = 0;
    unlist(*globals, this);
    *variable_ = nullptr;
    return false;
}

bool Suite::release() {
    auto* globals = hostGlobals();
    if (!globals)
        return false;
    if (!sSPBasic || isBasicSuiteRecord())
        return true;
    if (!variable_ || !*variable_)
        return false;
    SuiteRegistry::iterator it;
    if (!globals->suiteRegistry.find({name_, version_}, it))
        return false;
    int32_t& count = it->second;
    --count;
    if (count > 0)
        return true;
    if (count < 0) {
        count = 0;
        return true;
    }
    unlist(*globals, this);
    const HostErr err = sSPBasic->releaseSuite(name_.c_str(), version_);
    *variable_ = nullptr;
    return err == kHostNoErr;
}

void releaseAllSuites() {
    auto* globals = hostGlobals();
    if (!globals)
        return;
    while (!globals->suiteList.isEmpty()) {
        Suite* suite = globals->suiteList.front();
        globals->suiteList.popFront();
        delete suite;
    }
}

void closeSuites() {
    gSuitesClosed = true;
}

void abandonAllSuites() {
    auto* globals = hostGlobals();
    if (!globals)
        return;
    gAbandoning = true;
    while (!globals->suiteList.isEmpty()) {
        Suite* suite = globals->suiteList.front();
        globals->suiteList.popFront();
        delete suite;
    }
    gAbandoning = false;
}

void reopenSuites() {
    gSuitesClosed = false;
}

} // namespace vkc::aip
