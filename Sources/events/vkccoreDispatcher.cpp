/*
 * Routes host messages to the host layer's event dispatcher, first preparing what callbacks may
 * ask for meanwhile: a current message, the last tool message or a queue of notifications.
 * dispatch maps the type code to caller and selector, refuses re-entry, builds the message under a
 * Nesting guard and forwards the record; dispatchCustom starts from the raw strings and has no
 * re-entry check. addNotifier keeps one host notifier and one list of copies per type, and the
 * queue built for a notification follows that list's order.
 */
#include "vkccoreDispatcher.h"

#include "HostMessageRecords.h"
#include "vkcaipNotifier.h"
#include "vkcaipTimer.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreAnnotatorMessage.h"
#include "vkccoreCallback.h"
#include "vkccoreCustomMessage.h"
#include "vkccoreMenuMessage.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccoreNotifyMessage.h"
#include "vkccoreToolMessage.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__MessageFactory.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatStringUtils.h"
#include "vkcutils__Callback.h"

#include <memory>
#include <utility>
#include <vector>

namespace vkc::core {

namespace {

bool isToolCode(int32_t type) {
    return type >= 550 && type <= 670;
}

// What one dispatch sets up and must put back on every exit, exceptions included: the flag, its stack entry, the
// outer message and the outer notification queue. The outermost dispatch leaves its own message current.
class Nesting {
public:
    // Without guarded, the flag and the stack are left alone and type goes unused.
    Nesting(__PluginGlobals& globals, __IntDispatcherData& data, bool guarded, int32_t type)
        : globals_(globals), data_(data), guarded_(guarded), wasInProgress_(globals.dispatchInProgress) {
        if (guarded_) {
            globals_.dispatchInProgress = true;
            globals_.dispatchStack.emplace_back(type, 0);
        }
        // depth counts the dispatches under way: the outermost finds 0 and is not nested, one
        // started inside it finds 1 and is.
        nested_ = data_.depth++ > 0;
        outerFanOut_ = data_.fanOutMessage;
        data_.fanOutMessage = nullptr;
        // A nested dispatch parks the outer message for the destructor; the outermost drops the
        // one left by the dispatch before it.
        if (nested_)
            outerMessage_ = std::move(data_.currentMessage);
        else
            data_.currentMessage.reset();
        outerQueue_ = std::move(globals_.notificationQueue);
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        globals_.notificationQueue.clear();
    }
    ~Nesting() {
        // The queue owns its messages through raw pointers, so they are freed before the outer
        // queue replaces them. Empty slots are null, which delete accepts.
        for (NotifyMessage*& message : globals_.notificationQueue) {
            delete message;
            message = nullptr;
        }
        globals_.notificationQueue = std::move(outerQueue_);
        data_.fanOutMessage = outerFanOut_;
        if (nested_)
            data_.currentMessage = std::move(outerMessage_);
        --data_.depth;
        if (guarded_) {
            globals_.dispatchStack.pop_back();
            // The saved value goes back rather than false, since an outer guarded dispatch may
            // still be running.
            globals_.dispatchInProgress = wasInProgress_;
        }
    }
    // A copy would restore the state and pop the stack a second time.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    __PluginGlobals& globals_;
    __IntDispatcherData& data_;
    bool guarded_;
    bool wasInProgress_;
    bool nested_ = false;
    std::unique_ptr<Message> outerMessage_;
    Message* outerFanOut_ = nullptr;
    std::vector<NotifyMessage*> outerQueue_;
};

// A type already on the stack is refused, except that 290 is told apart by notifier type: while a
// 290 for type 80 runs, another for 80 is refused but one for a different type passes. The record
// is read for 290, so the caller must rule out null first.
bool refused(const __PluginGlobals& globals, int32_t type, const void* record) {
    if (!globals.dispatchInProgress)
        return false;
    NotifierType incoming = NotifierType(0);
    if (type == 290) {
        const char* name = static_cast<const HostNotifierMessage*>(record)->type;
        incoming = notifierTypeForName(name ? name : "");
    }
    for (const auto& [entryType, entryNotifier] : globals.dispatchStack)
        if (entryType == type && (type != 290 || entryNotifier == incoming))
            return true;
    return false;
}

} // namespace

Dispatcher::Dispatcher() : data_(new __IntDispatcherData()) {
    if (__PluginGlobals* globals = __pluginGlobals())
        globals->dispatcherData = data_;
}

Dispatcher::~Dispatcher() {
    // A later Dispatcher or addNotifier call may have put other data there, which must stay.
    if (__PluginGlobals* globals = __pluginGlobals(); globals && globals->dispatcherData == data_)
        globals->dispatcherData = nullptr;
    delete data_;
    data_ = nullptr;
}

int32_t Dispatcher::dispatch(MessageType type, void* record) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    __PluginGlobals* globals = __pluginGlobals();
    // With no plug-in objects to route through, the message counts as handled, not as an error.
    if (!data_ || !plugin || !globals)
        return kHandled;
    aip::__EventDispatcher* events = plugin->eventDispatcher();
    if (!events)
        return kHandled;
    if (!record)
        return kBadMessage;
    std::string caller, selector;
    if (!callerSelectorForMessageType(type, caller, selector))
        return kBadMessage;
    // Has to come before Nesting, which pushes this type onto the stack and would make the message
    // refuse itself.
    if (refused(*globals, type, record))
        return kRefused;

    // Lives until the function returns, so the callbacks run with this state in place and the
    // early return for 270 restores it too.
    Nesting nesting(*globals, *data_, true, type);
    if (type == 270 || type == 280) {
        const MenuItem item = wrapMenuItem(static_cast<const HostMenuMessage*>(record)->menuItem);
        data_->currentMessage = std::make_unique<MenuMessage>(item, type, record);
        // 270 runs the item's own callback and ends here; 280 goes on to the host layer's
        // dispatcher.
        if (type == 270) {
            MenuItem* chosen = static_cast<MenuMessage&>(*data_->currentMessage).menuItem();
            if (chosen && chosen->callback())
                chosen->callback()->execute();
            return kHandled;
        }
    } else if (type == 290) {
        const auto* notification = static_cast<const HostNotifierMessage*>(record);
        // Replaces the 0 that Nesting pushed, so refused can compare notifier types if another 290
        // arrives during this one.
        globals->dispatchStack.back().second = notifierTypeForName(notification->type ? notification->type : "");
        // Position i of the queue belongs to copy i, an empty slot keeping its place.
        for (const auto& [notifierType, monolith] : data_->monoliths) {
            // The host handle picks the monolith. No current message is set for a 290; its
            // messages are in the queue, which Nesting frees.
            if (!monolith->hostNotifier || monolith->hostNotifier->hostHandle() != notification->notifier)
                continue;
            for (Notifier* copy : *monolith->copies)
                globals->notificationQueue.push_back(copy ? new NotifyMessage(*copy, type, record) : nullptr);
            break;
        }
    } else if (isToolCode(type)) {
        const Tool tool = wrapTool(static_cast<const HostToolMessage*>(record)->tool);
        data_->currentMessage = std::make_unique<ToolMessage>(tool, type, record);
        // A separate object, because currentMessage is replaced by later dispatches of any kind,
        // while here only a tool message replaces this one.
        data_->lastToolMessage = std::make_unique<ToolMessage>(tool, type, record);
    } else if (type == 20 || type == 30) {
        // The annotator's callback reaches its drawer, view and areas through this message (currentAnnotationDraw).
        const Annotator annotator = wrapAnnotator(static_cast<const HostAnnotatorMessage*>(record)->annotator);
        data_->currentMessage = std::make_unique<AnnotatorMessage>(annotator, type, record);
    } else {
        // Timers would be looked up in a map nothing fills: they get no message.
        data_->currentMessage = __makeMessage(type, record);
    }
    // Only kNotTaken becomes kNoHandler; any other result of the handlers counts as handled.
    return events->dispatch(caller, selector, record) == aip::__EventDispatcher::kNotTaken ? kNoHandler : kHandled;
}

int32_t Dispatcher::dispatchCustom(const std::string& caller, const std::string& selector, void* record) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    __PluginGlobals* globals = __pluginGlobals();
    if (!data_ || !plugin || !globals)
        return kHandled;
    aip::__EventDispatcher* events = plugin->eventDispatcher();
    if (!events)
        return kHandled;
    // Unguarded, so a custom message sent from within another is not refused. A null record is
    // accepted and passed on.
    Nesting nesting(*globals, *data_, false, kCustomMessageType);
    data_->currentMessage = std::make_unique<CustomMessage>(caller, selector, kCustomMessageType, record);
    return events->dispatch(caller, selector, record) == aip::__EventDispatcher::kNotTaken ? kNoHandler : kHandled;
}

// The answer tells whether notifications can arrive, not whether the notifier was stored: a copy
// is kept even when the host refused the type.
bool Dispatcher::addNotifier(const Notifier& notifier) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    __PluginGlobals* globals = __pluginGlobals();
    if (!data_ || !plugin || !globals)
        return false;
    aip::__EventDispatcher* events = plugin->eventDispatcher();
    if (!events)
        return false;
    const int32_t type = notifier.type();
    std::unique_ptr<std::vector<Notifier*>>& copies = data_->notifierCopies[type];
    if (copies) {
        // An equal notifier already in the list is not added again.
        for (const Notifier* copy : *copies)
            if (copy && *copy == notifier)
                return subscribed(type);
    } else {
        copies = std::make_unique<std::vector<Notifier*>>();
        globals->dispatcherData = data_;
        auto monolith = std::make_unique<__IntDispatcherData::__NotifierMonolith>();
        // For type 80 the name is the plug-in's name followed by " Notifier 80". The callback
        // keeps the monolith's raw address, which stays the same when the unique_ptr moves into
        // the map below.
        monolith->hostNotifier = new aip::Notifier(plugin->name() + " Notifier " + plat::int64ToString(type),
                                                   __hostNotifierTypeName(NotifierType(type)),
                                                   new utils::__Callback<__IntDispatcherData::__NotifierMonolith>(
                                                       monolith.get(), &__IntDispatcherData::__NotifierMonolith::fire));
        monolith->hostNotifier->activate();
        // Borrowed from notifierCopies; the vector object sits on the heap, so later additions do
        // not change this address.
        monolith->copies = copies.get();
        // The host layer takes only a notifier the host gave a handle to; a refused one stays the monolith's alone,
        // and the plug-in lives on without its notifications.
        if (monolith->hostNotifier->hostHandle())
            events->addNotifier(monolith->hostNotifier);
        data_->monoliths[type] = std::move(monolith);
    }
    // Appending leaves the earlier copies at their positions, on which the notification queue
    // relies.
    copies->push_back(new Notifier(notifier));

    // The host sends nothing for artboard changes: one timer polls for them once the first artboard type is in use.
    if (type >= 184 && type <= 187) {
        if (!data_->artboardTimer) {
            data_->artboardTimer =
                new aip::Timer(plugin->name() + " __VKC_CORE_ARTBOARD_TIMER", 0.02,
                               new utils::__Callback<__IntDispatcherData>(data_, &__IntDispatcherData::watchArtboards));
            // Created idle; the activation below starts it.
            data_->artboardTimer->deactivate();
            events->addTimer(data_->artboardTimer);
        }
        // insert reports true only for a type not yet in the set, so subscribing again to the same
        // type does not activate the timer again.
        if (data_->artboardTypes.insert(type).second)
            data_->artboardTimer->activate();
    }
    return subscribed(type);
}

// Reads data_ unchecked, so callers test it first. A refused notifier is stored without a host
// handle, hence the handle test at the end.
bool Dispatcher::subscribed(int32_t type) const {
    // Artboard changes come from the polling timer, not from the host's notifications.
    if (type >= 184 && type <= 187)
        return data_->artboardTimer && data_->artboardTimer->hostHandle();
    auto monolith = data_->monoliths.find(type);
    return monolith != data_->monoliths.end() && monolith->second && monolith->second->hostNotifier &&
           monolith->second->hostNotifier->hostHandle();
}

} // namespace vkc::core
