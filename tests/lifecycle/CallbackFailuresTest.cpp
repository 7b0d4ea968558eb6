// A client's callback that throws while the plug-in handles a host message, for every kind of callback the framework
// runs for the host: the host is answered an error, the debugger output names the exception's type and text, and the
// plug-in takes the next message as if nothing had happened.
#include "LifecycleSupport.h"

#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "vkccoreAnnotator.h"
#include "vkccoreCallback.h"
#include "vkccoreDispatcher.h"
#include "vkccoreMenuItem.h"
#include "vkccoreNotifier.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace callbacktest {

// A client's own exception type, so that its name must come out demangled and whole.
struct LabelMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace callbacktest

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

// Counts its runs and, while armed, throws.
class Failing : public vkc::core::Callback {
public:
    Failing(int& runs, const bool& armed, const std::function<void()>& fail)
        : runs_(&runs), armed_(&armed), fail_(fail) {}
    void execute() override {
        ++*runs_;
        if (*armed_)
            fail_();
    }
    Callback* clone() const override { return new Failing(*this); }

private:
    int* runs_;
    const bool* armed_;
    std::function<void()> fail_;
};

constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);
constexpr auto kSelectionChanged = static_cast<vkc::core::NotifierType>(10);

class CallbackFailures : public lifecycletest::StartedLifecycle {
protected:
    // Each object a case made taken down at the host, as a client's shutdown callback would.
    void destroyAll() {
        if (item)
            item->destroy();
        if (tool)
            tool->destroy();
        if (timer)
            timer->destroy();
        if (annotator)
            annotator->destroy();
    }
    void TearDown() override {
        // Taken down while the plug-in runs, as a client's shutdown callback would.
        destroyAll();
        item.reset();
        tool.reset();
        timer.reset();
        annotator.reset();
        Lifecycle::TearDown();
    }

    HostMenuItemHandle hostItem() const { return item ? item->hostHandle() : nullptr; }
    HostErr playTool(const char* selector, float h = 0, float v = 0) {
        hostsim::ToolPlay message;
        message.cursor = HostRealPoint{h, v};
        return hostsim::playTool(host, tool->hostHandle(), selector, message);
    }
    bool debugOutputHas(const std::string& line) const {
        const std::vector<std::string> output = win32sim::debugOutput();
        return std::find(output.begin(), output.end(), line) != output.end();
    }

    std::optional<vkc::core::MenuItem> item;
    std::optional<vkc::core::Tool> tool;
    std::optional<vkc::core::Timer> timer;
    std::optional<vkc::core::Annotator> annotator;
};

TEST_F(CallbackFailures, EveryKindTellsTheHostAndTheDebugOutputAndTakesTheNextMessage) {
    using vkc::core::Callback;
    using vkc::core::Tool;
    // Each tool row sets one of the tool's callbacks; `before` is what the host plays first, with no callback armed.
    using ToolSetter = void (Tool::*)(const Callback&);
    struct Case {
        const char* name;
        std::function<void(const Callback&)> make; // gives the callback to what the host calls back
        std::function<void()> play;                // the host's message, once
        const char* caller;
        const char* selector;
        std::string subject; // as the host names what the message is for
    };
    auto toolCase = [&](const char* selector, ToolSetter set, std::function<void()> before = {}) {
        return Case{selector,
                    [this, set](const Callback& callback) {
                        tool.emplace("Failing Tool", vkc::core::ToolSettings{});
                        ((*tool).*set)(callback);
                        playTool("AI Select");
                    },
                    [this, selector, before] {
                        if (before)
                            before();
                        playTool(selector, 40, 40);
                    },
                    "AI Tool",
                    selector,
                    "Failing Tool"};
    };
    auto mouseDown = [this] { playTool("AI Mouse Down"); };
    auto selectAgain = [this] { playTool("AI Select"); };
    const Case cases[] = {
        {"a menu command", [this](const Callback& callback) { item.emplace(kToolPalettes, "Fails", callback); },
         [this] { hostsim::chooseMenuItem(host, hostItem()); }, "AI Menu", "AI Go", "Tool Palettes Fails"},
        {"the menu update",
         [this](const Callback& callback) {
             item.emplace(kToolPalettes, "Updated", vkc::core::__Callback<CallbackFailures>(nullptr, nullptr));
             facade->setMenuUpdateCallback(callback);
         },
         [this] { hostsim::updateMenus(host, plugin); }, "AI Menu", "AI Update", "Tool Palettes Updated"},
        {"a notifier",
         [this](const Callback& callback) {
             facade->dispatcher()->addNotifier(vkc::core::Notifier(kSelectionChanged, callback));
         },
         [this] { hostsim::broadcast(host, "AI Art Selection Changed Notifier"); }, "AI Notifier", "AI Notify",
         "Lifecycle Client Notifier 10"},
        {"a timer", [this](const Callback& callback) { timer.emplace("Failing Timer", 1.0, callback); },
         [this] { host.advance(60); }, "AI Timer", "AI Go", "Failing Timer"},
        {"an annotator", [this](const Callback& callback) { annotator.emplace("Failing Annotator", 0, callback); },
         [this] { hostsim::playAnnotationDraw(host, annotator->hostHandle()); }, "AI Annotation", "AI Draw",
         "Failing Annotator"},
        toolCase("AI Select", &Tool::setSelectCallback),
        toolCase("AI Reselect", &Tool::setReselectCallback),
        toolCase("AI Deselect", &Tool::setDeselectCallback, selectAgain),
        toolCase("AI Edit Options", &Tool::setToolCallback1),
        toolCase("AI Track Cursor", &Tool::setToolCallback2),
        toolCase("AI Mouse Down", &Tool::setToolCallback3),
        toolCase("AI Mouse Drag", &Tool::setToolCallback4, mouseDown),
        toolCase("AI Mouse Up", &Tool::setToolCallback5, mouseDown),
        toolCase("AI Decrease Diameter", &Tool::setToolCallback6),
        toolCase("AI Increase Diameter", &Tool::setToolCallback7),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        bool armed = false;
        const std::string text = std::string("no label for ") + c.name;
        c.make(Failing(runs, armed, [&text] { throw callbacktest::LabelMissing(text); }));
        runs = 0;
        win32sim::clearDebugOutput();
        const size_t failedBefore = host.failedMessages().size();

        armed = true;
        c.play();
        armed = false;
        EXPECT_EQ(runs, 1);
        ASSERT_EQ(host.failedMessages().size(), failedBefore + 1) << "the host was answered no error";
        EXPECT_EQ(host.failedMessages().back(),
                  (hostsim::HostFailedMessage{plugin, c.caller, c.selector, c.subject, kHostCallbackFailedErr}));
        EXPECT_TRUE(debugOutputHas("Plug-in callback failed on \"" + std::string(c.caller) + "\"/\"" + c.selector +
                                   "\": callbacktest::LabelMissing: " + text + "\n"))
            << ::testing::PrintToString(win32sim::debugOutput());

        // Still loaded and listening: the same message again runs the callback and is answered no error.
        c.play();
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(host.failedMessages().size(), failedBefore + 1);
        EXPECT_NE(Plugin::instance(), nullptr);

        destroyAll();
        facade->setMenuUpdateCallback(vkc::core::__Callback<CallbackFailures>(nullptr, nullptr));
    }
}

// One subscriber failing keeps none of the others from hearing, and the host hears of the failure once, whatever
// was thrown.
TEST_F(CallbackFailures, AFailingNotifierKeepsTheOtherSubscribersHearing) {
    // Each row on a notifier type of its own, as subscribers stay for the plug-in's life.
    const struct {
        const char* name;
        vkc::core::NotifierType type;
        const char* hostNotifier;
        std::function<void()> fail;
    } cases[] = {
        {"a standard exception", kSelectionChanged, "AI Art Selection Changed Notifier",
         [] { throw std::logic_error("no layer"); }},
        {"a number", static_cast<vkc::core::NotifierType>(30), "AI Art Properties Changed Notifier", [] { throw 42; }},
    };
    int failingRuns[2] = {}, otherRuns[2] = {};
    const bool armed = true, calm = false;
    for (size_t i = 0; i < 2; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        facade->dispatcher()->addNotifier(vkc::core::Notifier(c.type, Failing(failingRuns[i], armed, c.fail)));
        facade->dispatcher()->addNotifier(vkc::core::Notifier(c.type, Failing(otherRuns[i], calm, c.fail)));
        const size_t failedBefore = host.failedMessages().size();
        EXPECT_EQ(hostsim::broadcast(host, c.hostNotifier), 1);
        EXPECT_EQ(failingRuns[i], 1);
        EXPECT_EQ(otherRuns[i], 1);
        EXPECT_EQ(host.failedMessages().size(), failedBefore + 1);
    }
}

// What is thrown need not be a standard exception: its type is still named.
TEST_F(CallbackFailures, AnExceptionOfAnyTypeIsNamed) {
    int runs = 0;
    const bool armed = true;
    item.emplace(kToolPalettes, "Throws a number", Failing(runs, armed, [] { throw 42; }));
    win32sim::clearDebugOutput();
    EXPECT_EQ(hostsim::chooseMenuItem(host, hostItem()), kHostCallbackFailedErr);
    EXPECT_TRUE(debugOutputHas("Plug-in callback failed on \"AI Menu\"/\"AI Go\": int: (no text: not a "
                               "std::exception)\n"))
        << ::testing::PrintToString(win32sim::debugOutput());
}

} // namespace
