// The host's undo steps: what a plug-in changes in the current document while it handles one host message is one
// step, a tool's gesture from mouse down to mouse up is one, a message that changes nothing adds none, and the user's
// Undo takes the document's last step back, its art and the values in its dictionaries.
#include "Host.h"
#include "HostArtModel.h"
#include "HostContainerSuites.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostLayerSuites.h"
#include "HostMenuSuite.h"
#include "HostNotifierSuite.h"
#include "HostPluginSuites.h"
#include "HostToolSuite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hostsim::Host;

// What the in-process plug-in does with each message it receives.
std::function<void(const std::string& caller, const std::string& selector)> gHandle;

HostErr handlingMain(const char* caller, const char* selector, void*) {
    if (gHandle)
        gHandle(caller, selector);
    return kHostNoErr;
}

const std::vector<HostPathSegment> kLine = {{{0, 0}, {0, 0}, {0, 0}, 1}, {{10, 0}, {10, 0}, {10, 0}, 1}};
const std::vector<HostPathSegment> kMoved = {{{0, 5}, {0, 5}, {0, 5}, 1}, {{10, 5}, {10, 5}, {10, 5}, 1}};

// Public: the cases' lambdas take the fixture by reference.
class HostUndoSteps : public ::testing::Test {
public:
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
        ASSERT_EQ(hostsim::chooseTool(host, tool), kHostNoErr);
    }
    void TearDown() override { gHandle = nullptr; }

    std::vector<HostPathSegment> segments() const { return hostsim::artInfo(host, path).segments; }
    bool moved() const { return segments().front().p.v == 5; }
    void undoChanges() const {
        static_cast<const HostAIUndoSuite*>(host.suiteTable("AI Undo Suite", 6))->undoChanges();
    }
    // An entry of the art's dictionary, as a plug-in records what it did.
    const HostAIDictionarySuite* dictionaries() const {
        return static_cast<const HostAIDictionarySuite*>(host.suiteTable("AI Dictionary Suite", 7));
    }
    HostDictionaryRef dictionary() const {
        HostDictionaryRef found = nullptr;
        static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16))->getDictionary(path, &found);
        return found;
    }
    void record(const char* key) {
        HostDictionaryRef held = dictionary();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(dictionaries()->setIntegerEntry(held, dictionaries()->key(key), 1), kHostNoErr);
        dictionaries()->release(held);
    }
    bool recorded(const char* key) const {
        HostDictionaryRef held = dictionary();
        const bool known = held && dictionaries()->isKnown(held, dictionaries()->key(key));
        if (held)
            dictionaries()->release(held);
        return known;
    }
    HostErr choose() { return hostsim::chooseMenuItem(host, item); }
    HostErr gesture() { return hostsim::playGesture(host, {0, 0}, {20, 0}, 2, false); }

    Host host;
    HostPluginRef plugin = nullptr;
    HostDocumentRef document = nullptr;
    HostArtHandle layerArt = nullptr;
    HostArtHandle path = nullptr;
    HostMenuItemHandle item = nullptr;
    HostToolHandle tool = nullptr;
};

TEST_F(HostUndoSteps, EachCommandThatChangesTheDocumentIsOneStep) {
    struct Case {
        const char* name;
        std::function<void(HostUndoSteps&, const std::string& caller, const std::string& selector)> handle;
        std::function<void(HostUndoSteps&)> play;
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
             const auto* notifiers = static_cast<const HostAINotifierSuite*>(t.host.suiteTable("AI Notifier Suite", 3));
             HostNotifierHandle notifier = nullptr;
             notifiers->addNotifier(t.plugin, "Undoer", "AI Art Selection Changed Notifier", &notifier);
             hostsim::broadcast(t.host, "AI Art Selection Changed Notifier");
         },
         1},
        {"a message that makes the host send another inside it",
         [](HostUndoSteps& t, const std::string& caller, const std::string& selector) {
             if (caller != "AI Menu" || selector != "AI Go")
                 return;
             hostsim::setPathSegments(t.host, t.path, kMoved, false);
             hostsim::updateMenus(t.host, t.plugin);
             t.record("squared");
         },
         [](HostUndoSteps& t) { t.choose(); }, 1},
        {"a gesture that changes at every drag",
         [](HostUndoSteps& t, const std::string& caller, const std::string& selector) {
             if (caller == "AI Tool" && (selector == "AI Mouse Drag" || selector == "AI Mouse Up"))
                 hostsim::setPathSegments(t.host, t.path, kMoved, false);
         },
         [](HostUndoSteps& t) { t.gesture(); }, 1},
        {"a gesture left without its mouse up, then another",
         [](HostUndoSteps& t, const std::string& caller, const std::string& selector) {
             if (caller == "AI Tool" && selector == "AI Mouse Drag")
                 hostsim::setPathSegments(t.host, t.path, t.moved() ? kLine : kMoved, false);
         },
         [](HostUndoSteps& t) {
             hostsim::ToolPlay at;
             hostsim::playTool(t.host, t.tool, "AI Mouse Down", at);
             hostsim::playTool(t.host, t.tool, "AI Mouse Drag", at);
             hostsim::playGesture(t.host, {0, 0}, {20, 0}, 1, false);
         },
         2},
        {"two commands", moveOnMenu,
         [](HostUndoSteps& t) {
             t.choose();
             hostsim::setPathSegments(t.host, t.path, kLine, false);
             t.choose();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hostsim::setPathSegments(host, path, kLine, false));
        ASSERT_EQ(host.undoStepCount(document), 0u);
        gHandle = [&](const std::string& caller, const std::string& selector) { c.handle(*this, caller, selector); };
        c.play(*this);
        gHandle = nullptr;
        EXPECT_EQ(host.undoStepCount(document), c.steps);
        for (size_t i = 0; i < c.steps; ++i)
            EXPECT_TRUE(host.undoLastStep());
        EXPECT_FALSE(host.undoLastStep()) << "one step too many";
        EXPECT_FALSE(moved());
        EXPECT_FALSE(recorded("squared"));
    }
}

// Undo takes back the last step only, and each step brings back the document as that step found it.
TEST_F(HostUndoSteps, UndoGoesBackOneStepAtATime) {
    const char* keys[] = {"first", "second"};
    int round = 0;
    gHandle = [&](const std::string& caller, const std::string& selector) {
        if (caller == "AI Menu" && selector == "AI Go")
            record(keys[round++]);
    };
    choose();
    choose();
    EXPECT_TRUE(recorded("first") && recorded("second"));
    ASSERT_EQ(host.undoStepCount(document), 2u);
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
        undoChanges();
        EXPECT_FALSE(moved()) << "drag " << drags;
        ++drags;
        hostsim::setPathSegments(host, path, kMoved, false);
        hostsim::updateMenus(host, plugin);
    };
    EXPECT_EQ(gesture(), kHostNoErr);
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
    ASSERT_EQ(host.undoStepCount(document), 1u);
    host.closeDocument(document);
    EXPECT_EQ(host.undoStepCount(document), 0u);
    EXPECT_FALSE(host.undoLastStep());
}

} // namespace
