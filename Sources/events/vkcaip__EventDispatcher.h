// The host layer's half of message dispatch: a private copy of each host record as the current message, and routing
// to host timers, notifiers and the (caller, selector) handlers. Also the registry of those host-layer objects by
// host handle.
#pragma once

#include "HostMessageRecords.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipMessage.h"
#include "vkcaipNotifyData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace vkc::utils {
class Callback;
}

namespace vkc::aip {

class Annotator;
class Notifier;
class Timer;

class __EventDispatcher {
public:
    enum : int32_t { kTaken = 0, kNotTaken = 1 };

    __EventDispatcher();
    __EventDispatcher(const __EventDispatcher&) = delete;
    __EventDispatcher& operator=(const __EventDispatcher&) = delete;
    // Deletes every handler, notifier and timer still registered, except public timers, which their handles own.
    ~__EventDispatcher();

    // 0 when something took the message, 1 when nothing did. A handler may dispatch again: the nested message
    // replaces the current one only until it returns. Exceptions of handlers pass through, state restored.
    int32_t dispatch(const std::string& caller, const std::string& selector, void* record);

    // Owns the callback. A different handler of the same pair is deleted.
    void registerHandler(const std::string& caller, const std::string& selector, utils::Callback* callback);
    // Hands the pair's handler to the caller; null when none.
    utils::Callback* unregisterHandler(const std::string& caller, const std::string& selector);

    // Owns the notifier; one of the same name is deleted first, unless of a protected type. One without a host
    // handle (the host refused it) is deleted at once. Null is ignored.
    void addNotifier(Notifier* notifier);
    // The application started and shutdown types are never removed; taking out the host layer's own document or
    // layer notifier registers a fresh one of that name at once.
    Notifier* removeNotifierByName(const std::string& name);
    Notifier* removeNotifierByType(const std::string& hostType);
    // No protection and no replacement: for owners that delete their notifier right after.
    Notifier* removeNotifierByHandle(HostNotifierHandle handle);
    // Sets every registered notifier inactive at the host, with a callback or without: the host never removes a
    // notifier, so one left active would go on being sent to a plug-in that has shut down.
    void deactivateNotifiers();

    // The framework's timers: one per name, the displaced one deleted. Public timers: by handle only, never
    // deleted here.
    void addTimer(Timer* timer);
    void addPublicTimer(Timer* timer);
    Timer* removeTimerByName(const std::string& name);
    Timer* removeTimerByHandle(HostTimerHandle handle);

    // Public annotators, by host handle only: they belong to their handles and are never deleted here.
    void addAnnotator(Annotator* annotator);
    Annotator* removeAnnotatorByName(const std::string& name);
    Annotator* removeAnnotatorByHandle(HostAnnotatorHandle handle);
    // The drawer of the "AI Draw" being handled; null outside one.
    HostAnnotatorDrawerHandle currentDrawer() const { return currentDrawer_; }

    const Message& currentMessage() const { return current_; }
    // The host record the current message was copied from.
    void* currentHostRecord() const { return currentHost_; }
    const NotifyData& lastNotification() const { return lastNotification_; }
    const HostToolMessage* lastToolMessage() const { return &lastTool_; }
    // How many dispatches are running now.
    int depth() const { return depth_; }

    // Record copies. The copy belongs to the dispatcher; release frees the current message's copy.
    void* copyMessageData(const std::string& caller, const std::string& selector, const void* record);
    void releaseMessageData();
    void writeBackMessageData(const std::string& caller, const std::string& selector, void* record);

    // The host layer's own document-changed and current-layer notifier names.
    static std::string internalDocumentNotifierName();
    static std::string internalLayerNotifierName();

private:
    int32_t route(const std::string& caller, const std::string& selector, void* record);
    // Repaint the annotations when the current view or the tool's point has moved since the last message.
    void checkView();
    void checkTool(const HostToolMessage& record);
    int32_t dispatchTimer(void* record);
    int32_t dispatchAnnotation(void* record);
    int32_t dispatchNotification(void* record);
    void updateLastTool(const std::string& selector, const HostToolMessage& record);
    Notifier* takeNotifier(std::map<HostNotifierHandle, Notifier*>::iterator it);

    std::map<std::pair<std::string, std::string>, utils::Callback*> handlers_;
    std::map<HostNotifierHandle, Notifier*> notifiers_;
    std::map<HostTimerHandle, Timer*> timers_;
    std::set<HostTimerHandle> publicTimers_;
    std::map<HostAnnotatorHandle, Annotator*> annotators_;
    HostAnnotatorDrawerHandle currentDrawer_ = nullptr;
    Message current_;
    void* currentHost_ = nullptr;
    NotifyData lastNotification_;
    HostToolMessage lastTool_{};
    std::unique_ptr<HostEventRecord> lastToolEvent_;
    std::set<std::string> documentIndependent_;
    // Per subscription, so one subscription's repeats never hide another's first notification: the document current
    // when it last heard "AI Document Changed Notifier" (null: none, or never heard).
    std::map<HostNotifierHandle, void*> lastDocument_;
    std::map<HostNotifierHandle, void*> lastLayer_;
    ArtboardRect lastViewBounds_;
    HostToolHandle lastToolHandle_ = nullptr;
    ArtboardPoint lastToolPoint_;
    int depth_ = 0;
};

} // namespace vkc::aip
