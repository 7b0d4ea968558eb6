#include "vkccore__IntDispatcherData.h"

#include "vkcaipArtboard.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipNotifier.h"
#include "vkcaipTimer.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreCallback.h"
#include "vkccoreMessage.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifyMessage.h"
#include "vkccoreToolMessage.h"
#include "vkccore__PluginGlobals.h"

#include <exception>

namespace vkc::core {

__IntDispatcherData::__NotifierMonolith::~__NotifierMonolith() {
    delete hostNotifier;
    hostNotifier = nullptr;
    copies = nullptr;
}

void __IntDispatcherData::__NotifierMonolith::fire() {
    __PluginGlobals* globals = __pluginGlobals();
    if (!aip::__PluginAccess::instance() || !globals || !globals->dispatcherData || !copies)
        return;
    __IntDispatcherData& data = *globals->dispatcherData;
    // Callbacks may make the host send more: the vector and the queue are read again at every step. One subscriber
    // that fails keeps none of the others from hearing; the first failure goes on once all have.
    std::exception_ptr failure;
    for (size_t i = 0; i < copies->size(); ++i) {
        Notifier* copy = (*copies)[i];
        if (!copy || !copy->isActive() || !copy->callback() || i >= globals->notificationQueue.size())
            continue;
        Message* remembered = data.fanOutMessage;
        data.fanOutMessage = globals->notificationQueue[i];
        struct Restore {
            Message*& slot;
            Message* value;
            ~Restore() { slot = value; }
        } restore{data.fanOutMessage, remembered};
        try {
            copy->callback()->execute();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

// The closest double below 1e-4: moves of exactly a tenth of a thousandth count as changes.
constexpr double kArtboardTolerance = 9.999999999999999e-05;

__IntDispatcherData::__ArtboardStats statsOf(const aip::Artboard& artboard) {
    return __IntDispatcherData::__ArtboardStats(artboard.index(), artboard.bounds(), artboard.rulerOrigin(),
                                                artboard.name());
}

bool changed(const __IntDispatcherData::__ArtboardStats& seen, const __IntDispatcherData::__ArtboardStats& now) {
    return !now.bounds.equalsWithin(seen.bounds, kArtboardTolerance) ||
           !now.rulerOrigin.equalsWithin(seen.rulerOrigin, kArtboardTolerance) || now.name != seen.name;
}

} // namespace

__IntDispatcherData::__ArtboardStats::__ArtboardStats() = default;

__IntDispatcherData::__ArtboardStats::__ArtboardStats(int32_t index_, const aip::ArtboardRect& bounds_,
                                                      const aip::ArtboardPoint& rulerOrigin_, const std::string& name_)
    : index(index_), bounds(bounds_), rulerOrigin(rulerOrigin_), name(name_) {}

__IntDispatcherData::__ArtboardStats::~__ArtboardStats() = default;

__IntDispatcherData::__IntDispatcherData() = default;

__IntDispatcherData::~__IntDispatcherData() {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    aip::__EventDispatcher* events = plugin ? plugin->existingEventDispatcher() : nullptr;
    // The host-side dispatcher owns the timer while it is registered; taken back by handle, it is ours to delete.
    // Without a host-side dispatcher it went with it.
    if (artboardTimer && events) {
        if (aip::Timer* timer = events->removeTimerByHandle(artboardTimer->hostHandle())) {
            timer->deactivate();
            delete timer;
        }
    }
    artboardTimer = nullptr;
    artboardTypes.clear();
    artboardStats.clear();
    watchedDocument = nullptr;
    for (auto& [type, monolith] : monoliths) {
        // By handle: by type it could take another layer's notifier of that host type instead.
        if (events && monolith->hostNotifier)
            events->removeNotifierByHandle(monolith->hostNotifier->hostHandle());
        monolith.reset();
    }
    monoliths.clear();
    for (auto& [type, copies] : notifierCopies)
        for (Notifier*& copy : *copies) {
            delete copy;
            copy = nullptr;
        }
    notifierCopies.clear();
    fanOutMessage = nullptr;
    if (__PluginGlobals* globals = __pluginGlobals(); globals && globals->dispatcherData == this)
        globals->dispatcherData = nullptr;
}

void __IntDispatcherData::watchArtboards() {
    __PluginGlobals* globals = __pluginGlobals();
    if (!aip::__PluginAccess::instance() || !globals || !artboardTimer || !artboardTimer->isActive())
        return;
    if (globals->artboardWatchCount < 2) {
        ++globals->artboardWatchCount;
        return;
    }
    globals->artboardWatchCount = 0;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!app)
        return;
    aip::CurrentDocument* document = app->currentDocument();
    if (!document) {
        watchedDocument = nullptr;
        currentArtboardIndex = -1;
        artboardStats.clear();
        return;
    }

    if (document->document() != watchedDocument) {
        watchedDocument = document->document();
        if (const aip::Artboard* current = document->currentArtboard())
            currentArtboardIndex = current->index();
        artboardStats.clear();
        const int32_t count = document->artboardCount();
        for (int32_t i = 0; i < count; ++i)
            if (std::unique_ptr<aip::Artboard> artboard{document->artboardAt(i)})
                artboardStats.insert_or_assign(artboard->index(), statsOf(*artboard));
        return;
    }

    // A callback of one check may change the document or switch to another (which replaces the record): each
    // check starts from the record again and stops when the watched document is no longer current.
    auto stillWatched = [&] {
        document = app->currentDocument();
        return document && document->document() == watchedDocument;
    };
    if (artboardTypes.count(184)) {
        bool added = false;
        const int32_t count = document->artboardCount();
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<aip::Artboard> artboard{document->artboardAt(i)};
            if (artboard && !artboardStats.count(artboard->index())) {
                artboardStats.insert_or_assign(artboard->index(), statsOf(*artboard));
                added = true;
            }
        }
        if (added)
            raiseArtboardNotification(184);
    }
    if (artboardTypes.count(185) && stillWatched()) {
        bool removed = false;
        const int32_t count = document->artboardCount();
        for (auto it = artboardStats.begin(); it != artboardStats.end();) {
            // Artboards are known by index only: the entry's artboard is there while its index is.
            if (it->first >= 0 && it->first < count) {
                ++it;
                continue;
            }
            it = artboardStats.erase(it);
            removed = true;
        }
        if (removed)
            raiseArtboardNotification(185);
    }
    if (artboardTypes.count(186) && stillWatched()) {
        bool anyChanged = false;
        const int32_t count = document->artboardCount();
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<aip::Artboard> artboard{document->artboardAt(i)};
            if (!artboard)
                continue;
            auto seen = artboardStats.find(artboard->index());
            if (seen == artboardStats.end())
                continue;
            __ArtboardStats now = statsOf(*artboard);
            if (changed(seen->second, now)) {
                seen->second = now;
                anyChanged = true;
            }
        }
        if (anyChanged)
            raiseArtboardNotification(186);
    }
    if (artboardTypes.count(187) && stillWatched()) {
        const aip::Artboard* current = document->currentArtboard();
        if (current && current->index() != currentArtboardIndex) {
            currentArtboardIndex = current->index();
            raiseArtboardNotification(187);
        }
    }
}

void __IntDispatcherData::raiseArtboardNotification(int32_t type) {
    auto found = notifierCopies.find(type);
    if (found == notifierCopies.end() || !found->second)
        return;
    const std::vector<Notifier*>& copies = *found->second;
    // A callback may add notifiers: the size is read again at every step.
    for (size_t i = 0; i < copies.size(); ++i) {
        Notifier* copy = copies[i];
        if (copy && copy->isActive() && copy->callback())
            copy->callback()->execute();
    }
}

Message* __IntDispatcherData::current() const {
    return fanOutMessage ? fanOutMessage : currentMessage.get();
}

} // namespace vkc::core
