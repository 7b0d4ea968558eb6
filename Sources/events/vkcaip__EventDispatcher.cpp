#include "vkcaip__EventDispatcher.h"

#include "HostLayerSuites.h"
#include "vkcaiError.h"
#include "vkcaipAnnotator.h"
#include "vkcaipColor.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipDocumentView.h"
#include "vkcaipIllustrator.h"
#include "vkcaipNotifier.h"
#include "vkcaipSuites.h"
#include "vkcaipTimer.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreAnnotations.h"
#include "vkccoreBuiltinTexts.h"
#include "vkcplatStringUtils.h"
#include "vkcutilsCallback.h"
#include "win32_debug.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

namespace vkc::aip {

namespace {

constexpr const char* kDocumentIndependent[] = {
    "AI Current Language Changed Notifier",
    "AI UI Brightness Changed Notifier",
    "AI Application Activated Notifier",
    "AI Application Deactivated Notifier",
    "AI Art Symbol List Changed Notifier",
    "AI All Plug-ins Started Notifier",
    "AI Art Custom Color Changed Notifier",
    "AI Edit Transparency Notifier",
    "AI Art Symbol Set Changed Notifier",
    "AI Art Symbol Set Detailed Change Notifier",
    "AI Begin Import CompFont Notifier",
    "AI Begin Import Styles Notifier",
    "AI Color Calibration Changed Notifier",
    "AI Document Closed Notifier",
    "AI End Import CompFont Notifier",
    "AI End Import Styles Notifier",
    "AI Font List Changed Notifier",
    "AI Launch Project Bridge Notifier",
    "AI Menu Changed Notifier",
    "AI Metadata Sync Notifier",
    "AI Named Style List Changed Notifier",
    "AI Paint Style Fill Stroke Changed Notifier",
    "AI Paint Style Gradient Stop Changed Notifier",
    "AI All Plug-ins Stopping Notifier",
    "AI Preference Changed Notifier",
    "AI Swatch Library Changed Notifier",
    "AI Tool Selected Notifier",
    "AI Tool Deselected Notifier",
    "AI Tool Clear State Notifier",
    "AI Tool Title Changed Notifier",
    "AI Tool Tooltip Changed Notifier",
    "AI Tool Changed Notifier",
    "AI User Tool Changed Notifier",
};

constexpr char kAppStarted[] = "AI Application Started Notifier";
constexpr char kAppShutdown[] = "AI Application Shutdown Notifier";
constexpr char kDocumentChanged[] = "AI Document Changed Notifier";
constexpr char kCurrentLayer[] = "AI Current Layer Notifier";

enum class Kind { none, whole, annotation, notification, tool };

struct Row {
    Kind kind;
    size_t size;
};

bool isDiameter(const std::string& selector) {
    return selector == "AI Increase Diameter" || selector == "AI Decrease Diameter";
}

Row rowFor(const std::string& caller, const std::string& selector) {
    if (caller == "AI Annotation")
        return {Kind::annotation, sizeof(HostAnnotatorMessage)};
    if (caller == "AI Notifier")
        return {Kind::notification, sizeof(HostNotifierMessage)};
    if (caller == "AI Tool")
        return {Kind::tool, sizeof(HostToolMessage)};
    if (caller == "AI Live Effect") {
        if (selector == "AI Live Effect Go Live" || selector == "AI Live Effect Input Type" ||
            selector == "AI Live Effect Scale Parameters" || selector == "AI Live Effect Is Compatible")
            return {Kind::whole, sizeof(HostLiveEffectMessage)};
        if (selector == "AI Live Effect Edit Parameters" || selector == "AI Live Effect Interpolate Parameters" ||
            selector == "AI Live Effect Handle Merge")
            return {Kind::whole, sizeof(HostLiveEffectParametersMessage)};
        if (selector == "AI Live Effect Convert Color Space" || selector == "AI Live Effect Get SVG Filter")
            return {Kind::whole, sizeof(HostLiveEffectColorMessage)};
        if (selector == "AI Live Effect Adjust Colors")
            return {Kind::whole, sizeof(HostLiveEffectAdjustMessage)};
        return {Kind::none, 0};
    }
    static const std::map<std::string, size_t> wholes = {
        {"AI Clipboard", sizeof(HostClipboardMessage)},
        {"Plugin Command Manager", sizeof(HostCommandManagerMessage)},
        {"AI Filter", sizeof(HostFilterMessage)},
        {"AI Layer List", sizeof(HostLayerListMessage)},
        {"AI Menu", sizeof(HostMenuMessage)},
        {"AI Object Set", sizeof(HostObjectSetMessage)},
        {"AI Plugin Group", sizeof(HostPluginGroupMessage)},
        {"AI Timer", sizeof(HostTimerMessage)},
        {"AI Toolbox", sizeof(HostToolboxMessage)},
        {"AI Transform Again", sizeof(HostTransformAgainMessage)},
        {"Workspace Manager", sizeof(HostWorkspaceMessage)},
    };
    auto it = wholes.find(caller);
    return it == wholes.end() ? Row{Kind::none, 0} : Row{Kind::whole, it->second};
}

// The name the host keeps for a notifier or timer being registered. When the host cannot give it, the newcomer
// displaces nothing: every unreadable name reads empty and would match another one still in use, which others (the
// core dispatcher's notifiers, its artboard timer) still point to. The failure is told on the debugger output.
bool newcomerName(HostErr error, const char* name, const char* kind, std::string& out) {
    if (error == kHostNoErr && name) {
        out = name;
        return true;
    }
    const std::string line = "The host could not give the name of a new " + std::string(kind) + " (error " +
                             std::to_string(error) + "): it replaces no other\n";
    OutputDebugStringA(line.c_str());
    return false;
}

void* copyOf(const void* record, size_t size) {
    void* copy = ::operator new(size);
    std::memcpy(copy, record, size);
    return copy;
}

// Null when no document is current, or when the host could not say: then `error` is its error (the document suite
// missing counts as kHostSuiteNotFoundErr), else kHostNoErr. The host's own "no document" is no error.
HostDocumentRef currentDocumentHandle(HostErr* error = nullptr) {
    const HostAIDocumentSuite* documents = acquireDocumentSuite();
    HostDocumentRef document = nullptr;
    HostErr answer = documents ? documents->getDocument(&document) : kHostSuiteNotFoundErr;
    if (answer == kHostNoDocumentErr)
        answer = kHostNoErr;
    if (error)
        *error = answer;
    return answer == kHostNoErr ? document : nullptr;
}

HostLayerHandle currentLayerHandle() {
    HostLayerHandle layer = nullptr;
    if (!acquireSuite(sAILayer) || sAILayer->getCurrentLayer(&layer) != kHostNoErr)
        return nullptr;
    return layer;
}

CurrentDocument* currentDocument() {
    __PluginAccess* plugin = __PluginAccess::instance();
    __PluginGlobals* globals = plugin ? plugin->hostGlobals() : nullptr;
    return globals && globals->illustrator ? globals->illustrator->currentDocument() : nullptr;
}

// View 0 is the current one; a view of our own, as the document's cached one may be held by a handler this message
// nests in.
std::unique_ptr<DocumentView> currentView() {
    CurrentDocument* document = currentDocument();
    return std::unique_ptr<DocumentView>(document ? document->viewAt(0) : nullptr);
}

bool hasCurrentView() {
    CurrentDocument* document = currentDocument();
    return document && document->viewCount() > 0;
}

std::string notifierBaseName() {
    __PluginAccess* plugin = __PluginAccess::instance();
    return plugin ? plat::replaceAll(plugin->filePathAlt(), " ", "_") : std::string();
}

} // namespace

std::string __EventDispatcher::internalDocumentNotifierName() {
    return std::string(core::kDocChangedNotifierName) + notifierBaseName();
}

std::string __EventDispatcher::internalLayerNotifierName() {
    return std::string(core::kCurrentLayerNotifierName) + notifierBaseName();
}

__EventDispatcher::__EventDispatcher() {
    for (const char* name : kDocumentIndependent)
        documentIndependent_.insert(name);
    lastTool_.header.checkWord = kHostCheckWord;
    if (__PluginAccess* plugin = __PluginAccess::instance())
        lastTool_.header.self = plugin->pluginRef();
    lastTool_.header.basic = sSPBasic;
    lastTool_.pressure = 127;
    lastTool_.secondPressure = 127;
    lastToolEvent_ = std::make_unique<HostEventRecord>();
    lastToolEvent_->when = uint32_t(std::time(nullptr));
    lastTool_.event = lastToolEvent_.get();
}

__EventDispatcher::~__EventDispatcher() {
    releaseMessageData();
    for (auto& [pair, callback] : handlers_)
        delete callback;
    handlers_.clear();
    // Taken out of the maps before deletion, so a destructor that reaches back finds nothing half-deleted.
    while (!notifiers_.empty()) {
        Notifier* notifier = notifiers_.begin()->second;
        notifiers_.erase(notifiers_.begin());
        delete notifier;
    }
    while (!timers_.empty()) {
        auto it = timers_.begin();
        Timer* timer = it->second;
        const bool owned = !publicTimers_.count(it->first);
        timers_.erase(it);
        if (owned)
            delete timer;
    }
    // Every annotator here is a public one, which its handles delete.
    annotators_.clear();
}

int32_t __EventDispatcher::dispatch(const std::string& caller, const std::string& selector, void* record) {
    const bool nested = depth_ > 0;
    Message outer;
    void* outerHost = nullptr;
    if (nested) {
        outer = std::move(current_);
        current_.record = nullptr;
        outerHost = currentHost_;
    } else {
        releaseMessageData();
    }
    current_.caller = caller;
    current_.selector = selector;
    current_.record = copyMessageData(caller, selector, record);
    currentHost_ = record;

    // A nested message lives only as long as its dispatch; the outer one comes back with its own copy.
    struct Restore {
        __EventDispatcher& self;
        bool nested;
        Message& outer;
        void* outerHost;
        ~Restore() {
            --self.depth_;
            if (!nested)
                return;
            self.releaseMessageData();
            self.current_ = std::move(outer);
            outer.record = nullptr;
            self.currentHost_ = outerHost;
        }
    } restore{*this, nested, outer, outerHost};
    ++depth_;
    checkView();
    if (caller == "AI Tool" && record)
        checkTool(*static_cast<const HostToolMessage*>(record));
    return route(caller, selector, record);
}

void __EventDispatcher::checkView() {
    const std::unique_ptr<DocumentView> view = currentView();
    if (!view)
        return;
    const ArtboardRect bounds = view->bounds();
    if (bounds.topLeft().equalsWithin(lastViewBounds_.topLeft(), 0.1) &&
        bounds.bottomRight().equalsWithin(lastViewBounds_.bottomRight(), 0.1))
        return;
    lastViewBounds_ = bounds;
    core::invalidateAnnotations();
}

void __EventDispatcher::checkTool(const HostToolMessage& record) {
    const ArtboardPoint point(record.cursor);
    // A new tool repaints whatever its point. Its point is remembered too: kept from the old tool, the new tool's
    // next message at the same place would repaint again.
    if (record.tool == lastToolHandle_ && point.equalsWithin(lastToolPoint_, 0.001))
        return;
    lastToolHandle_ = record.tool;
    lastToolPoint_ = point;
    core::invalidateAnnotations();
}

int32_t __EventDispatcher::route(const std::string& caller, const std::string& selector, void* record) {
    if (caller == "AI Annotation")
        return dispatchAnnotation(record);
    if (caller == "AI Timer" && selector == "AI Go")
        return dispatchTimer(record);
    if (caller == "AI Notifier")
        return dispatchNotification(record);
    auto it = handlers_.find({caller, selector});
    if (it == handlers_.end() || !it->second)
        return kNotTaken;
    it->second->execute();
    writeBackMessageData(caller, selector, record);
    return kTaken;
}

int32_t __EventDispatcher::dispatchTimer(void* record) {
    if (!record)
        return kTaken;
    auto it = timers_.find(static_cast<HostTimerMessage*>(record)->timer);
    if (it == timers_.end() || !it->second)
        return kNotTaken;
    // Only an active timer fires. When the host cannot say whether this one is, the tick it sent is taken: a tick
    // dropped for a failed read would be lost without a word.
    HostBool active = 1;
    if (acquireSuite(sAITimer) && sAITimer->isTimerActive(it->second->hostHandle(), &active) == kHostNoErr && !active)
        return kNotTaken;
    it->second->fire();
    return kTaken;
}

int32_t __EventDispatcher::dispatchAnnotation(void* record) {
    const auto* message = static_cast<const HostAnnotatorMessage*>(record);
    // A draw with no area to redraw still runs: its message gives the whole view as the area. A draw the host's
    // failures keep from running fails its message, so the host hears of it: it is not dropped as if there were no
    // document.
    if (!message)
        return kTaken;
    HostErr error = kHostNoErr;
    if (!currentDocumentHandle(&error)) {
        if (error != kHostNoErr)
            throw ai::Error(error);
        return kTaken;
    }
    auto it = annotators_.find(message->annotator);
    if (it == annotators_.end() || !it->second)
        return kNotTaken;
    if (!message->port) {
        core::invalidateAnnotations();
        return kTaken;
    }
    if (!message->view || !message->drawer)
        return kTaken;
    if (!acquireSuite(sAIAnnotatorDrawer))
        throw ai::Error(kHostSuiteNotFoundErr);

    // The drawer is current only while this draw runs, whatever way it ends; a nested draw hands the outer one back.
    struct CurrentDrawer {
        HostAnnotatorDrawerHandle& current;
        HostAnnotatorDrawerHandle outer;
        ~CurrentDrawer() { current = outer; }
    } restore{currentDrawer_, currentDrawer_};
    currentDrawer_ = message->drawer;
    core::setAnnotationFont(0);
    core::setAnnotationColor(Color::black());
    sAIAnnotatorDrawer->setLineWidth(message->drawer, 1.0f);
    it->second->fire();
    // The callback may have released suites at shutdown; only a held drawer suite is called.
    if (sAIAnnotatorDrawer)
        sAIAnnotatorDrawer->setLineWidth(message->drawer, 1.0f);
    return kTaken;
}

int32_t __EventDispatcher::dispatchNotification(void* record) {
    if (!record)
        return kTaken;
    const auto* message = static_cast<const HostNotifierMessage*>(record);
    const HostNotifierHandle handle = message->notifier;
    const std::string type = message->type ? message->type : "";
    lastNotification_ = NotifyData(handle, type);

    HostErr error = kHostNoErr;
    const HostDocumentRef document = currentDocumentHandle(&error);
    // A notification for the document that the host's failure keeps from its notifiers fails, so the host hears of
    // it: dropped as if there were no document, it would be lost without a word.
    if (error != kHostNoErr && !documentIndependent_.count(type))
        throw ai::Error(error);
    if (type == kDocumentChanged) {
        // Passed on when another document became current since this subscription last heard it, the last one closed
        // included (then once, with no document current); never for an edit of the same document.
        void*& last = lastDocument_.try_emplace(handle, nullptr).first->second;
        if (document == last)
            return kTaken;
        last = document;
    } else if (!document && !documentIndependent_.count(type)) {
        return kTaken;
    } else if (type == kCurrentLayer) {
        const HostLayerHandle layer = document ? currentLayerHandle() : nullptr;
        if (!layer)
            return kTaken;
        void*& last = lastLayer_[handle];
        if (last && layer == last)
            return kTaken;
        last = layer;
    }

    auto it = notifiers_.find(handle);
    if (it == notifiers_.end() || !it->second)
        return kNotTaken;
    if (type == "AI Layer Options Notifier" && !currentLayerHandle())
        return kTaken;
    if (type == "AI Document View Changed Notifier" && !hasCurrentView())
        return kTaken;
    it->second->fire();
    return kTaken;
}

void __EventDispatcher::registerHandler(const std::string& caller, const std::string& selector,
                                        utils::Callback* callback) {
    auto [it, inserted] = handlers_.try_emplace({caller, selector}, callback);
    if (inserted)
        return;
    if (it->second != callback)
        delete it->second;
    it->second = callback;
}

utils::Callback* __EventDispatcher::unregisterHandler(const std::string& caller, const std::string& selector) {
    auto it = handlers_.find({caller, selector});
    if (it == handlers_.end())
        return nullptr;
    utils::Callback* callback = it->second;
    handlers_.erase(it);
    return callback;
}

void __EventDispatcher::addNotifier(Notifier* notifier) {
    if (!notifier)
        return;
    // One the host refused has no handle: nothing reaches it, and its empty name would displace every other refused
    // one. It is not kept.
    if (!notifier->hostHandle()) {
        delete notifier;
        return;
    }
    // The newcomer takes the name over: the one it displaces would otherwise be owned by nobody. Protected types
    // stay beside it, and no fresh internal notifier is needed since one of that name is coming in.
    const char* raw = nullptr;
    const HostErr error =
        acquireSuite(sAINotifier) ? sAINotifier->getNotifierName(notifier->hostHandle(), &raw) : kHostSuiteNotFoundErr;
    std::string name;
    const bool named = newcomerName(error, raw, "notifier", name);
    for (auto it = notifiers_.begin(); named && it != notifiers_.end(); ++it) {
        Notifier* old = it->second;
        if (!old || old == notifier || old->name() != name)
            continue;
        const std::string type = old->hostTypeName();
        if (type == kAppStarted || type == kAppShutdown)
            continue;
        notifiers_.erase(it);
        delete old;
        break;
    }
    auto [it, inserted] = notifiers_.try_emplace(notifier->hostHandle(), notifier);
    if (!inserted && it->second != notifier) {
        delete it->second;
        it->second = notifier;
    }
}

Notifier* __EventDispatcher::takeNotifier(std::map<HostNotifierHandle, Notifier*>::iterator it) {
    Notifier* notifier = it->second;
    const std::string type = notifier ? notifier->hostTypeName() : std::string();
    if (type == kAppStarted || type == kAppShutdown)
        return nullptr;
    notifiers_.erase(it);
    const std::string name = notifier ? notifier->name() : std::string();
    if ((type == kDocumentChanged && name == internalDocumentNotifierName()) ||
        (type == kCurrentLayer && name == internalLayerNotifierName()))
        addNotifier(new Notifier(name, type, nullptr));
    return notifier;
}

Notifier* __EventDispatcher::removeNotifierByName(const std::string& name) {
    for (auto it = notifiers_.begin(); it != notifiers_.end(); ++it)
        if (it->second && it->second->name() == name)
            return takeNotifier(it);
    return nullptr;
}

Notifier* __EventDispatcher::removeNotifierByType(const std::string& hostType) {
    for (auto it = notifiers_.begin(); it != notifiers_.end(); ++it)
        if (it->second && it->second->hostTypeName() == hostType)
            return takeNotifier(it);
    return nullptr;
}

void __EventDispatcher::deactivateNotifiers() {
    // By handle, looked up again each time: the host may call back into the plug-in from the suite call, and what
    // that does to the map must not leave this loop holding a stale iterator or a deleted notifier.
    std::vector<HostNotifierHandle> handles;
    for (const auto& [handle, notifier] : notifiers_)
        if (handle && notifier)
            handles.push_back(handle);
    for (HostNotifierHandle handle : handles)
        if (auto it = notifiers_.find(handle); it != notifiers_.end() && it->second)
            it->second->deactivate();
}

Notifier* __EventDispatcher::removeNotifierByHandle(HostNotifierHandle handle) {
    auto it = notifiers_.find(handle);
    if (it == notifiers_.end())
        return nullptr;
    Notifier* notifier = it->second;
    notifiers_.erase(it);
    return notifier;
}

void __EventDispatcher::addTimer(Timer* timer) {
    if (!timer)
        return;
    // Only a framework timer of the same name is displaced, and deleted: it is owned by nobody else. A public timer
    // of that name belongs to its handles and keeps firing.
    const char* raw = nullptr;
    const HostErr error = timer->hostHandle() && acquireSuite(sAITimer)
                              ? sAITimer->getTimerName(timer->hostHandle(), &raw)
                              : kHostSuiteNotFoundErr;
    std::string name;
    const bool named = newcomerName(error, raw, "timer", name);
    for (auto it = timers_.begin(); named && it != timers_.end(); ++it) {
        if (!it->second || it->second->name() != name || publicTimers_.count(it->first))
            continue;
        Timer* old = it->second;
        timers_.erase(it);
        if (old != timer)
            delete old;
        break;
    }
    auto [it, inserted] = timers_.try_emplace(timer->hostHandle(), timer);
    if (!inserted && it->second != timer) {
        if (!publicTimers_.count(it->first))
            delete it->second;
        it->second = timer;
    }
    publicTimers_.erase(timer->hostHandle());
}

void __EventDispatcher::addPublicTimer(Timer* timer) {
    if (!timer)
        return;
    auto [it, inserted] = timers_.try_emplace(timer->hostHandle(), timer);
    if (!inserted && it->second != timer) {
        if (!publicTimers_.count(it->first))
            delete it->second;
        it->second = timer;
    }
    publicTimers_.insert(timer->hostHandle());
}

Timer* __EventDispatcher::removeTimerByName(const std::string& name) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second && it->second->name() == name)
            return removeTimerByHandle(it->first);
    return nullptr;
}

Timer* __EventDispatcher::removeTimerByHandle(HostTimerHandle handle) {
    auto it = timers_.find(handle);
    if (it == timers_.end())
        return nullptr;
    Timer* timer = it->second;
    timers_.erase(it);
    publicTimers_.erase(handle);
    return timer;
}

void __EventDispatcher::addAnnotator(Annotator* annotator) {
    if (annotator)
        annotators_[annotator->hostHandle()] = annotator;
}

Annotator* __EventDispatcher::removeAnnotatorByName(const std::string& name) {
    for (auto& [handle, annotator] : annotators_)
        if (annotator && annotator->name() == name)
            return removeAnnotatorByHandle(handle);
    return nullptr;
}

Annotator* __EventDispatcher::removeAnnotatorByHandle(HostAnnotatorHandle handle) {
    auto it = annotators_.find(handle);
    if (it == annotators_.end())
        return nullptr;
    Annotator* annotator = it->second;
    annotators_.erase(it);
    return annotator;
}

void* __EventDispatcher::copyMessageData(const std::string& caller, const std::string& selector, const void* record) {
    if (!record)
        return nullptr;
    const Row row = rowFor(caller, selector);
    switch (row.kind) {
    case Kind::none:
        return nullptr;
    case Kind::whole:
        return copyOf(record, row.size);
    case Kind::notification: {
        auto* copy = static_cast<HostNotifierMessage*>(copyOf(record, row.size));
        copy->notifyData = nullptr;
        return copy;
    }
    case Kind::annotation: {
        auto* copy = static_cast<HostAnnotatorMessage*>(copyOf(record, row.size));
        copy->flag1 = 0;
        const auto* host = static_cast<const HostAnnotatorMessage*>(record);
        // Without a positive count and an array there is nothing to own, so release frees nothing of the host's.
        if (host->count > 0 && host->rects) {
            copy->rects = new HostRealRect[size_t(host->count)];
            std::memcpy(copy->rects, host->rects, sizeof(HostRealRect) * size_t(host->count));
        } else {
            copy->rects = nullptr;
        }
        return copy;
    }
    case Kind::tool: {
        auto* copy = static_cast<HostToolMessage*>(copyOf(record, row.size));
        const auto* host = static_cast<const HostToolMessage*>(record);
        copy->event = host->event && !isDiameter(selector) ? new HostEventRecord(*host->event) : nullptr;
        updateLastTool(selector, *host);
        return copy;
    }
    }
    return nullptr;
}

void __EventDispatcher::updateLastTool(const std::string& selector, const HostToolMessage& record) {
    lastTool_.header = record.header;
    lastTool_.tool = record.tool;
    lastTool_.cursor = record.cursor;
    lastTool_.pressure = record.pressure;
    lastTool_.secondPressure = record.secondPressure;
    lastTool_.tilt = record.tilt;
    lastTool_.bearing = record.bearing;
    lastTool_.rotation = record.rotation;
    if (record.event && !isDiameter(selector))
        lastToolEvent_ = std::make_unique<HostEventRecord>(*record.event);
    else
        lastToolEvent_.reset();
    lastTool_.event = lastToolEvent_.get();
}

void __EventDispatcher::releaseMessageData() {
    void* record = current_.record;
    current_.record = nullptr;
    if (!record)
        return;
    const Row row = rowFor(current_.caller, current_.selector);
    if (row.kind == Kind::annotation)
        delete[] static_cast<HostAnnotatorMessage*>(record)->rects;
    else if (row.kind == Kind::tool)
        delete static_cast<HostToolMessage*>(record)->event;
    ::operator delete(record);
}

void __EventDispatcher::writeBackMessageData(const std::string& caller, const std::string& selector, void* record) {
    if (!record || !current_.record || caller != current_.caller || selector != current_.selector ||
        record != currentHost_)
        return;
    const Row row = rowFor(caller, selector);
    if (row.kind == Kind::whole) {
        std::memcpy(record, current_.record, row.size);
    } else if (row.kind == Kind::tool) {
        auto* host = static_cast<HostToolMessage*>(record);
        auto* copy = static_cast<HostToolMessage*>(current_.record);
        HostEventRecord* hostEvent = host->event;
        std::memcpy(host, copy, sizeof(HostToolMessage));
        host->event = hostEvent;
        if (hostEvent && copy->event && !isDiameter(selector))
            *hostEvent = *copy->event;
    }
}

} // namespace vkc::aip
