// The stress table: every message a stress session may play to a plug-in, one row each. A row names the message (its
// caller, and its selector or notification type; "host" for what the host does on its own, with the messages that
// brings), weighs how often it is drawn, and plays it on a target picked among the plug-in's live objects. When the
// host learns a new message, notification, menu, timer, tool or window, it gets a row here and every stress run
// plays it.
#include <cstring>

#include "HostArtModel.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostDocumentWindows.h"
#include "HostMessageRecords.h"
#include "HostState.h"
#include "HostStressSession.h"

namespace hostsim {

namespace {

template <class T> const T& pickOne(const std::vector<T>& list, uint32_t pick) {
    return list[pick % list.size()];
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void lifecycle(StressSession& s, const char* selector, uint32_t) {
    s.play(stressMessage("SP Interface", selector), [&] { return s.send("SP Interface", selector); });
}

// A re-entrant host may send a lifecycle message while a lifecycle step runs, from inside one of its suite calls (the
// pick says which): a plug-in must refuse it, as the step under way still uses what the second one makes or frees.
void lifecycleInside(StressSession& s, const char* outer, const char* inner, uint32_t pick) {
    int call = 1 + int(pick % 16);
    s.play(stressMessage("SP Interface", outer) + " with " + stressMessage("SP Interface", inner) +
               " inside its suite call " + std::to_string(call),
           [&] { return s.sendWithInside("SP Interface", outer, call, inner); });
}

void startupInStartup(StressSession& s, const char*, uint32_t pick) {
    lifecycleInside(s, "Startup", "Startup", pick);
}

void shutdownInStartup(StressSession& s, const char*, uint32_t pick) {
    lifecycleInside(s, "Startup", "Shutdown", pick);
}

void startupInShutdown(StressSession& s, const char*, uint32_t pick) {
    lifecycleInside(s, "Shutdown", "Startup", pick);
}

void shutdownInShutdown(StressSession& s, const char*, uint32_t pick) {
    lifecycleInside(s, "Shutdown", "Shutdown", pick);
}

// A host never unloads a plug-in that holds a lock, and one it could unload may have left something behind: the
// session goes on with the refusal noted, or ends up with nothing loaded.
void tryUnload(StressSession& s, const char*, uint32_t) {
    if (s.unloaded())
        return s.skip("unload: nothing loaded");
    s.play("unload", [&] {
        std::string error;
        if (s.host().unload(s.plugin(), &error))
            s.setUnloaded();
        else
            s.note("refused: " + error);
        return kHostNoErr;
    });
}

void notification(StressSession& s, const char* type, uint32_t) {
    s.play(stressMessage("AI Notifier", "AI Notify") + " " + quoted(type), [&] {
        s.broadcast(type);
        return kHostNoErr;
    });
}

void subscribedNotification(StressSession& s, const char*, uint32_t pick) {
    auto subscriptions = s.subscriptions();
    if (subscriptions.empty())
        return s.skip(stressMessage("AI Notifier", "AI Notify") + ": no subscription of the plug-in");
    notification(s, pickOne(subscriptions, pick).type.c_str(), pick);
}

void chooseMenu(StressSession& s, const char*, uint32_t pick) {
    auto items = s.menuItems();
    if (items.empty())
        return s.skip(stressMessage("AI Menu", "AI Go") + ": no enabled menu item of the plug-in");
    const MenuItemInfo& item = pickOne(items, pick);
    s.play(stressMessage("AI Menu", "AI Go") + " to item " + quoted(item.name),
           [&] { return chooseMenuItem(s.host(), item.handle); });
}

void updateMenus(StressSession& s, const char*, uint32_t) {
    s.play(stressMessage("AI Menu", "AI Update") + " to every item of the plug-in", [&] {
        hostsim::updateMenus(s.host(), s.plugin());
        return kHostNoErr;
    });
}

// The clock moves to the timer's due tick, so it fires as the host fires it (with whatever else falls due on the way).
void fireTimer(StressSession& s, const char*, uint32_t pick) {
    auto timers = s.timers();
    if (timers.empty())
        return s.skip(stressMessage("AI Timer", "AI Go") + ": no active timer of the plug-in");
    const HostTimerInfo& timer = pickOne(timers, pick);
    uint64_t now = s.host().clockTicks();
    uint64_t ticks = timer.due > now ? timer.due - now : 1;
    s.play(stressMessage("AI Timer", "AI Go") + " to timer " + quoted(timer.name) + " (the clock moves " +
               std::to_string(ticks) + " ticks)",
           [&] {
               s.host().advance(ticks);
               return kHostNoErr;
           });
}

void advanceClock(StressSession& s, const char*, uint32_t pick) {
    // Up to two seconds: window timers of a second and the host's timers of a few ticks both come due.
    uint64_t ticks = 1 + pick % 120;
    s.play("the clock moves " + std::to_string(ticks) + " ticks", [&] {
        s.host().advance(ticks);
        return kHostNoErr;
    });
}

void toolMessage(StressSession& s, const char* selector, uint32_t pick) {
    auto tools = s.tools();
    if (tools.empty())
        return s.skip(stressMessage("AI Tool", selector) + ": no tool of the plug-in");
    const ToolInfo& tool = pickOne(tools, pick);
    ToolPlay play;
    play.cursor = HostRealPoint{float(pick % 800), float(pick / 800 % 600)};
    s.play(stressMessage("AI Tool", selector) + " to tool " + quoted(tool.name) + " at " +
               std::to_string(int(play.cursor.h)) + "," + std::to_string(int(play.cursor.v)),
           [&] { return playTool(s.host(), tool.handle, selector, play); });
}

// The host draws annotations only into a view of an open document.
void annotation(StressSession& s, const char* selector, uint32_t pick) {
    auto annotators = s.annotators();
    if (annotators.empty())
        return s.skip(stressMessage("AI Annotation", selector) + ": no active annotator of the plug-in");
    if (!currentView(s.host()))
        return s.skip(stressMessage("AI Annotation", selector) + ": no document open");
    const AnnotatorInfo& annotator = pickOne(annotators, pick);
    s.play(stressMessage("AI Annotation", selector) + " to annotator " + quoted(annotator.name), [&] {
        if (std::strcmp(selector, "AI Draw") == 0)
            return playAnnotationDraw(s.host(), annotator.handle, nullptr, {kDefaultViewBounds});
        return playAnnotationInvalidate(s.host(), annotator.handle, false);
    });
}

// A document as plug-ins meet them: art, one of it selected, whose dictionaries hold every kind a plug-in keeps there,
// arrays and dictionaries inside one another among them, so that a reference a plug-in keeps of them shows at the end.
void openStressDocument(Host& host) {
    HostDocumentRef document = host.openDocument();
    HostArtHandle layer = layerGroupArt(host, currentLayer(host));
    const HostArtHandle paths[] = {addPathData(host, layer, "M0 0 L100 0 L100 50 Z"),
                                   addPathData(host, layer, "M10 10 L60 80")};
    setArtWord(host, paths[0], kHostArtSelected);
    for (HostArtHandle path : paths) {
        HostDictionaryRef own = artDictionary(host, path);
        HostArrayRef list = newArray(host, document);
        HostDictionaryRef record = newDictionary(host, document);
        putRawElement(host, list, 0, integerValue(1));
        putRawElement(host, list, 1, realValue(2.5f));
        putRawElement(host, list, 2, unicodeValue(u"three"));
        putRawEntry(host, record, "flag", booleanValue(1));
        putRawEntry(host, record, "list", arrayValue(list));
        putRawElement(host, list, 3, dictionaryValue(newDictionary(host, document)));
        putRawEntry(host, own, "count", integerValue(2));
        putRawEntry(host, own, "name", unicodeValue(u"stress"));
        putRawEntry(host, own, "list", arrayValue(list));
        putRawEntry(host, own, "record", dictionaryValue(record));
    }
}

void openDocument(StressSession& s, const char*, uint32_t) {
    s.play("a document opens (" + quoted("AI Document Opened Notifier") + ", " +
               quoted("AI Document Changed Notifier") + ")",
           [&] {
               openStressDocument(s.host());
               s.broadcast("AI Document Opened Notifier");
               s.broadcast("AI Document Changed Notifier");
               return kHostNoErr;
           });
}

void switchDocument(StressSession& s, const char*, uint32_t pick) {
    auto documents = s.documents();
    if (documents.size() < 2)
        return s.skip("switching documents: fewer than two open");
    size_t index = pick % documents.size();
    s.play("document " + std::to_string(index + 1) + " of " + std::to_string(documents.size()) + " becomes current (" +
               quoted("AI Document Changed Notifier") + ")",
           [&] {
               s.host().setCurrentDocument(documents[index]);
               s.broadcast("AI Document Changed Notifier");
               return kHostNoErr;
           });
}

void closeDocument(StressSession& s, const char*, uint32_t pick) {
    auto documents = s.documents();
    if (documents.empty())
        return s.skip("closing a document: none open");
    size_t index = pick % documents.size();
    s.play("document " + std::to_string(index + 1) + " of " + std::to_string(documents.size()) + " closes (" +
               quoted("AI Document About To Close Notifier") + ", " + quoted("AI Document Closed Notifier") + ", " +
               quoted("AI Document Changed Notifier") + ")",
           [&] {
               s.broadcast("AI Document About To Close Notifier");
               s.host().closeDocument(documents[index]);
               s.broadcast("AI Document Closed Notifier");
               s.broadcast("AI Document Changed Notifier");
               return kHostNoErr;
           });
}

const StressMove kMoves[] = {
    // The lifecycle, drawn rarely: most of a session should run between a Startup and a Shutdown, but a second
    // Startup, a Shutdown before Startup or inside a Startup, and an unload in the middle are what break plug-ins.
    {"SP Interface", "Startup", 1, lifecycle},
    {"SP Interface", "Shutdown", 1, lifecycle},
    {"host", "unload", 1, tryUnload},
    {"SP Interface", "Startup with a Startup inside", 1, startupInStartup},
    {"SP Interface", "Startup with a Shutdown inside", 1, shutdownInStartup},
    {"SP Interface", "Shutdown with a Startup inside", 1, startupInShutdown},
    {"SP Interface", "Shutdown with a Shutdown inside", 1, shutdownInShutdown},
    {"AI Notifier", "AI Application Started Notifier", 1, notification},
    {"AI Notifier", "AI Application Shutdown Notifier", 1, notification},

    {"AI Notifier", "a notification the plug-in subscribed to", 6, subscribedNotification},

    {"AI Menu", "AI Go", 3, chooseMenu},
    {"AI Menu", "AI Update", 2, updateMenus},

    {"AI Timer", "AI Go", 2, fireTimer},
    {"host", "the clock moves", 2, advanceClock},

    {"AI Tool", "AI Select", 1, toolMessage},
    {"AI Tool", "AI Reselect", 1, toolMessage},
    {"AI Tool", "AI Deselect", 1, toolMessage},
    {"AI Tool", "AI Edit Options", 1, toolMessage},
    {"AI Tool", "AI Track Cursor", 1, toolMessage},
    {"AI Tool", "AI Mouse Down", 1, toolMessage},
    {"AI Tool", "AI Mouse Drag", 1, toolMessage},
    {"AI Tool", "AI Mouse Up", 1, toolMessage},

    {"AI Annotation", "AI Draw", 2, annotation},
    {"AI Annotation", "AI Invalidate", 1, annotation},

    {"host", "a document opens", 3, openDocument},
    {"host", "another document becomes current", 2, switchDocument},
    {"host", "a document closes", 2, closeDocument},
};

} // namespace

std::span<const StressMove> stressMoves() {
    return kMoves;
}

int stressMoveIndex(const char* caller, const char* what) {
    for (size_t i = 0; i < std::size(kMoves); ++i)
        if (std::strcmp(kMoves[i].caller, caller) == 0 && std::strcmp(kMoves[i].what, what) == 0)
            return int(i);
    return -1;
}

} // namespace hostsim
