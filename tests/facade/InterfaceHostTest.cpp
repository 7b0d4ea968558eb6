// What the interface layer reads of the host: the interface language code as the host's table gives it now, and
// the main-loop clock that scheduled work (tooltips among it) runs on.
#include "FacadeTestSupport.h"
#include "vkcaipIllustrator.h"
#include "vkcaipScheduledCallbackHelper.h"
#include "vkcplatScheduler.h"
#include "vkcutilsCallback.h"
#include "win32sim.h"

#include <functional>
#include <thread>

namespace facadetest {
namespace {

using vkc::aip::Illustrator;

class InterfaceLanguage : public FacadeFixture {};

// Each read asks the host again: a code changed while the plug-in runs is seen at once, for the current locale only.
TEST_F(InterfaceLanguage, TheCodeFollowsTheHostsTableForTheCurrentLocale) {
    host.setInterfaceLocale("qq_QQ");
    struct Case {
        const char* locale; // the locale whose code is set
        int32_t code;
        int32_t seen;
    };
    const Case cases[] = {
        {"qq_QQ", 8, 8}, {"qq_QQ", 10, 10}, {"qq_QQ", 11, 11}, {"rr_RR", 9, 11}, {"qq_QQ", 0, 0}, {"qq_QQ", 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.code));
        host.setLanguageCode(c.locale, c.code);
        EXPECT_EQ(Illustrator::instance()->uiLanguageCode(), c.seen);
    }
    host.setInterfaceLocale("rr_RR");
    EXPECT_EQ(Illustrator::instance()->uiLanguageCode(), 9);
    host.forgetLanguageCode("rr_RR");
    EXPECT_EQ(Illustrator::instance()->uiLanguageCode(), 0) << "a locale the host does not know";
}

class RecordingCallback : public vkc::utils::Callback {
public:
    explicit RecordingCallback(std::function<void()> run) : run_(std::move(run)) {}
    void execute() override { run_(); }
    Callback* clone() const override { return new RecordingCallback(run_); }

private:
    std::function<void()> run_;
};

class MainLoopClock : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        vkc::plat::createHiddenWindow();
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
    }
};

// The window stand-in's clock is the host's: moving it alone (as the interface tests do) runs scheduled work on
// this thread, in the application context, once its delay in sixtieths of a second has passed.
TEST_F(MainLoopClock, ScheduledWorkRunsWhenTheWindowClockPassesItsDelay) {
    struct Run {
        uint64_t tick;
        std::thread::id thread;
        int depth;
    };
    std::vector<Run> runs;
    const auto record = [&] {
        runs.push_back(Run{win32sim::clockTicks(), std::this_thread::get_id(), host.contextDepth()});
    };
    EXPECT_EQ(host.clockTicks(), win32sim::clockTicks());
    const uint64_t start = win32sim::clockTicks();
    ASSERT_NE(vkc::aip::scheduleCallback(new RecordingCallback(record), 1.0), 0u);
    win32sim::advanceClock(59);
    EXPECT_TRUE(runs.empty()) << "a tick before the second is up";
    win32sim::advanceClock(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].tick, start + 60);
    EXPECT_EQ(runs[0].thread, std::this_thread::get_id());
    EXPECT_EQ(runs[0].depth, 1);
    EXPECT_EQ(host.contextDepth(), 0);
    win32sim::advanceClock(120);
    EXPECT_EQ(runs.size(), 1u) << "once";

    // The host's own loop moves the same clock.
    const uint64_t before = win32sim::clockTicks();
    ASSERT_NE(vkc::aip::scheduleCallback(new RecordingCallback(record), 0.5), 0u);
    host.advance(30);
    EXPECT_EQ(win32sim::clockTicks(), before + 30);
    EXPECT_EQ(host.clockTicks(), win32sim::clockTicks());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].tick, before + 30);
}

} // namespace
} // namespace facadetest
