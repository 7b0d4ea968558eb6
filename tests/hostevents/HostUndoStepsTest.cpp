// The host's undo steps: what a plug-in changes in the current document while it handles one host message is one
// step, a tool's gesture from mouse down to mouse up is one, a message that changes nothing adds none, and the user's
// Undo takes the document's last step back, its art and the values in its dictionaries.
#include "Host.h"
#include "HostAnnotatorSuites.h"
#include "HostAppSuites.h"
#include "HostArtModel.h"
#include "HostArtSuites.h"
#include "HostArtTags.h"
#include "HostArtboardSuites.h"
#include "HostContainerSuites.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostLayerSuites.h"
#include "HostMenuSuite.h"
#include "HostNotifierSuite.h"
#include "HostPluginSuites.h"
#include "HostSvg.h"
#include "HostTagSuite.h"
#include "HostText.h"
#include "HostTextSuites.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using hostsim::Host;

// What the in-process plug-in does with each message it receives.
std::function<void(const std::string& caller, const std::string& selector)> gHandle;

// The plug-in's entry point passes each message on to the case's handler, and a message that
// arrives while no handler is set does nothing. It answers kHostNoErr whatever the handler did, so
// a case reports trouble through gtest, not through this return value.
HostErr handlingMain(const char* caller, const char* selector, void*) {
    // Calling an empty std::function throws, and messages can arrive while a fixture is being
    // built or checked with no handler in place.
    if (gHandle)
        gHandle(caller, selector);
    return kHostNoErr;
}

// Two anchors at height 0. kMoved holds the same two at height 5, so writing two segments from
// index 0 replaces the whole path, and the first anchor's height alone tells the two shapes apart.
const std::vector<HostPathSegment> kLine = {{{0, 0}, {0, 0}, {0, 0}, 1}, {{10, 0}, {10, 0}, {10, 0}, 1}};
const std::vector<HostPathSegment> kMoved = {{{0, 5}, {0, 5}, {0, 5}, 1}, {{10, 5}, {10, 5}, {10, 5}, 1}};

// Public: the cases' lambdas take the fixture by reference.
class HostUndoSteps : public ::testing::Test {
public:
    // gtest builds a new fixture, and so a new host, for every test, but gHandle lives outside the
    // fixture and has to be reset by hand. The order below matters: the document gives the layer,
    // the layer's art holds the path, and the plug-in must be there before it can own the menu
    // item and the tool.
    void SetUp() override {
        gHandle = nullptr;
        plugin = host.addInProcessPlugin("Undoer", &handlingMain);
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
        path = hostsim::addPath(host, layerArt, kLine, false);
        ASSERT_NE(path, nullptr);
        const auto* menus = static_cast<const HostAIMenuSuite*>(host.suiteTable("AI Menu Suite", 10));
        HostMenuItemData data{"Tool Palettes", nullptr};
        ASSERT_EQ(menus->addMenuItem(plugin, "Tool Palettes Undoer", &data, 1, &item), kHostNoErr);
        const auto* tools =
            static_cast<const HostAIToolSuite*>(host.suiteTable(kHostToolSuiteName, kHostToolSuiteVersion));
        ASSERT_EQ(tools->addTool(plugin, "Undoer", 0, &tool), kHostNoErr);
        // playGesture takes no tool handle, unlike playTool, so the tool has to be chosen before a
        // case plays a gesture.
        ASSERT_EQ(hostsim::chooseTool(host, tool), kHostNoErr);
    }
    // Handlers capture the fixture by reference, so one left in place would point at a destroyed
    // fixture when the next test starts.
    void TearDown() override { gHandle = nullptr; }

    std::vector<HostPathSegment> segments() const { return hostsim::artInfo(host, path).segments; }
    // Only the first anchor is looked at, and the path must have at least one. The exact
    // comparison is sound because 5 has an exact float value and is stored as given, not computed.
    bool moved() const { return segments().front().p.v == 5; }
    // This is the plug-in's own way back, called while it handles a message. The user's Undo is
    // host.undoLastStep(), which the tests call after the message has ended.
    void undoChanges() const {
        static_cast<const HostAIUndoSuite*>(host.suiteTable("AI Undo Suite", 6))->undoChanges();
    }
    // An entry of the art's dictionary, as a plug-in records what it did.
    const HostAIDictionarySuite* dictionaries() const {
        return static_cast<const HostAIDictionarySuite*>(host.suiteTable("AI Dictionary Suite", 7));
    }
    // The caller must release what it gets. The result stays null when the call yields no
    // dictionary, so callers test it before use.
    HostDictionaryRef dictionary() const {
        HostDictionaryRef found = nullptr;
        static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16))->getDictionary(path, &found);
        return found;
    }
    void record(const char* key) {
        // A fatal assertion here leaves record() alone, not the handler that called it; the
        // failure is still reported, but the rest of the handler runs on.
        HostDictionaryRef held = dictionary();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(dictionaries()->setIntegerEntry(held, dictionaries()->key(key), 1), kHostNoErr);
        dictionaries()->release(held);
    }
    // Having no dictionary counts as not recorded, so this can be asked after an Undo whatever
    // became of the dictionary. The lookup is finished before the release, since the entry cannot
    // be asked for afterwards.
    bool recorded(const char* key) const {
        HostDictionaryRef held = dictionary();
        const bool known = held && dictionaries()->isKnown(held, dictionaries()->key(key));
        if (held)
            dictionaries()->release(held);
        return known;
    }
    // The cast checks nothing: the type named by the caller must be the one that belongs to this
    // suite name and version, or calls go through the wrong table.
    template <class Suite> const Suite* suite(const char* name, int32_t version) const {
        return static_cast<const Suite*>(host.suiteTable(name, version));
    }
    const HostAIArtSuite* arts() const { return suite<HostAIArtSuite>("AI Art Suite", 16); }
    const HostAILayerSuite* layerSuite() const { return suite<HostAILayerSuite>("AI Layer Suite", 12); }
    const HostAIPathSuite* paths() const { return suite<HostAIPathSuite>("AI Path Suite", 10); }
    // What a plug-in looks at without changing anything: the document, the selection, each selected path's
    // segments, the layers.
    void readEverything() const {
        HostDocumentRef current = nullptr;
        EXPECT_EQ(suite<HostAIDocumentSuite>("AI Document Suite", 19)->getDocument(&current), kHostNoErr);
        // Path art whose selected bit is set: the same flag is given as the bit to look at and as
        // the value it must have.
        const HostMatchingSpec selected{kHostPathArt, kHostArtSelected, kHostArtSelected};
        HostArtHandle* found = nullptr;
        int32_t count = 0;
        ASSERT_EQ(
            suite<HostAIMatchingArtSuite>("AI Matching Art Suite", 6)->getMatchingArt(&selected, 1, &found, &count),
            kHostNoErr);
        // With nothing selected the loop below would read no path and a "reading copies nothing"
        // case would pass without testing it. Callers therefore select a path first.
        EXPECT_GT(count, 0) << "nothing selected to read";
        for (int32_t i = 0; i < count; ++i) {
            int16_t type = 0, segments = 0;
            HostArtHandle parent = nullptr;
            EXPECT_EQ(arts()->getArtType(found[i], &type), kHostNoErr);
            EXPECT_EQ(arts()->getArtParent(found[i], &parent), kHostNoErr);
            EXPECT_EQ(paths()->getPathSegmentCount(found[i], &segments), kHostNoErr);
            // The buffer is sized from the count just read, so the call below fills exactly that
            // many segments.
            std::vector<HostPathSegment> read(static_cast<size_t>(segments));
            EXPECT_EQ(paths()->getPathSegments(found[i], 0, segments, read.data()), kHostNoErr);
        }
        // The list of matches belongs to the caller and goes back through the memory suite, not
        // through delete or free.
        suite<HostAIMdMemorySuite>("AI MdMemory Suite", 2)->disposeHandle(found);
        int32_t layers = 0;
        HostLayerHandle layer = nullptr;
        HostBool visible = 0;
        EXPECT_EQ(layerSuite()->countLayers(&layers), kHostNoErr);
        EXPECT_EQ(layerSuite()->getCurrentLayer(&layer), kHostNoErr);
        EXPECT_EQ(layerSuite()->getLayerVisible(layer, &visible), kHostNoErr);
    }
    // The change goes through the suite table, as a plug-in would make it, while other cases use
    // the hostsim::setPathSegments helper. The count of 2 must match kMoved.
    void movePath() const { EXPECT_EQ(paths()->setPathSegments(path, 0, 2, kMoved.data()), kHostNoErr); }
    // A timer that fires at every tick for `ticks` ticks, then stops.
    void runTimer(int ticks) {
        // Each call adds a timer of its own. It is switched off at the end so that it does not
        // fire again if a later case advances the host's clock.
        const auto* timers = suite<HostAITimerSuite>("AI Timer Suite", 4);
        HostTimerHandle timer = nullptr;
        ASSERT_EQ(timers->addTimer(plugin, "Undoer", 1, &timer), kHostNoErr);
        host.advance(uint64_t(ticks));
        timers->setTimerActive(timer, 0);
    }
    HostErr choose() { return hostsim::chooseMenuItem(host, item); }
    std::string saved() const { return hostsim::writeSvg(host, document); }
    // The 2 is the number of drags between mouse down and mouse up; the test of the undo entry in
    // a gesture counts them.
    HostErr gesture() { return hostsim::playGesture(host, {0, 0}, {20, 0}, 2, false); }

    Host host;
    HostPluginRef plugin = nullptr;
    HostDocumentRef document = nullptr;
    HostArtHandle layerArt = nullptr;
    HostArtHandle path = nullptr;
    HostMenuItemHandle item = nullptr;
    HostToolHandle tool = nullptr;
    // The document as saved before the case under way changed it.
    std::string savedBefore;
};

TEST_F(HostUndoSteps, EachCommandThatChangesTheDocumentIsOneStep) {
    struct Case {
        const char* name;
        std::function<void(HostUndoSteps&, const std::string& caller, const std::string& selector)> handle;
        std::function<void(HostUndoSteps&)> play;
        // Used twice: as the number of steps expected after the play, and as the number of times
        // Undo must succeed before it runs out.
        size_t steps;
    };
    auto moveOnMenu = [](HostUndoSteps& t, const std::string& caller, const std::string&) {
        if (caller == "AI Menu")
            hostsim::setPathSegments(t.host, t.path, kMoved, false);
    };
    const Case cases[] = {
        {"a command that changes nothing", [](HostUndoSteps&, const std::string&, const std::string&) {},
         [](HostUndoSteps& t) { t.choose(); }, 0},
        {"a command that changes a path", moveOnMenu, [](HostUndoSteps& t) { t.choose(); }, 1},
        {"a command that records a value on the art",
         [](HostUndoSteps& t, const std::string& caller, const std::string&) {
             if (caller == "AI Menu")
                 t.record("squared");
         },
         [](HostUndoSteps& t) { t.choose(); }, 1},
        {"a command that changes and takes its change back",
         [](HostUndoSteps& t, const std::string& caller, const std::string&) {
             // The change and its undoing both happen inside one message, so the document ends as
             // the message found it and no step is expected.
             if (caller != "AI Menu")
                 return;
             hostsim::setPathSegments(t.host, t.path, kMoved, false);
             t.undoChanges();
         },
         [](HostUndoSteps& t) { t.choose(); }, 0},
        {"a notification the plug-in answers with a change",
         [](HostUndoSteps& t, const std::string& caller, const std::string&) {
             if (caller == "AI Notifier")
                 hostsim::setPathSegments(t.host, t.path, kMoved, false);
         },
         [](HostUndoSteps& t) {
             // The notifier stays registered for the cases that follow; their handlers act on
             // other callers, so it does not disturb them. If it could not be added, the case
             // would show 0 steps instead of 1.
             const auto* notifiers = static_cast<const HostAINotifierSuite*>(t.host.suiteTable("AI Notifier Suite", 3));
             HostNotifierHandle notifier = nullptr;
             notifiers->addNotifier(t.plugin, "Undoer", "AI Art Selection Changed Notifier", &notifier);
             hostsim::broadcast(t.host, "AI Art Selection Changed Notifier");
         },
         1},
        {"a message that makes the host send another inside it",
         [](HostUndoSteps& t, const std::string& caller, const std::string& selector) {
             // The selector has to be tested as well as the caller: the menu update sent from
             // inside this handler also comes from "AI Menu", and without the test the handler
             // would answer it by sending another, without end.
             if (caller != "AI Menu" || selector != "AI Go")
                 return;
             hostsim::setPathSegments(t.host, t.path, kMoved, false);
             // The nested message falls between two changes, one to the path and one to the
             // dictionary. If its end closed the outer message's step, the two would be counted
             // apart and give 2 instead of 1.
             hostsim::updateMenus(t.host, t.plugin);
             t.record("squared");
         },
         [](HostUndoSteps& t) { t.choose(); }, 1},
        {"a gesture that changes at every drag",
         [](HostUndoSteps& t, const std::string& caller, const std::string& selector) {
             // Two drags and the mouse up set the path three times, and the whole gesture still
             // has to count as one step.
             if (caller == "AI Tool" && (selector == "AI Mouse Drag" || selector == "AI Mouse Up"))
                 hostsim::setPathSegments(t.host, t.path, kMoved, false);
         },
         [](HostUndoSteps& t) { t.gesture(); }, 1},
        {"a gesture left without its mouse up, then another",
         [](HostUndoSteps& t, const std::string& caller, const std::string& selector) {
             // Switching between the two shapes makes every drag a real change. The lone drag
             // takes the path from kLine to kMoved and the next gesture's single drag takes it
             // back; writing kMoved both times would leave the second gesture with nothing to
             // record.
             if (caller == "AI Tool" && selector == "AI Mouse Drag")
                 hostsim::setPathSegments(t.host, t.path, t.moved() ? kLine : kMoved, false);
         },
         [](HostUndoSteps& t) {
             // A mouse down and one drag with no mouse up. The next gesture's mouse down has to
             // close this one's step, so the two gestures give 2 steps, not 1.
             hostsim::ToolPlay at;
             hostsim::playTool(t.host, t.tool, "AI Mouse Down", at);
             hostsim::playTool(t.host, t.tool, "AI Mouse Drag", at);
             hostsim::playGesture(t.host, {0, 0}, {20, 0}, 1, false);
         },
         2},
        {"two commands", moveOnMenu,
         [](HostUndoSteps& t) {
             t.choose();
             // Put back from outside any message, so that the second command has something to
             // change. The expected count is 2, not 3: this write makes no step of its own.
             hostsim::setPathSegments(t.host, t.path, kLine, false);
             t.choose();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same line and an empty list of steps. The reset is made
        // outside a message, and the check after it confirms that it adds no step and that the
        // case before was undone completely.
        ASSERT_TRUE(hostsim::setPathSegments(host, path, kLine, false));
        ASSERT_EQ(host.undoStepCount(document), 0u);
        gHandle = [&](const std::string& caller, const std::string& selector) { c.handle(*this, caller, selector); };
        c.play(*this);
        // The handler refers to the loop's current case, and it must not act on anything sent
        // while the checks and Undo run.
        gHandle = nullptr;
        EXPECT_EQ(host.undoStepCount(document), c.steps);
        for (size_t i = 0; i < c.steps; ++i)
            EXPECT_TRUE(host.undoLastStep());
        // With the expected steps taken back there must be nothing left to undo; a hidden extra
        // step would show here even if the count had been right.
        EXPECT_FALSE(host.undoLastStep()) << "one step too many";
        EXPECT_FALSE(moved());
        EXPECT_FALSE(recorded("squared"));
    }
}

// A message whose plug-in leaves the document alone, only reads it, or only goes back to where its gesture began,
// copies nothing of the document, whatever its size; one that changes it copies it once and makes its step.
TEST_F(HostUndoSteps, OnlyMessagesThatMayChangeTheDocumentCopyIt) {
    for (int i = 0; i < 200; ++i)
        hostsim::addPath(host, layerArt, kLine, false);
    // readEverything() fails on an empty selection, so the path is selected before any case runs,
    // outside a message.
    ASSERT_TRUE(hostsim::setArtWord(host, path, kHostArtSelected));
    const auto* annotators = suite<HostAIAnnotatorSuite>("AI Annotator Suite", 5);
    HostAnnotatorHandle annotator = nullptr;
    ASSERT_EQ(annotators->addAnnotator(plugin, "Undoer", &annotator), kHostNoErr);
    const auto* notifiers = suite<HostAINotifierSuite>("AI Notifier Suite", 3);
    HostNotifierHandle notifier = nullptr;
    ASSERT_EQ(notifiers->addNotifier(plugin, "Undoer", "AI Art Selection Changed Notifier", &notifier), kHostNoErr);
    auto notify = [](HostUndoSteps& t) { hostsim::broadcast(t.host, "AI Art Selection Changed Notifier"); };
    auto timer = [](HostUndoSteps& t) { t.runTimer(30); };

    struct Case {
        const char* name;
        const char* caller; // of the messages the plug-in acts on
        std::function<void(HostUndoSteps&, const std::string& selector)> handle;
        std::function<void(HostUndoSteps&)> play;
        // How many undo journals the host begins during the play. It is kept apart from the steps
        // because a journal begun for nothing would cost a copy without showing in the step count.
        size_t copies;
        size_t steps;
    };
    const Case cases[] = {
        {"a timer that invalidates its annotator", "AI Timer",
         [&](HostUndoSteps& t, const std::string&) {
             HostDocumentRef current = nullptr;
             t.suite<HostAIDocumentSuite>("AI Document Suite", 19)->getDocument(&current);
             // Asking for a redraw touches the view, not the document, so the timer may do it at
             // tick after tick with no copy and no step.
             const HostIntRect rect{0, 0, 10, 10};
             EXPECT_EQ(annotators->invalAnnotationRect(hostsim::currentView(t.host), &rect), kHostNoErr);
         },
         timer, 0, 0},
        {"a notifier that reads the selection, its paths and the layers", "AI Notifier",
         [](HostUndoSteps& t, const std::string&) { t.readEverything(); }, notify, 0, 0},
        {"a menu update", "AI Menu",
         [](HostUndoSteps& t, const std::string& selector) {
             if (selector != "AI Update")
                 return;
             const auto* menus = t.suite<HostAIMenuSuite>("AI Menu Suite", 10);
             // Enabling and checking a menu item changes the menu, which is no part of the
             // document.
             EXPECT_EQ(menus->enableItem(t.item), kHostNoErr);
             EXPECT_EQ(menus->checkItem(t.item, 1), kHostNoErr);
         },
         [](HostUndoSteps& t) { hostsim::updateMenus(t.host, t.plugin); }, 0, 0},
        {"an annotator's draw", "AI Annotation",
         [](HostUndoSteps& t, const std::string& selector) {
             if (selector != "AI Draw")
                 return;
             t.readEverything();
             const auto* drawer = t.suite<HostAIAnnotatorDrawerSuite>("AI Annotator Drawer Suite", 4);
             const HostIntPoint from{0, 0}, to{10, 10};
             EXPECT_EQ(drawer->drawLine(hostsim::currentDrawer(t.host), &from, &to), kHostNoErr);
         },
         [&](HostUndoSteps& t) { hostsim::playAnnotationDraw(t.host, annotator); }, 0, 0},
        {"a gesture whose drags go back to its mouse down and change nothing", "AI Tool",
         [](HostUndoSteps& t, const std::string&) {
             // Runs for every message of the gesture, mouse down and mouse up included. Going back
             // when nothing has changed must not itself begin a journal.
             t.readEverything();
             t.undoChanges();
         },
         [](HostUndoSteps& t) { t.gesture(); }, 0, 0},
        {"a timer that moves a path", "AI Timer",
         [](HostUndoSteps& t, const std::string&) {
             // The timer runs for 30 ticks, but only a firing that finds the path unmoved writes
             // to it. The first one does, the later ones leave it alone, and so 1 copy and 1 step
             // are expected for the whole run.
             if (!t.moved())
                 t.movePath();
         },
         timer, 1, 1},
        {"a notifier that records a value on the art", "AI Notifier",
         [](HostUndoSteps& t, const std::string&) {
             // The reads come before the write in the same message; the copy is due only once the
             // dictionary is about to change, and it is still made once.
             t.readEverything();
             t.record("squared");
         },
         notify, 1, 1},
        {"a command that adds a layer", "AI Menu",
         [](HostUndoSteps& t, const std::string& selector) {
             HostLayerHandle added = nullptr;
             // Only the command itself adds the layer. Reacting to other menu messages would add
             // more layers and spoil the count.
             if (selector == "AI Go") {
                 EXPECT_EQ(t.layerSuite()->insertLayer(nullptr, kHostPlaceAboveAll, &added), kHostNoErr);
             }
         },
         [](HostUndoSteps& t) { t.choose(); }, 1, 1},
        {"a gesture that moves the path at every drag", "AI Tool",
         [](HostUndoSteps& t, const std::string& selector) {
             if (selector != "AI Mouse Drag")
                 return;
             // Each drag goes back to the mouse down and moves the path anew. The journal begun at
             // the first change must serve the whole gesture: 2 drags, 1 copy, 1 step.
             t.undoChanges();
             t.movePath();
         },
         [](HostUndoSteps& t) { t.gesture(); }, 1, 1},
    };
    const size_t layers = hostsim::layers(host, document).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's counter runs on from case to case, so a case is judged by the difference.
        const size_t copiesBefore = host.undoJournalsBegun();
        int handled = 0;
        gHandle = [&](const std::string& caller, const std::string& selector) {
            if (caller != c.caller)
                return;
            // Counts the messages that reached the case. Without it, a case expecting 0 copies
            // would pass when its message was never sent.
            ++handled;
            c.handle(*this, selector);
        };
        c.play(*this);
        gHandle = nullptr;
        EXPECT_GT(handled, 0) << "the plug-in never acted";
        EXPECT_EQ(host.undoJournalsBegun() - copiesBefore, c.copies);
        EXPECT_EQ(host.undoStepCount(document), c.steps);
        // Takes back whatever the case made, so that the next one starts with no steps, the path
        // unmoved and the same number of layers.
        while (host.undoLastStep()) {
        }
        EXPECT_FALSE(moved());
        EXPECT_FALSE(recorded("squared"));
        EXPECT_EQ(hostsim::layers(host, document).size(), layers);
    }
}

// A command's change through any suite that changes a document is one step, copied once, and Undo takes it back.
TEST_F(HostUndoSteps, EachSuiteThatChangesTheDocumentMakesOneStep) {
    const HostArrayRef array = hostsim::newArray(host, document);
    ASSERT_NE(array, nullptr);
    const HostLayerHandle layer = hostsim::currentLayer(host);
    const HostArtHandle frame = hostsim::addTextFrame(host, layerArt, {0, 0, 100, 40}, u"Keep me");
    ASSERT_NE(frame, nullptr);
    constexpr int kSize = 1; // font size
    ASSERT_TRUE(hostsim::defineCharStyle(host, document, u"Loud", {{kSize, 33.0f}}));
    // Only the end of the text, from character 5, the "m" of "me", gets a size of its own.
    // Character 0 keeps none, which the attribute case needs for its first check, and the case
    // that deletes the frame looks for this 20 at character 5 after Undo.
    ASSERT_TRUE(hostsim::setLocalCharAttribute(host, frame, 5, 7, kSize, 20.0f));
    // A second top-level layer holding a path, below the first; a sublayer; a group to isolate; two artboards; a
    // frame in the named style "Loud".
    const HostLayerHandle doomed = hostsim::addLayer(host, document);
    const HostArtHandle doomedPath = hostsim::addPath(host, hostsim::layerGroupArt(host, doomed), kLine, true);
    ASSERT_NE(doomedPath, nullptr);
    // Taken once the doomed layer exists. Cases compare the whole list, so a layer that came back
    // in another place or under another handle would count as a change.
    const std::vector<HostLayerHandle> topLayers = hostsim::layers(host, document);
    const HostLayerHandle sublayer = hostsim::addSublayer(host, layer);
    const HostArtHandle group = hostsim::addGroup(host, layerArt);
    ASSERT_GE(hostsim::addArtboard(host, {0, 100, 100, 0}, u"One"), 0);
    ASSERT_GE(hostsim::addArtboard(host, {200, 100, 300, 0}, u"Two"), 0);
    const HostArtHandle styled = hostsim::addTextFrame(host, layerArt, {0, 50, 100, 90}, u"Styled");
    ASSERT_TRUE(hostsim::setNamedCharStyle(host, styled, 0, 6, u"Loud"));
    constexpr int kJustification = 0;
    ASSERT_TRUE(hostsim::defineParaStyle(host, document, u"Calm", {{kJustification, 0}}));
    ASSERT_TRUE(hostsim::setNamedParaStyle(host, styled, 0, u"Calm"));
    const auto* artboards = suite<HostAIArtboardSuite>("AI Artboard Suite", 2);
    const auto* isolation = suite<HostAIIsolationModeSuite>("AI Isolation Mode", 3);
    // Counted after all the art above is in place; the copying and deleting cases both measure
    // against it, so art added to this layer must come before this line.
    const size_t children = hostsim::artInfo(host, layerArt).children.size();
    // Written by one case's change and read by its check: still null when the check first runs,
    // and naming a copy that has been undone when it runs last.
    HostArtHandle duplicate = nullptr;
    // The change runs inside one menu command. The check runs three times: before the command and
    // after Undo it must be false, and after the command true.
    struct Case {
        const char* name;
        std::function<HostErr(HostUndoSteps&)> change;
        std::function<bool(HostUndoSteps&)> changed;
    };
    const Case cases[] = {
        {"art: a copy",
         [](HostUndoSteps& t) {
             HostArtHandle copy = nullptr;
             return t.arts()->duplicateArt(t.path, kHostPlaceAboveAll, nullptr, &copy);
         },
         [&](HostUndoSteps& t) { return hostsim::artInfo(t.host, t.layerArt).children.size() != children; }},
        // The copy's dictionary, a copy of its source's, goes with the step.
        {"art: a copy holding a copy of its dictionary",
         [&](HostUndoSteps& t) {
             // Two changes in one message, the entry on the source and then the copy, must come
             // out as one step. The copy has to hold exactly the one entry.
             t.record("copied");
             return t.arts()->duplicateArt(t.path, kHostPlaceAboveAll, nullptr, &duplicate);
         },
         [&](HostUndoSteps& t) {
             const auto held = hostsim::dictionaryContents(t.host, hostsim::artDictionary(t.host, duplicate));
             return held && held->size() == 1 && held->front().first == "copied";
         }},
        {"art: its attributes",
         [](HostUndoSteps& t) { return t.arts()->setArtUserAttr(t.path, kHostArtHidden, kHostArtHidden); },
         [](HostUndoSteps& t) { return (hostsim::artInfo(t.host, t.path).word & kHostArtHidden) != 0; }},
        {"a path's segments", [](HostUndoSteps& t) { return t.paths()->setPathSegments(t.path, 0, 2, kMoved.data()); },
         [](HostUndoSteps& t) { return t.moved(); }},
        {"a layer's title",
         [&](HostUndoSteps& t) { return t.layerSuite()->setLayerTitle(layer, t.host.newString(u"Renamed")); },
         [&](HostUndoSteps& t) { return hostsim::layerInfo(t.host, layer).title == u"Renamed"; }},
        {"a new layer",
         [](HostUndoSteps& t) {
             HostLayerHandle added = nullptr;
             return t.layerSuite()->insertLayer(nullptr, kHostPlaceAboveAll, &added);
         },
         [&](HostUndoSteps& t) { return hostsim::layers(t.host, t.document) != topLayers; }},
        {"a value in the art's dictionary",
         [](HostUndoSteps& t) {
             t.record("squared");
             // record() reports its own failures, so there is no error to hand on.
             return kHostNoErr;
         },
         [](HostUndoSteps& t) { return t.recorded("squared"); }},
        {"an element of an array of the document",
         [&](HostUndoSteps& t) { return t.suite<HostAIArraySuite>("AI Array Suite", 5)->setIntegerEntry(array, 0, 7); },
         [&](HostUndoSteps& t) { return hostsim::arrayContents(t.host, array)->size() == 1; }},
        {"a tag on the art",
         [](HostUndoSteps& t) {
             return t.suite<HostAITagSuite>("AI Tag Suite", 3)->setTag(t.path, "kind", "string", "square");
         },
         [](HostUndoSteps& t) { return hostsim::artTag(t.host, t.path, "kind").has_value(); }},
        {"art: deleted", [](HostUndoSteps& t) { return t.arts()->disposeArt(t.path); },
         [&](HostUndoSteps& t) { return hostsim::artInfo(t.host, t.layerArt).children.size() != children; }},
        {"text: a story's characters",
         [&](HostUndoSteps& t) {
             return hostsim::setFrameText(t.host, frame, u"Keep Me") ? kHostNoErr : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) { return hostsim::frameText(t.host, frame) != u"Keep me"; }},
        {"text: a character's attribute",
         [&](HostUndoSteps& t) {
             // Covers "Keep", characters 0 to 3, and leaves the size already set at character 5
             // alone.
             return hostsim::setLocalCharAttribute(t.host, frame, 0, 4, kSize, 20.0f) ? kHostNoErr
                                                                                      : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) { return hostsim::localCharAttribute(t.host, frame, 0, kSize).has_value(); }},
        {"text: a paragraph's attribute",
         [&](HostUndoSteps& t) {
             return hostsim::setLocalParaAttribute(t.host, frame, 0, 0, int32_t(2)) ? kHostNoErr : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) { return hostsim::localParaAttribute(t.host, frame, 0, 0).has_value(); }},
        {"text: a named style applied",
         [&](HostUndoSteps& t) {
             return hostsim::setNamedCharStyle(t.host, frame, 0, 4, u"Loud") ? kHostNoErr : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) { return hostsim::namedCharStyleAt(t.host, frame, 0) == u"Loud"; }},
        {"text: a named style defined",
         [&](HostUndoSteps& t) {
             return hostsim::defineParaStyle(t.host, t.document, u"Quiet", {}) ? kHostNoErr : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) {
             return std::ranges::count(hostsim::paraStyleNames(t.host, t.document), std::u16string(u"Quiet")) > 0;
         }},
        {"text: a frame deleted with its story", [&](HostUndoSteps& t) { return t.arts()->disposeArt(frame); },
         [&](HostUndoSteps& t) {
             // Either part missing counts as a change. After Undo the check must be false, so the
             // frame needs both its text and the local size 20 at character 5 back.
             return hostsim::frameText(t.host, frame) != u"Keep me" ||
                    hostsim::localCharAttribute(t.host, frame, 5, kSize) != hostsim::TextAttrValue(20.0f);
         }},
        {"a top-level layer deleted with its art",
         [&](HostUndoSteps& t) { return t.layerSuite()->deleteLayer(doomed); },
         [&](HostUndoSteps& t) {
             // Looks at the layer list and at the art apart, since a layer could come back without
             // the path it held.
             return hostsim::layers(t.host, t.document) != topLayers || !hostsim::isLiveArt(t.host, doomedPath);
         }},
        {"a sublayer changed to a group",
         [&](HostUndoSteps& t) {
             HostArtHandle made = nullptr;
             return t.layerSuite()->changeLayerToGroup(sublayer, &made);
         },
         [&](HostUndoSteps& t) { return hostsim::layerInfo(t.host, sublayer).document == nullptr; }},
        {"a group isolated", [&](HostUndoSteps&) { return isolation->setArtIsolated(group, 1); },
         [&](HostUndoSteps& t) { return hostsim::isolatedArt(t.host, t.document) != nullptr; }},
        {"an artboard deleted",
         [&](HostUndoSteps&) {
             HostArtboardListRef list = nullptr;
             if (HostErr e = artboards->getArtboardList(&list))
                 return e;
             // The error is kept before the list is released, so the list is given back whether or
             // not the deletion worked.
             HostErr e = artboards->deleteArtboard(list, 0);
             artboards->releaseArtboardList(list);
             return e;
         },
         [&](HostUndoSteps& t) { return hostsim::artboards(t.host).size() != 2; }},
        {"text: a named style redefined",
         [&](HostUndoSteps& t) {
             return hostsim::defineCharStyle(t.host, t.document, u"Loud", {{kSize, 18.0f}}) ? kHostNoErr
                                                                                            : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) { return t.saved() != t.savedBefore; }},
        {"text: a paragraph style redefined",
         [&](HostUndoSteps& t) {
             return hostsim::defineParaStyle(t.host, t.document, u"Calm", {{kJustification, 2}}) ? kHostNoErr
                                                                                                 : kHostBadParameterErr;
         },
         // The styled paragraph's justification, as a plug-in inspects it (SVG does not keep paragraph styles).
         [&](HostUndoSteps& t) {
             // Goes from the story to its text range, to a paragraph inspector, to the list of
             // justifications, and reads the first. Each object got on the way is released, the
             // last one first.
             const auto* stories = t.suite<HostATEStorySuite>("ATE Story Suite", 1);
             const auto* ranges = t.suite<HostATETextRangeSuite>("ATE TextRange Suite", 1);
             const auto* inspectors = t.suite<HostATEParaInspectorSuite>("ATE ParaInspector Suite", 101);
             const auto* values =
                 t.suite<HostATEArrayParagraphJustificationSuite>("ATE ArrayParagraphJustification Suite", 1);
             ATE::_TextRange* range = nullptr;
             ATE::_ParaInspector* inspector = nullptr;
             ATE::_ArrayParagraphJustification* justifications = nullptr;
             // Starts at a value that is neither the 0 the style was defined with nor the 2 it is
             // changed to, so an unread result is not mistaken for either.
             int32_t first = -1;
             EXPECT_EQ(stories->getTextRange(hostsim::textStoryOf(t.host, styled).story, &range), kHostNoErr);
             EXPECT_EQ(ranges->getParaInspector(range, &inspector), kHostNoErr);
             EXPECT_EQ(inspectors->getJustification(inspector, &justifications), kHostNoErr);
             EXPECT_EQ(values->getItem(justifications, 0, &first), kHostNoErr);
             values->release(justifications);
             inspectors->release(inspector);
             ranges->release(range);
             return first == 2;
         }},
        {"a UID made and named",
         [&](HostUndoSteps& t) {
             HostUIDRef uid = nullptr;
             const auto* utils = t.suite<HostAIUIDUtilsSuite>("AI UID Utils Suite", 8);
             if (HostErr e = utils->getArtUID(t.path, 1, &uid))
                 return e;
             // The result is kept so that the UID can be released before returning, whether or not
             // the naming worked.
             const bool named = hostsim::setUIDName(t.host, uid, u"Mine");
             t.suite<HostAIUIDSuite>("AI UID Suite", 7)->release(uid);
             return named ? kHostNoErr : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) {
             const HostUIDRef uid = hostsim::artUID(t.host, t.path);
             return uid && hostsim::uidName(t.host, uid) == u"Mine";
         }},
        {"text: a frame threaded to the story",
         [&](HostUndoSteps& t) {
             return hostsim::threadTextFrame(t.host, frame, {0, 0, 50, 20}) ? kHostNoErr : kHostBadParameterErr;
         },
         [&](HostUndoSteps& t) { return hostsim::textStoryOf(t.host, frame).frames.size() != 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case and before the first check, because a check may compare against
        // it.
        savedBefore = saved();
        // A check that is already true would prove nothing afterwards. It also shows that the case
        // before was fully taken back.
        ASSERT_FALSE(c.changed(*this));
        const size_t copiesBefore = host.undoJournalsBegun();
        gHandle = [&](const std::string& caller, const std::string& selector) {
            // One command can bring more than one menu message; the change is made for this
            // selector alone, so that it happens once.
            if (caller == "AI Menu" && selector == "AI Go") {
                EXPECT_EQ(c.change(*this), kHostNoErr);
            }
        };
        choose();
        gHandle = nullptr;
        EXPECT_TRUE(c.changed(*this));
        EXPECT_EQ(host.undoJournalsBegun() - copiesBefore, 1u);
        EXPECT_EQ(host.undoStepCount(document), 1u);
        EXPECT_TRUE(host.undoLastStep());
        EXPECT_FALSE(c.changed(*this));
        // The check sees only what its case is about. Comparing the whole saved document also
        // catches anything else the change or the Undo left different.
        EXPECT_EQ(saved(), savedBefore);
        EXPECT_FALSE(host.undoLastStep()) << "one step too many";
    }
}

// A step keeps the objects it changed, not the document: changing one path of many and reading all of them keeps
// that path, and Undo puts it back.
TEST_F(HostUndoSteps, AStepKeepsWhatItChangedNotTheDocument) {
    std::vector<HostArtHandle> many;
    for (int i = 0; i < 500; ++i)
        many.push_back(hostsim::addPath(host, layerArt, kLine, false));
    // Taken after the 500 paths are added, so that whatever building the document may have kept is
    // left out of the difference.
    const size_t keptBefore = host.undoValuesKept(document);
    gHandle = [&](const std::string& caller, const std::string& selector) {
        if (caller == "AI Menu" && selector == "AI Go") {
            // The path is moved first and everything is read afterwards, while the step is already
            // under way. This is where reading could wrongly make the step keep what it only
            // looked at.
            movePath();
            readEverything();
        }
    };
    ASSERT_TRUE(hostsim::setArtWord(host, path, kHostArtSelected));
    // All 501 paths are selected, so readEverything() goes through every one of them.
    for (HostArtHandle other : many)
        ASSERT_TRUE(hostsim::setArtWord(host, other, kHostArtSelected));
    choose();
    gHandle = nullptr;
    ASSERT_TRUE(moved());
    EXPECT_EQ(host.undoStepCount(document), 1u);
    // One value for the one path moved, against 501 paths read.
    EXPECT_EQ(host.undoValuesKept(document) - keptBefore, 1u);
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_FALSE(moved());
    // The 500 added here and the one from SetUp: Undo puts the path back in place and adds or
    // drops none.
    EXPECT_EQ(hostsim::artInfo(host, layerArt).children.size(), many.size() + 1);
}

// A step copies each object it changes once, however often it changes it: a path moved anchor by anchor, tagged and
// recorded, then renamed through an entry that may change anything.
TEST_F(HostUndoSteps, AStepCopiesEachObjectOnce) {
    std::vector<HostPathSegment> many(64, kLine.front());
    ASSERT_TRUE(hostsim::setPathSegments(host, path, many, false));
    const HostLayerHandle layer = hostsim::currentLayer(host);
    const size_t copiedBefore = host.undoValuesCopied();
    gHandle = [&](const std::string& caller, const std::string& selector) {
        if (caller != "AI Menu" || selector != "AI Go")
            return;
        const auto* tags = suite<HostAITagSuite>("AI Tag Suite", 3);
        // 3 rounds over 64 anchors make 192 writes of a segment and 192 of a tag, all on the same
        // path.
        for (int round = 0; round < 3; ++round)
            for (int16_t i = 0; i < 64; ++i) {
                HostPathSegment segment{};
                EXPECT_EQ(paths()->getPathSegments(path, i, 1, &segment), kHostNoErr);
                // The anchor and both its handles move together. Heights run from 1 to 3, so even
                // the first round differs from the line's 0 and every write is a real change.
                segment.p.v = segment.in.v = segment.out.v = float(round + 1);
                EXPECT_EQ(paths()->setPathSegments(path, i, 1, &segment), kHostNoErr);
                EXPECT_EQ(tags->setTag(path, "round", "string", std::to_string(round).c_str()), kHostNoErr);
            }
        // Hidden here and shown again below, with the layer's title changed in between. The second
        // write to the attributes comes after another object has been copied and still must not
        // copy the path again.
        EXPECT_EQ(arts()->setArtUserAttr(path, kHostArtHidden, kHostArtHidden), kHostNoErr);
        EXPECT_EQ(layerSuite()->setLayerTitle(layer, host.newString(u"Squared")), kHostNoErr);
        EXPECT_EQ(arts()->setArtUserAttr(path, kHostArtHidden, 0), kHostNoErr);
    };
    const std::string before = saved();
    choose();
    gHandle = nullptr;
    // The path's geometry and tags, then the rest of it once; the layer.
    EXPECT_EQ(host.undoValuesCopied() - copiedBefore, 3u);
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_EQ(saved(), before);
}

// Undo takes back the last step only, and each step brings back the document as that step found it.
TEST_F(HostUndoSteps, UndoGoesBackOneStepAtATime) {
    const char* keys[] = {"first", "second"};
    int round = 0;
    gHandle = [&](const std::string& caller, const std::string& selector) {
        // Each command takes the next key, so the first records "first" and the second "second".
        // There are two keys, so no third command may be chosen while this handler is set.
        if (caller == "AI Menu" && selector == "AI Go")
            record(keys[round++]);
    };
    choose();
    choose();
    EXPECT_TRUE(recorded("first") && recorded("second"));
    ASSERT_EQ(host.undoStepCount(document), 2u);
    // The first Undo must remove "second" and leave "first": bringing back the document as it was
    // before both commands would lose the two at once.
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_TRUE(recorded("first"));
    EXPECT_FALSE(recorded("second"));
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_FALSE(recorded("first"));
}

// The undo entry a tool calls at every drag step still goes back to where the gesture began, whatever the messages
// in between; the gesture then ends as one step.
TEST_F(HostUndoSteps, TheUndoEntryInAGestureGoesBackToItsMouseDown) {
    int drags = 0;
    gHandle = [&](const std::string& caller, const std::string& selector) {
        if (caller != "AI Tool" || selector != "AI Mouse Drag")
            return;
        // At the first drag there is nothing to take back. At the second the path stands at kMoved
        // from the drag before and must return to kLine, which the check below confirms.
        undoChanges();
        EXPECT_FALSE(moved()) << "drag " << drags;
        ++drags;
        hostsim::setPathSegments(host, path, kMoved, false);
        // Sends another message in the middle of the gesture. If its end moved the point the undo
        // entry goes back to, the second drag would find the path still moved.
        hostsim::updateMenus(host, plugin);
    };
    EXPECT_EQ(gesture(), kHostNoErr);
    // The handler's checks run only when a drag arrives; this makes sure that both did.
    EXPECT_EQ(drags, 2);
    EXPECT_TRUE(moved());
    EXPECT_EQ(host.undoStepCount(document), 1u);
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_FALSE(moved());
}

// A closed document's steps go with it: nothing of it comes back.
TEST_F(HostUndoSteps, AClosedDocumentLeavesNoStepBehind) {
    gHandle = [&](const std::string& caller, const std::string&) {
        if (caller == "AI Menu")
            hostsim::setPathSegments(host, path, kMoved, false);
    };
    choose();
    // Shows that there is a step to lose; otherwise the checks after closing would pass for a
    // document that had none.
    ASSERT_EQ(host.undoStepCount(document), 1u);
    host.closeDocument(document);
    // The handle of the closed document is used here only to ask for its count, which must be 0,
    // and the user's Undo must find nothing to take back.
    EXPECT_EQ(host.undoStepCount(document), 0u);
    EXPECT_FALSE(host.undoLastStep());
}

} // namespace
