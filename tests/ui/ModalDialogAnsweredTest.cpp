// A plug-in's modal dialog answered by a test in-process, as docs/plugins.md tells a plug-in's tests to: by a script
// of its title, or by its title answered as an alert's beside the host's. An alert its OK button's callback shows is
// answered and recorded in host.alerts() like any other, and so is the dialog answered as an alert.
#include "UiFixture.h"
#include "vkcaipLocalizer.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccoreButton.h"
#include "vkccoreModalDialog.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class OnClick : public vkc::core::Callback {
public:
    explicit OnClick(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new OnClick(body_); }

private:
    std::function<void()> body_;
};

class ModalDialogAnsweredTest : public vkctest::UiFixture {
protected:
    ModalDialogAnsweredTest() { windowType = 0; }

    void SetUp() override {
        host.mainWindow();
        UiFixture::SetUp();
        // The standard buttons' texts, as the plug-in's start-up registers them.
        if (hostGlobals() && !hostGlobals()->localizer) {
            hostGlobals()->localizer = new vkc::aip::Localizer();
            vkc::core::loadBuiltinTexts(hostGlobals()->localizer);
        }
    }

    void TearDown() override {
        if (hostGlobals()) {
            delete hostGlobals()->localizer;
            hostGlobals()->localizer = nullptr;
        }
        win32sim::clearDialogScripts();
        win32sim::clearDialogShowings();
        win32sim::answerAlertsTitled("");
        win32sim::answerAlertsTitled("Adobe Illustrator");
        host.clearAlerts();
        UiFixture::TearDown();
    }
};

TEST_F(ModalDialogAnsweredTest, AnAlertItsOKShowsIsRecordedHoweverTheTestAnswersIt) {
    struct Case {
        const char* name;
        bool asAlert;
        std::vector<std::string> alertTitles; // host.alerts(), in order
        size_t showings;                      // win32sim::dialogShowings()
    } const cases[] = {
        {"scripted", false, {"Adobe Illustrator"}, 1},
        {"answered as an alert", true, {"Offset", "Adobe Illustrator"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearAlerts();
        win32sim::clearDialogShowings();
        if (c.asAlert)
            win32sim::answerAlertsTitled("Offset");
        else
            win32sim::scriptDialog("Offset", {"click:OK"});
        vkc::core::ModalDialog dialog("Offset", vkc::core::Size(300, 200));
        vkc::core::Button ok(vkc::core::Point(20, 20), "OK", 60);
        ok.setStyle(vkc::core::kDefaultButtonStyle);
        int oks = 0;
        ok.setClickCallback(OnClick([&] {
            ++oks;
            vkc::core::alert("Offset done.");
            dialog.dismiss();
        }));
        ASSERT_TRUE(dialog.addWidget(ok));
        dialog.show();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_EQ(oks, 1);
        std::vector<std::string> titles;
        for (const hostsim::HostAlert& alert : host.alerts())
            titles.push_back(alert.title);
        EXPECT_EQ(titles, c.alertTitles);
        ASSERT_FALSE(host.alerts().empty());
        EXPECT_EQ(host.alerts().back().message, "Offset done.");
        EXPECT_EQ(win32sim::dialogShowings().size(), c.showings);
        EXPECT_TRUE(win32sim::modalFaults().empty());
        win32sim::clearModalFaults();
    }
}

} // namespace
