#include "vkcaipBasePlugin.h"

#include "HostMessageRecords.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipBaseTool.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLocalizer.h"
#include "vkcaipNotifier.h"
#include "vkcaipSuite.h"
#include "vkcaipTextBridge.h"
#include "vkccoreBuiltinTexts.h"
#include "vkcplatInternet.h"
#include "vkcplatInternetGET.h"
#include "vkcplatInternetPOST.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcutils__Callback.h"
#include "win32_debug.h"
#include "win32_module.h"

#include "vkcaiError.h"
#include "vkcaiFilePath.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginGlobals.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vkc::aip {

namespace {

constexpr uint32_t kSvgType = 0x53564720;         // "SVG "
constexpr uint32_t kSvgFallbackType = 0x5356475F; // "SVG_"
constexpr int32_t kProbeStep = 4096;
constexpr int32_t kProbeLimit = 0xA00000; // 10 MiB

std::string resourceLabel(uint16_t id, const std::string& name) {
    return std::to_string(id) + "/" + name + "\n";
}

HostDataFilterRef openResource(HostPluginRef plugin, uint32_t type, uint16_t id, const std::string& name,
                               HostErr& error) {
    HostDataFilterRef filter = nullptr;
    // The host's slot is a signed 16-bit word: identifiers above 32767 travel as their bits, which the host reads
    // as the unsigned identifier again.
    error = sAIDataFilter->newResourceDataFilter(plugin, type, static_cast<int16_t>(id), name.c_str(), &filter);
    return error == kHostNoErr ? filter : nullptr;
}

// A resource the plug-in has that the host failed to give (any answer but "no such resource") is told on the debugger
// output: what was made without it (a picture, a dialog) is not what the plug-in meant.
void tellResourceFailure(const std::string& label, HostErr error) {
    if (error == kHostNoErr || error == kHostResourceNotFoundErr)
        return;
    OutputDebugStringA(
        ("vkc: the host could not give the resource " + label + " (error " + std::to_string(error) + ")\n").c_str());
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

void reportPluginError(int32_t code) {
    const std::string text = "General plugin error: " + std::to_string(code) + "\n";
    OutputDebugStringA(text.c_str());
}

BasePlugin* BasePlugin::instance() {
    // Only the host layer of the plug-in object ever becomes the instance.
    return static_cast<BasePlugin*>(__PluginAccess::instance());
}

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) : pluginRef_(pluginRef), name_(name) {
    reopenSuites();
    if (!__PluginAccess::instance())
        setAccessInstance(this);
    createGlobals();
    // The floors below reach the text classes through this table.
    installTextBridge();
}

BasePlugin::~BasePlugin() {
    // Whatever the dispatcher still holds is deleted while the instance and its suites are still reachable.
    eventDispatcher_.reset();
    log("Cleaning up globals\n");
    // A shutdown cut short leaves these behind; they hold nothing of the host's.
    if (globals_) {
        delete globals_->localizer;
        globals_->localizer = nullptr;
        delete globals_->illustrator;
        globals_->illustrator = nullptr;
    }
    // Suites still held here are those a refused unlock kept: their objects go without a word to the host.
    abandonAllSuites();
    globals_.reset();
    log("Setting base plugin instance to NULL\n");
    // Another object may have become the instance meanwhile; only our own entry is cleared.
    if (__PluginAccess::instance() == this)
        setAccessInstance(nullptr);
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

bool BasePlugin::resourceDataById(uint32_t type, uint16_t id, uint8_t*& buffer, uint32_t& size) {
    buffer = nullptr;
    size = 0;
    if (type == 0 || id == 0)
        return false;
    return loadResourceData(type, id, std::string(), buffer, size);
}

bool BasePlugin::loadResourceData(uint32_t type, uint16_t id, const std::string& name, uint8_t*& buffer,
                                  uint32_t& size) {
    buffer = nullptr;
    size = 0;
    if (type == 0 || (name.empty() && id == 0))
        return false;

    HostDataFilterRef filter = nullptr;
    // Every type but "SVG " is named as PNGI, the type nearly all resources have; one line, without its break.
    std::string label = std::string(type == kSvgType ? "SVG " : "PNGI ") + resourceLabel(id, name);
    label.pop_back();
    HostErr error = kHostSuiteNotFoundErr;
    if (acquireSuite(sAIDataFilter)) {
        filter = openResource(pluginRef_, type, id, name, error);
        if (!filter && type == kSvgType && error == kHostResourceNotFoundErr)
            filter = openResource(pluginRef_, kSvgFallbackType, id, name, error);
    }
    if (!filter) {
        tellResourceFailure(label, error);
        log("Could not load resource data for " + label + "\n");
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
    if (const HostErr seek = sAIDataFilter->seekDataFilter(filter, &start); seek != kHostNoErr) {
        tellResourceFailure(label, seek);
        closeFilters(filter);
        log("Could not read resource data for " + resourceLabel(id, name));
        return false;
    }

    std::unique_ptr<uint8_t[]> bytes;
    int64_t total = 0;
    bool read = readAll(filter, room, bytes, total);
    closeFilters(filter);
    if (!read) {
        OutputDebugStringA(("vkc: the host could not give the resource " + label + " whole\n").c_str());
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
        if (!acquireSuite(sSPPlugins) || !acquireSuite(sAIFilePath))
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

void BasePlugin::constructHostLayer() {
    acquireSuite(sSPAccess);
    acquireSuite(sSPBlocks);
    acquireSuite(sSPPlugins);
    acquireSuite(sSPSuites);
    acquireSuite(sAICursorSnap);
    acquireSuite(sAIDataFilter);
    acquireSuite(sAIDocumentView);
    acquireSuite(sAIFolders);
    acquireSuite(sAIMenu);
    acquireSuite(sAIPlugin);
    acquireSuite(sAIUndo);
    acquireSuite(sAIUser);
    acquireSuite(sAIUnicodeString);
    acquireSuite(sAIFilePath);
    if (!globals_)
        return;
    if (!globals_->illustrator)
        globals_->illustrator = new Illustrator();
    if (!globals_->localizer) {
        globals_->localizer = new Localizer();
        core::loadBuiltinTexts(globals_->localizer);
    }
    plat::createHiddenWindow();
}

void* BasePlugin::moduleHandle() const {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<LPCVOID>(&reportPluginError), &info, sizeof(info)) == 0 || !info.AllocationBase)
        return nullptr;
    WCHAR path[520] = {};
    if (GetModuleFileNameW(static_cast<HMODULE>(info.AllocationBase), path, 520) == 0)
        return nullptr;
    return info.AllocationBase;
}

void BasePlugin::setName(const std::string& name) {
    name_ = name;
    // Platform text on this system is UTF-8, the form the name already has.
    if (acquireSuite(sSPPlugins))
        sSPPlugins->setPluginName(pluginRef_, name_.c_str());
}

int32_t BasePlugin::pluginOptions() const {
    int32_t options = 0;
    if (acquireSuite(sAIPlugin) && sAIPlugin->getPluginOptions(pluginRef_, &options) != kHostNoErr)
        options = 0;
    return options;
}

HostErr BasePlugin::setPluginOptions(int32_t options) {
    if (!acquireSuite(sAIPlugin))
        return kHostNotImplementedErr;
    return sAIPlugin->setPluginOptions(pluginRef_, options);
}

HostErr BasePlugin::undo() {
    if (!acquireSuite(sAIUndo))
        return kHostNotImplementedErr;
    return sAIUndo->undoChanges();
}

bool BasePlugin::lock() {
    ++lockCount_;
    if (lockCount_ != 1)
        return true;
    if (acquireSuite(sSPAccess) && sSPAccess->acquirePluginAccess(pluginRef_, &accessRef_) == kHostNoErr)
        return true;
    // A refused lock holds nothing: the next lock asks again and no unlock gives back what was never had.
    lockCount_ = 0;
    accessRef_ = nullptr;
    return false;
}

bool BasePlugin::unlock() {
    if (lockCount_ <= 0)
        return true;
    --lockCount_;
    if (lockCount_ != 0)
        return true;
    HostAccessRef access = accessRef_;
    accessRef_ = nullptr;
    return sSPAccess && sSPAccess->releasePluginAccess(access) == kHostNoErr;
}

std::string BasePlugin::notifierBaseName() const {
    try {
        return plat::replaceAll(filePathAlt(), " ", "_");
    } catch (...) {
        return std::string();
    }
}

int32_t BasePlugin::startup() {
    startingUp_ = true;
    log("Beginning base plugin startup\n");
    auto finish = [this](int32_t code) {
        startingUp_ = false;
        startedUp_ = true;
        return code;
    };
    log("Locking plugin (to prevent unloading)\n");
    if (!lock()) {
        log("Locking plugin failed\n");
        return finish(1000);
    }
    log("Plugin locked\n");
    plat::__internetStartLife();
    if (!name_.empty()) {
        log("Setting plugin name\n");
        if (!acquireSuite(sSPPlugins) || sSPPlugins->setPluginName(pluginRef_, name_.c_str()) != kHostNoErr) {
            log("Setting plugin name failed\n");
            return finish(1001);
        }
    }
    log("Subscribing to post-startup and pre-shutdown notifiers\n");
    __EventDispatcher* dispatcher = eventDispatcher();
    // Without the first the client's post-startup never runs (its panels never built): the plug-in lives on without
    // it, and the debugger output says so. Without the second its settings would never be saved: the entry point
    // runs the pre-shutdown at the shutdown instead.
    struct LifecycleNotifier {
        const char* prefix;
        const char* type;
        const char* without;
        bool shutdown;
    };
    const LifecycleNotifier lifecycleNotifiers[] = {
        {core::kAppStartedNotifierName, "AI Application Started Notifier",
         "what the plug-in does when it comes will not run", false},
        {core::kAppShutdownNotifierName, "AI Application Shutdown Notifier",
         "what the plug-in does when it comes will run at the plug-in's shutdown instead", true}};
    for (const LifecycleNotifier& wanted : lifecycleNotifiers)
        if (!addOwnNotifier(wanted.prefix, wanted.type, wanted.without) && wanted.shutdown)
            hearsApplicationShutdown_ = false;
    log("Subscribing to required messages\n");
    using Handler = utils::__Callback<BasePlugin>;
    dispatcher->registerHandler("AI Menu", "AI Go", new Handler(this, &BasePlugin::onMenuGo));
    dispatcher->registerHandler("SP Interface", "About", new Handler(this, &BasePlugin::onMenuGo));
    dispatcher->registerHandler("AI Menu", "AI Update", new Handler(this, &BasePlugin::onMenuUpdate));
    log("Subscribing to tool messages\n");
    const std::pair<const char*, void (BasePlugin::*)()> tools[] = {
        {"AI Edit Options", &BasePlugin::onToolEditOptions},
        {"AI Track Cursor", &BasePlugin::onToolTrackCursor},
        {"AI Mouse Down", &BasePlugin::onToolMouseDown},
        {"AI Mouse Drag", &BasePlugin::onToolMouseDrag},
        {"AI Mouse Up", &BasePlugin::onToolMouseUp},
        {"AI Select", &BasePlugin::onToolSelect},
        {"AI Deselect", &BasePlugin::onToolDeselect},
        {"AI Reselect", &BasePlugin::onToolReselect},
        {"AI Increase Diameter", &BasePlugin::onToolIncreaseDiameter},
        {"AI Decrease Diameter", &BasePlugin::onToolDecreaseDiameter},
    };
    for (const auto& [selector, method] : tools)
        dispatcher->registerHandler("AI Tool", selector, new Handler(this, method));
    log("Subscribing to document and layer changed notifiers\n");
    addOwnNotifier(core::kDocChangedNotifierName, "AI Document Changed Notifier",
                   "the framework will not hear that another document became current");
    addOwnNotifier(core::kCurrentLayerNotifierName, "AI Current Layer Notifier",
                   "the framework will not hear that another layer became current");
    log("Ending base plugin startup\n");
    return finish(0);
}

bool BasePlugin::addOwnNotifier(const char* prefix, const char* type, const char* without, utils::Callback* callback) {
    auto* notifier = new Notifier(prefix + notifierBaseName(), type, callback);
    const bool added = notifier->hostHandle() != nullptr;
    if (!added)
        __tellNotifierRefused(type, without);
    eventDispatcher()->addNotifier(notifier);
    return added;
}

void __tellNotifierRefused(const std::string& hostType, const char* without) {
    OutputDebugStringA(("vkc: the host could not add the notifier of \"" + hostType + "\": " + without + "\n").c_str());
}

int32_t BasePlugin::postStartup() {
    postStartingUp_ = true;
    log("Beginning base plugin post-startup\n");
    log("Ending base plugin post-startup\n");
    postStartingUp_ = false;
    postStartedUp_ = true;
    return 0;
}

int32_t BasePlugin::preShutdown() {
    preShuttingDown_ = true;
    log("Beginning base plugin pre-shutdown\n");
    log("Stopping all pending HTTP GET callbacks\n");
    plat::InternetGET::shutdownAll();
    log("Stopping all pending HTTP POST callbacks\n");
    plat::InternetPOST::shutdownAll();
    log("Ending base plugin pre-shutdown\n");
    preShuttingDown_ = false;
    preShutDown_ = true;
    return 0;
}

int32_t BasePlugin::shutdown() {
    shuttingDown_ = true;
    log("Beginning base plugin shutdown\n");
    // A host may shut the plug-in down without the application shutting down first. Requests still under way
    // would then keep their sessions open and wait for a main thread that no longer has a plug-in to call back.
    if (!preShutDown_) {
        plat::InternetGET::shutdownAll();
        plat::InternetPOST::shutdownAll();
    }
    if (globals_) {
        // Menu items belong to their public handles and the core layer's dispatcher, both gone by now: the line
        // only keeps the log's shape for those who read it.
        log("Cleaning up menu items\n");
        log("Cleaning up tools\n");
        // A tool's destructor may take itself out of the table: delete from a copy.
        std::vector<BaseTool*> tools;
        for (auto it = globals_->toolTable.begin(); it != globals_->toolTable.end(); ++it)
            tools.push_back(it->second);
        globals_->toolTable.clear();
        for (BaseTool* tool : tools)
            delete tool;
    }
    log("Cleaning up preferences object\n");
    log("Cleaning up localizer and Illustrator singletons\n");
    if (globals_) {
        delete globals_->localizer;
        globals_->localizer = nullptr;
        delete globals_->illustrator;
        globals_->illustrator = nullptr;
    }
    log("Cleaning up event dispatcher\n");
    eventDispatcher_.reset();
    log("Unlocking the plugin (to allow unloading)\n");
    int32_t result = 0;
    if (unlock()) {
        log("Plugin unlocked\n");
        log("Cleaning up all suites\n");
        releaseAllSuites();
        closeSuites();
        log("Ending base plugin shutdown\n");
    } else {
        log("Unlocking plugin failed\n");
        result = 4000;
    }
    shuttingDown_ = false;
    shutDown_ = true;
    return result;
}

void BasePlugin::onMenuGo() {
    // The host-side menu items this layer would hand the choice to are not kept by this framework: the public
    // menu items are reached through the core dispatcher instead.
}

void BasePlugin::onMenuUpdate() {}

void BasePlugin::onToolSelect() {
    // A tool chosen mid-gesture ends that gesture: nothing of it may be undone by the next one.
    dragCount_ = 0;
    if (!globals_)
        return;
    currentTool_ = nullptr;
    __EventDispatcher* dispatcher = existingEventDispatcher();
    if (!dispatcher)
        return;
    BaseTool* tool = nullptr;
    if (globals_->toolTable.get(dispatcher->lastToolMessage()->tool, tool))
        currentTool_ = tool;
}

void BasePlugin::onToolDeselect() {
    dragCount_ = 0;
    if (currentTool_)
        currentTool_->onDeselect();
    currentTool_ = nullptr;
}

void BasePlugin::onToolReselect() {}

void BasePlugin::onToolMouseUp() {
    // The gesture ends here whatever the tool does: a tool that throws leaves the next gesture no count.
    const uint64_t drags = std::exchange(dragCount_, 0);
    if (!currentTool_)
        return;
    // What undo takes back is the preview of a drag step: after a plain click there is none, and what the mouse
    // down did stays.
    if (drags > 0)
        undo();
    snapCursor();
    currentTool_->onMouseUp();
}

void BasePlugin::onToolMouseDown() {
    // Every gesture starts clean, also when the last one never saw its mouse up.
    dragCount_ = 0;
    if (!currentTool_)
        return;
    snapCursor();
    currentTool_->onMouseDown();
}

void BasePlugin::onToolMouseDrag() {
    if (!currentTool_)
        return;
    if (dragCount_ > 0)
        undo();
    snapCursor();
    // A step that throws is not counted: the next step must not take back what came before it.
    currentTool_->onMouseDrag();
    ++dragCount_;
}

void BasePlugin::onToolTrackCursor() {
    if (!currentTool_)
        return;
    snapCursor();
    currentTool_->onTrackCursor();
}

void BasePlugin::onToolIncreaseDiameter() {
    if (currentTool_)
        currentTool_->onIncreaseDiameter();
}

void BasePlugin::onToolDecreaseDiameter() {
    if (currentTool_)
        currentTool_->onDecreaseDiameter();
}

void BasePlugin::onToolEditOptions() {
    if (currentTool_)
        currentTool_->onEditOptions();
}

std::string BasePlugin::snapControlText(bool viewSnaps, bool af, bool l, bool pm, bool g) {
    std::string text;
    if (viewSnaps && af)
        text += "AF";
    if (g)
        text += "G";
    if (viewSnaps) {
        if (l)
            text += "L";
        if (pm)
            text += "PM";
        text += " v i o";
    }
    return text;
}

HostDocumentViewHandle BasePlugin::currentView() const {
    HostDocumentViewHandle view = nullptr;
    if (!acquireSuite(sAIDocumentView))
        return nullptr;
    if (sAIDocumentView->getNthDocumentView(0, &view) != kHostNoErr)
        return nullptr;
    return view;
}

void BasePlugin::snapCursor() {
    __EventDispatcher* dispatcher = existingEventDispatcher();
    if (!currentTool_ || !dispatcher)
        return;
    double scale = 1.0;
    if (Illustrator* app = globals_ ? globals_->illustrator : nullptr; app && app->currentDocument())
        scale = documentScale();
    const HostToolMessage& message = *dispatcher->lastToolMessage();
    const HostRealPoint cursor{message.cursor.h, message.cursor.v};
    // Without the view or the snap suite, and when the snap is refused, the point is the one the host was given:
    // never the last gesture's point, nor the origin.
    HostRealPoint result = cursor;
    HostDocumentViewHandle view = currentView();
    if (view && acquireSuite(sAICursorSnap)) {
        const bool viewSnaps = sAICursorSnap->viewSnaps(view) != 0;
        const std::string control = snapControlText(viewSnaps, snapAF_, snapL_, snapPM_, snapG_);
        if (sAICursorSnap->trackPoint(view, &cursor, message.event, control.c_str(), &result) != kHostNoErr)
            result = cursor;
    }
    result.h = float(double(result.h) * scale);
    result.v = float(double(result.v) * scale);
    currentTool_->setPoint(ArtboardPoint(result));
}

} // namespace vkc::aip
