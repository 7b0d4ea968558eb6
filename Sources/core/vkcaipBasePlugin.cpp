#include "vkcaipBasePlugin.h"

#include "vkcaiError.h"
#include "vkcaiFilePath.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginGlobals.h"

#include <algorithm>
#include <cstring>

namespace vkc::aip {

namespace {

BasePlugin* gInstance = nullptr;

constexpr uint32_t kSvgType = 0x53564720;         // "SVG "
constexpr uint32_t kSvgFallbackType = 0x5356475F; // "SVG_"
constexpr int32_t kProbeStep = 4096;
constexpr int32_t kProbeLimit = 0xA00000; // 10 MiB

std::string resourceLabel(int16_t id, const std::string& name) {
    return std::to_string(id) + "/" + name + "\n";
}

HostDataFilterRef openResource(HostPluginRef plugin, uint32_t type, int16_t id, const std::string& name) {
    HostDataFilterRef filter = nullptr;
    if (sAIDataFilter->newResourceDataFilter(plugin, type, id, name.c_str(), &filter) != kHostNoErr)
        return nullptr;
    return filter;
}

// Takes the filter and everything chained behind it out of the chain.
void closeFilters(HostDataFilterRef filter) {
    while (filter) {
        HostDataFilterRef next = nullptr;
        if (sAIDataFilter->unlinkDataFilter(filter, &next) != kHostNoErr)
            return;
        filter = next;
    }
}

// Reads until the host gives fewer bytes than asked, growing the buffer whenever a read fills it, so a resource
// larger than the probe found comes back whole. The buffer always has one byte more than its room.
bool readAll(HostDataFilterRef filter, int64_t room, std::unique_ptr<uint8_t[]>& buffer, int64_t& total) {
    buffer = std::make_unique<uint8_t[]>(size_t(room) + 1);
    total = 0;
    for (;;) {
        int64_t ask = std::min<int64_t>(room - total, INT32_MAX);
        int32_t count = int32_t(ask);
        if (sAIDataFilter->readDataFilter(filter, reinterpret_cast<char*>(buffer.get() + total), &count) !=
                kHostNoErr ||
            count < 0 || count > ask)
            return false;
        total += count;
        if (count < ask || ask == 0)
            return true;
        if (room >= INT32_MAX)
            return false;
        int64_t grown = std::min<int64_t>(room * 2, INT32_MAX);
        auto bigger = std::make_unique<uint8_t[]>(size_t(grown) + 1);
        std::memcpy(bigger.get(), buffer.get(), size_t(total));
        buffer = std::move(bigger);
        room = grown;
    }
}

} // namespace

BasePlugin* BasePlugin::instance() {
    return gInstance;
}

void BasePlugin::setInstance(BasePlugin* plugin) {
    gInstance = plugin;
}

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) : pluginRef_(pluginRef), name_(name) {
    if (!gInstance)
        gInstance = this;
    createGlobals();
}

BasePlugin::~BasePlugin() {
    // Whatever the dispatcher still holds is deleted while the instance and its suites are still reachable.
    eventDispatcher_.reset();
    // The suite objects the list points to are the shutdown sweep's to delete; the record frees only its storage.
    globals_.reset();
    // Another object may have become the instance meanwhile; only our own entry is cleared.
    if (gInstance == this)
        gInstance = nullptr;
}

HostPluginRef BasePlugin::pluginRef() const {
    return pluginRef_;
}

std::string BasePlugin::name() const {
    return name_;
}

__PluginGlobals* BasePlugin::globals() const {
    return globals_.get();
}

bool BasePlugin::resourceDataByName(uint32_t type, const std::string& name, uint8_t*& buffer, uint32_t& size) {
    buffer = nullptr;
    size = 0;
    if (type == 0 || name.empty())
        return false;
    return loadResourceData(type, 0, name, buffer, size);
}

bool BasePlugin::resourceDataById(uint32_t type, int16_t id, uint8_t*& buffer, uint32_t& size) {
    buffer = nullptr;
    size = 0;
    if (type == 0 || id == 0)
        return false;
    return loadResourceData(type, id, std::string(), buffer, size);
}

bool BasePlugin::loadResourceData(uint32_t type, int16_t id, const std::string& name, uint8_t*& buffer,
                                  uint32_t& size) {
    buffer = nullptr;
    size = 0;
    if (type == 0 || (name.empty() && id == 0))
        return false;

    HostDataFilterRef filter = nullptr;
    if (acquireSuite(sAIDataFilter, "AI Data Filter Suite", 7)) {
        filter = openResource(pluginRef_, type, id, name);
        if (!filter && type == kSvgType)
            filter = openResource(pluginRef_, kSvgFallbackType, id, name);
    }
    if (!filter) {
        // Every type but "SVG " is reported as PNGI, the type nearly all resources have.
        log(std::string("Could not load resource data for ") + (type == kSvgType ? "SVG " : "PNGI ") +
            resourceLabel(id, name));
        return false;
    }

    // The host refuses positions past the end, leaving the value asked: the largest value seen bounds the size.
    int32_t largest = 0;
    for (int32_t position = kProbeStep;;) {
        int32_t asked = position;
        HostErr err = sAIDataFilter->seekDataFilter(filter, &asked);
        largest = std::max(largest, asked);
        position += kProbeStep;
        if (err != kHostNoErr || position >= kProbeLimit)
            break;
    }
    int64_t room = int64_t(largest) + kProbeStep;

    int32_t start = 0;
    if (sAIDataFilter->seekDataFilter(filter, &start) != kHostNoErr) {
        closeFilters(filter);
        log("Could not read resource data for " + resourceLabel(id, name));
        return false;
    }

    std::unique_ptr<uint8_t[]> bytes;
    int64_t total = 0;
    bool read = readAll(filter, room, bytes, total);
    closeFilters(filter);
    if (!read) {
        log("Error reading resource data for " + resourceLabel(id, name));
        return false;
    }
    bytes[size_t(total)] = 0;
    buffer = bytes.release();
    size = uint32_t(total);
    return true;
}

std::ostream* BasePlugin::debugStream(const std::string& name) const {
    if (!debugStreams_)
        return nullptr;
    auto it = debugStreams_->find(name);
    return it == debugStreams_->end() ? nullptr : it->second;
}

void BasePlugin::registerDebugStream(const std::string& name, std::ostream* stream) {
    if (!debugStreams_)
        debugStreams_ = std::make_unique<std::map<std::string, std::ostream*>>();
    debugStreams_->emplace(name, stream);
}

void BasePlugin::log(const std::string& text) const {
    if (std::ostream* stream = debugStream("StartupLog")) {
        *stream << text;
        stream->flush();
    }
}

std::string BasePlugin::filePath() const {
    try {
        if (!acquireSuite(sSPPlugins, "SP Plug-ins Suite", 5) || !acquireSuite(sAIFilePath, "AI File Path Suite", 3))
            return std::string();
        HostPlatformFileSpec specification{};
        if (sSPPlugins->getPluginFileSpecification(pluginRef_, &specification) != kHostNoErr)
            return std::string();
        ai::FilePath path(specification);
        ai::UnicodeString text;
        path.path(false, text);
        return unicodeStringToUtf8(text);
    } catch (const ai::Error&) {
        return std::string();
    }
}

std::string BasePlugin::filePathAlt() const {
    const std::string plain = filePath();
    if (plain.empty())
        return plain;
    try {
        ai::FilePath path(utf8ToUnicodeString(plain), true);
        ai::UnicodeString text;
        path.fullPath(false, text);
        return unicodeStringToUtf8(text);
    } catch (const ai::Error&) {
        return std::string();
    }
}

__EventDispatcher* BasePlugin::eventDispatcher() {
    if (!eventDispatcher_)
        eventDispatcher_ = std::make_unique<__EventDispatcher>();
    return eventDispatcher_.get();
}

void BasePlugin::createGlobals() {
    if (!globals_)
        globals_ = std::make_unique<__PluginGlobals>();
}

} // namespace vkc::aip
