// Alerts as real windows over the Windows controls: their layout as the alert shows it, how each way of answering
// maps to the result, the button widths, the line breaks, the third button, alerts switched off and the picture.
// Every alert is answered by the host's responder, as the user would: a click, Enter, Escape or the close box.
#include "TempFolder.h"
#include "UiFixture.h"
#include "afxwin.h"
#include "vkcaipLocalizer.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreBuiltinTexts.h"
#include "vkcplatScheduler.h"
#include "vkcpuiAlert.h"
#include "vkcpuiButton.h"
#include "vkcpuiLabel.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" const HostResourceTable* VkcResourceTable();

namespace {

using vkc::aip::Rect;
using vkc::pui::AlertRecord;
using vkc::pui::Button;
using vkc::pui::Label;
using vkc::pui::ModalDialog;
using vkc::pui::Widget;

// A frame as four numbers, so that frames compare and print.
using Box = std::array<double, 4>;
Box box(const Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Counts its runs and, through a shared counter, its copies' deletions.
class Counted : public vkc::utils::Callback {
public:
    Counted(int* runs, int* deleted) : runs_(runs), deleted_(deleted) {}
    ~Counted() override { ++*deleted_; }
    void execute() override { ++*runs_; }
    Callback* clone() const override { return new Counted(runs_, deleted_); }

private:
    int* runs_;
    int* deleted_;
};

// One widget of a shown alert, as its dialog held it.
struct Part {
    int32_t type = 0;
    int32_t points = 0; // its text's size
    Rect frame;
    RECT control{}; // its control's rectangle in the dialog's view
    std::string text;
    vkc::pui::ImageIDRecord ids;
};

// What a shown alert looked like while its loop ran.
struct Shown {
    HWND window = nullptr;
    HWND owner = nullptr;
    RECT outer{};        // the window on the screen
    vkc::aip::Size size; // the stored client size, strip included
    bool haveDefault = false;
    bool haveCancel = false;
    Rect defaultFrame;
    Rect cancelFrame;
    std::string defaultText;
    std::vector<Part> added; // the widgets added after the strip buttons, in order
    win32sim::Image picture; // of the view, when asked for
};

class AlertTest : public vkctest::UiFixture {
protected:
    AlertTest() {
        windowType = 0;
        resources = VkcResourceTable();
    }

    void SetUp() override {
        // The host's main window is there before any plug-in window, as on the host.
        host.mainWindow();
        UiFixture::SetUp();
        // The standard buttons' texts, as the plug-in's start-up registers them.
        if (hostGlobals() && !hostGlobals()->localizer) {
            hostGlobals()->localizer = new vkc::aip::Localizer();
            vkc::core::loadBuiltinTexts(hostGlobals()->localizer);
        }
        host.clearAlerts();
        win32sim::setShowHook([this](HWND hwnd) { seen(hwnd); });
    }

    void TearDown() override {
        win32sim::setShowHook(nullptr);
        if (hostGlobals()) {
            delete hostGlobals()->localizer;
            hostGlobals()->localizer = nullptr;
        }
        host.clearAlerts();
        UiFixture::TearDown();
    }

    void seen(HWND hwnd) {
        vkc::pui::__PluginGlobals* globals = uiGlobals();
        if (!globals || globals->modalDialogs.isEmpty())
            return;
        ModalDialog* dialog = globals->modalDialogs.back();
        if (!dialog->nativeDialog() || dialog->nativeDialog()->GetSafeHwnd() != hwnd)
            return;
        Shown s;
        s.window = hwnd;
        s.owner = reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, GWLP_HWNDPARENT));
        GetWindowRect(hwnd, &s.outer);
        s.size = dialog->storedSize();
        if (Button* b = dialog->defaultButton()) {
            s.haveDefault = true;
            s.defaultFrame = b->frame();
            s.defaultText = b->text();
        }
        if (Button* b = dialog->cancelButton()) {
            s.haveCancel = true;
            s.cancelFrame = b->frame();
        }
        for (Widget* w : *dialog->widgets()) {
            if (w == dialog->defaultButton() || w == dialog->cancelButton())
                continue;
            Part part{w->type(), w->fontSize(), w->frame(), {}, w->text(), {}};
            if (const HWND control = hwndOf(w)) {
                GetWindowRect(control, &part.control);
                MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&part.control), 2);
            }
            if (auto* label = dynamic_cast<Label*>(w))
                part.ids = label->imageIDs();
            s.added.push_back(part);
        }
        if (takePictures)
            s.picture = win32sim::render(dialog->window()->nativeView()->GetSafeHwnd());
        shown.push_back(std::move(s));
    }

    // The strip's top as the dialog places its buttons.
    static double stripTop(const Shown& s) { return s.size.height - 40 - GetSystemMetrics(SM_CXDLGFRAME); }

    static const Part* partOfType(const Shown& s, int32_t type, bool image) {
        for (const Part& p : s.added)
            if (p.type == type && (p.ids.ids[0] != 0) == image)
                return &p;
        return nullptr;
    }

    std::vector<Shown> shown;
    bool takePictures = false;
};

TEST_F(AlertTest, AQuestionShowsItsIconMessageAndTwoButtonsInTheStrip) {
    EXPECT_EQ(vkc::pui::questionAlert("Q", "Yes", "No"), 3);
    ASSERT_EQ(shown.size(), 1u);
    const Shown& s = shown[0];
    EXPECT_EQ(s.size.width, 496);
    EXPECT_EQ(s.size.height, Label::kTextHeight + 45 + 60);
    const double y = stripTop(s);
    EXPECT_EQ(box(s.defaultFrame), box(Rect(396, y, 80, 21)));
    EXPECT_EQ(s.defaultText, "Yes");
    EXPECT_EQ(box(s.cancelFrame), box(Rect(306, y, 80, 21)));

    // The icon, then the message: an image label of the light and dark alert picture, and a text label.
    ASSERT_EQ(s.added.size(), 2u);
    EXPECT_EQ(s.added[0].type, vkc::pui::kLabelWidget);
    const RECT icon = s.added[0].control;
    EXPECT_EQ(
        Box({double(icon.left), double(icon.top), double(icon.right - icon.left), double(icon.bottom - icon.top)}),
        Box({16, 16, 30, 30}));
    vkc::pui::ImageIDRecord icons;
    icons.ids[0] = 150;
    icons.ids[5] = 151;
    EXPECT_EQ(s.added[0].ids.ids, icons.ids);
    EXPECT_EQ(s.added[1].type, vkc::pui::kLabelWidget);
    EXPECT_EQ(box(s.added[1].frame), box(Rect(68, 14, 408, Label::kTextHeight)));
    EXPECT_EQ(s.added[1].text, "Q");

    const std::vector<hostsim::HostAlert> expected{{"Adobe Illustrator", "Q", {"Yes", "No"}, "Yes"}};
    EXPECT_EQ(host.alerts(), expected);
    EXPECT_FALSE(IsWindow(s.window)) << "the alert is gone when the call returns";
}

TEST_F(AlertTest, EachWayOfAnsweringGivesItsResult) {
    struct Case {
        const char* script;
        int32_t result;
        const char* recorded;
    } const cases[] = {
        {win32sim::kAlertEnter, 3, win32sim::kAlertEnter},
        {win32sim::kAlertEscape, 2, win32sim::kAlertEscape},
        {win32sim::kAlertCloseBox, 2, win32sim::kAlertCloseBox},
        {"Yes", 3, "Yes"},
        {"No", 2, "No"},
        {"Maybe", 3, "Yes"}, // no such button: the default one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        host.clearAlerts();
        host.scriptAlertAnswers({c.script});
        EXPECT_EQ(vkc::pui::questionAlert("Proceed?", "Yes", "No"), c.result);
        ASSERT_EQ(host.alerts().size(), 1u);
        EXPECT_EQ(host.alerts()[0].answer, c.recorded);
    }
    EXPECT_EQ(uiGlobals()->modalDialogs.size(), 0u) << "every alert's dialog is deleted";
}

TEST_F(AlertTest, AMessageAlertHasOneLocalisedButtonAtTheDefaultPlace) {
    const vkc::aip::Localizer* localizer = vkc::aip::currentLocalizer();
    ASSERT_NE(localizer, nullptr);
    const std::string ok = localizer->text(vkc::core::kOKBtnTextKey);
    ASSERT_FALSE(ok.empty());
    host.scriptAlertAnswers({win32sim::kAlertCloseBox});
    vkc::pui::messageAlert("M");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].haveDefault);
    EXPECT_FALSE(shown[0].haveCancel);
    EXPECT_EQ(shown[0].defaultFrame.origin.x, shown[0].size.width - 100);
    EXPECT_EQ(shown[0].defaultText, ok);
    const std::vector<hostsim::HostAlert> expected{{"Adobe Illustrator", "M", {ok}, win32sim::kAlertCloseBox}};
    EXPECT_EQ(host.alerts(), expected);
}

TEST_F(AlertTest, LineBreaksOfEveryKindShowAsLineFeeds) {
    vkc::pui::messageAlert("a\r\nb\rc");
    ASSERT_EQ(shown.size(), 1u);
    const Part* message = partOfType(shown[0], vkc::pui::kLabelWidget, false);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "a\nb\nc");
    ASSERT_EQ(host.alerts().size(), 1u);
    EXPECT_EQ(host.alerts()[0].message, "a\nb\nc");
}

// Alerts off, or no interface layer: nothing shows, the callbacks are deleted unrun and the answer is 1.
TEST_F(AlertTest, SwitchedOffNothingShowsAndTheCallbacksGoUnrun) {
    int runs = 0;
    int deleted = 0;
    uiGlobals()->alertsEnabled() = false;
    EXPECT_EQ(vkc::pui::modalAlert("M", "Yes", new Counted(&runs, &deleted), "No", new Counted(&runs, &deleted)), 1);
    EXPECT_EQ(vkc::pui::questionAlert("Q", "Yes", "No"), 1);
    vkc::pui::messageAlert("M");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(host.alerts().empty());
    uiGlobals()->alertsEnabled() = true;

    // On: the callback of the button chosen runs once; every copy is deleted by the time the call returns.
    host.scriptAlertAnswers({"No"});
    EXPECT_EQ(vkc::pui::modalAlert("M", "Yes", new Counted(&runs, &deleted), "No", new Counted(&runs, &deleted)), 2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deleted, 2 + 4) << "the two handed in and the dialog's two clones";
}

TEST_F(AlertTest, WideLabelsWidenTheirButtonsToTheLeft) {
    const std::string wide = "Replace the existing file";
    const std::string wider = "Keep both of the files side by side";
    const double g1 = vkc::pui::textWidth(wide, Button::kHeight, 12) - 80;
    const double g2 = vkc::pui::textWidth(wider, Button::kHeight, 12) - 80;
    ASSERT_GT(g1, 0);
    ASSERT_GT(g2, 0);
    vkc::pui::questionAlert("Q", wide, wider);
    ASSERT_EQ(shown.size(), 1u);
    const Shown& s = shown[0];
    // The default button keeps its right edge; the cancel button keeps its gap of 10 to the default's left edge.
    EXPECT_EQ(s.defaultFrame.origin.x + s.defaultFrame.size.width, 476);
    EXPECT_EQ(s.defaultFrame.size.width, 80 + g1);
    EXPECT_EQ(s.cancelFrame.origin.x, 306 - g1 - g2);
    EXPECT_EQ(s.cancelFrame.size.width, 80 + g2);
    EXPECT_EQ(s.cancelFrame.origin.x + s.cancelFrame.size.width + 10, s.defaultFrame.origin.x);
}

// A message of several lines gets a label as high as its wrapped text and a dialog that grows with it; the buttons
// are measured at their own height, so they are as wide as beside a one-line message.
TEST_F(AlertTest, AMessageOfSeveralLinesShowsWholeAndLeavesTheButtonWidthsAlone) {
    const std::string label = "Replace the existing file";
    vkc::pui::questionAlert("One line", label, "No");
    vkc::pui::questionAlert("First line\nsecond line\nthird line", label, "No");
    ASSERT_EQ(shown.size(), 2u);
    const Part* one = partOfType(shown[0], vkc::pui::kLabelWidget, false);
    const Part* three = partOfType(shown[1], vkc::pui::kLabelWidget, false);
    ASSERT_TRUE(one && three);
    // As tall as its text in the label's own font.
    const double line = vkc::pui::textHeight("X", 408, three->points);
    ASSERT_GT(line, 0);
    EXPECT_EQ(one->frame.size.height, Label::kTextHeight);
    EXPECT_EQ(three->frame.size.height, 3 * line);
    EXPECT_EQ(shown[1].size.height, three->frame.size.height + 45 + 60);
    EXPECT_GT(shown[1].size.height, shown[0].size.height);
    EXPECT_EQ(shown[1].defaultFrame.size.width, shown[0].defaultFrame.size.width);
    EXPECT_GT(shown[1].defaultFrame.size.width, 80);
    EXPECT_EQ(stripTop(shown[1]), shown[1].defaultFrame.origin.y);
}

// Every button of a shown alert, the strip's and the third.
std::vector<Rect> buttonsOf(const Shown& s) {
    std::vector<Rect> out;
    if (s.haveDefault)
        out.push_back(s.defaultFrame);
    if (s.haveCancel)
        out.push_back(s.cancelFrame);
    for (const Part& p : s.added)
        if (p.type == vkc::pui::kButtonWidget)
            out.push_back(p.frame);
    return out;
}

// The whole window on the screen, and every button inside the dialog.
void expectOnScreenWithItsButtonsInside(const Shown& s) {
    EXPECT_GE(s.outer.left, 0);
    EXPECT_GE(s.outer.top, 0);
    EXPECT_LE(s.outer.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(s.outer.bottom, GetSystemMetrics(SM_CYSCREEN));
    for (const Rect& b : buttonsOf(s)) {
        EXPECT_GE(b.origin.x, 0);
        EXPECT_LE(b.origin.x + b.size.width, s.size.width);
        EXPECT_LE(b.origin.y + b.size.height, s.size.height);
    }
}

// However long the message, the alert stays on its screen, title and buttons reachable: the message shows the whole
// lines there is room for. A message that fits shows whole, its label as tall as its text.
TEST_F(AlertTest, ALongMessageKeepsTheAlertOnItsScreen) {
    struct Case {
        const char* name;
        int lines;
        bool capped;
    } const cases[] = {{"five lines", 5, false}, {"120 lines", 120, true}, {"400 lines", 400, true}};
    takePictures = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        std::string message;
        for (int i = 1; i <= c.lines; ++i)
            message += (i > 1 ? "\n" : "") + std::string("Line ") + std::to_string(i);
        EXPECT_EQ(vkc::pui::questionAlert(message, "Yes", "No"), 3);
        ASSERT_EQ(shown.size(), 1u);
        const Shown& s = shown[0];
        expectOnScreenWithItsButtonsInside(s);
        const Part* label = partOfType(s, vkc::pui::kLabelWidget, false);
        ASSERT_NE(label, nullptr);
        const double line = vkc::pui::textHeight("X", 408, label->points);
        const double whole = vkc::pui::textHeight(message, 408, label->points);
        ASSERT_GT(line, 0);
        if (c.capped) {
            EXPECT_LT(label->frame.size.height, whole);
            EXPECT_EQ(std::fmod(label->frame.size.height, line), 0.0) << "whole lines";
        } else {
            EXPECT_EQ(label->frame.size.height, whole);
        }
        EXPECT_EQ(s.size.height, label->frame.size.height + 45 + 60);
        // The label's last line has ink; nothing is drawn between it and the buttons.
        const RECT lastLine{68, static_cast<LONG>(14 + label->frame.size.height - line), 476,
                            static_cast<LONG>(14 + label->frame.size.height)};
        const COLORREF background = s.picture.pixel(s.picture.width() - 2, 2);
        EXPECT_GT(s.picture.inkCount(lastLine, differsFrom(background)), 0u);
        const RECT below{68, lastLine.bottom + 1, 476, static_cast<LONG>(s.defaultFrame.origin.y)};
        EXPECT_EQ(s.picture.inkCount(below, differsFrom(background)), 0u);
        EXPECT_EQ(host.alerts().back().message, message) << "the alert still holds the whole message";
    }
}

// Long button labels widen the alert up to its screen, the buttons always inside; beyond that the labels share the
// room there is and the buttons are narrower than their labels (whose captions end in dots).
TEST_F(AlertTest, LongButtonLabelsWidenTheAlertUpToItsScreen) {
    const std::string longer(60, 'W');
    const std::string huge(400, 'W');
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        std::string third;
        bool wider;
        bool cut;
    } const cases[] = {
        {"short", "Yes", "No", "", false, false},
        {"long", "Replace " + longer, "Keep " + longer, "", true, false},
        {"long with a third", "Replace " + longer, "Keep", "Later " + longer, true, false},
        {"beyond the screen", huge, huge, "", true, true},
        {"beyond the screen with a third", "Yes", huge, huge, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        AlertRecord record;
        record.message = "Q";
        record.defaultLabel = c.first;
        record.cancelLabel = c.second;
        record.thirdLabel = c.third;
        vkc::pui::runModalAlert(std::move(record));
        ASSERT_EQ(shown.size(), 1u);
        const Shown& s = shown[0];
        expectOnScreenWithItsButtonsInside(s);
        EXPECT_EQ(s.size.width > 496, c.wider);
        // Buttons never overlap, left to right: third, cancel, default.
        std::vector<Rect> buttons = buttonsOf(s);
        std::sort(buttons.begin(), buttons.end(), [](const Rect& a, const Rect& b) { return a.origin.x < b.origin.x; });
        for (size_t i = 1; i < buttons.size(); ++i)
            EXPECT_LE(buttons[i - 1].origin.x + buttons[i - 1].size.width, buttons[i].origin.x);
        const double needed = vkc::pui::textWidth(c.second, Button::kHeight, 12);
        EXPECT_EQ(s.cancelFrame.size.width < needed, c.cut);
        if (c.wider && !c.cut) {
            EXPECT_EQ(buttons.front().origin.x, 20) << "the alert just as wide as its buttons need";
        }
    }
}

// A word longer than a line breaks where it must: the label grows for its lines, and every line has ink up to the
// label's edge and none beyond.
TEST_F(AlertTest, AWordLongerThanALineBreaksAndShowsWhole) {
    takePictures = true;
    const std::string word(400, 'm');
    vkc::pui::questionAlert(word, "Yes", "No");
    ASSERT_EQ(shown.size(), 1u);
    const Shown& s = shown[0];
    const Part* label = partOfType(s, vkc::pui::kLabelWidget, false);
    ASSERT_NE(label, nullptr);
    const double line = vkc::pui::textHeight("X", 408, label->points);
    ASSERT_GT(line, 0);
    const int lines = static_cast<int>(label->frame.size.height / line);
    const double oneLineWidth = vkc::pui::textWidth(word, line, label->points) - 20;
    EXPECT_GE(lines, static_cast<int>(oneLineWidth / 408)) << "as many lines as the word needs";
    EXPECT_GT(lines, 1);
    const COLORREF background = s.picture.pixel(s.picture.width() - 2, 2);
    for (int i = 0; i < lines; ++i) {
        SCOPED_TRACE(i);
        const LONG top = static_cast<LONG>(14 + i * line);
        EXPECT_GT(s.picture.inkCount(RECT{68, top, 476, static_cast<LONG>(top + line)}, differsFrom(background)), 0u);
    }
    EXPECT_EQ(s.picture.inkCount(RECT{477, 0, s.picture.width(), s.picture.height() - 60}, differsFrom(background)),
              0u);
}

TEST_F(AlertTest, AThirdButtonStandsLeftOfItsNeighbourRunsItsCallbackAndAnswersOne) {
    struct Case {
        const char* name;
        const char* defaultLabel;
        const char* cancelLabel;
        bool beside; // a standard button to stand beside
    } const cases[] = {
        {"beside cancel", "Yes", "No", true},
        {"beside default", "Yes", "", true},
        {"alone", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        host.clearAlerts();
        int runs = 0;
        int deleted = 0;
        AlertRecord record;
        record.message = "Q";
        record.defaultLabel = c.defaultLabel;
        record.cancelLabel = c.cancelLabel;
        record.thirdLabel = "Later";
        record.thirdCallback = std::make_unique<Counted>(&runs, &deleted);
        host.scriptAlertAnswers({"Later"});
        EXPECT_EQ(vkc::pui::runModalAlert(std::move(record)), 1);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(deleted, 1) << "the record's callback goes with it";
        ASSERT_EQ(shown.size(), 1u);
        const Shown& s = shown[0];
        ASSERT_FALSE(s.added.empty());
        const Part& third = s.added[0];
        EXPECT_EQ(third.type, vkc::pui::kButtonWidget);
        EXPECT_EQ(third.text, "Later");
        const vkc::aip::Point neighbour = s.haveCancel    ? s.cancelFrame.origin
                                          : s.haveDefault ? s.defaultFrame.origin
                                                          : vkc::aip::Point(496, Label::kTextHeight + 30);
        EXPECT_EQ(box(third.frame), box(Rect(neighbour.x - 90, neighbour.y, 80, 21)));
        ASSERT_EQ(host.alerts().size(), 1u);
        EXPECT_EQ(host.alerts()[0].answer, "Later");
    }
}

// Bad input never leaves an alert up: no labels, an empty message, or neither; the responder ends each.
TEST_F(AlertTest, AnAlertWithoutButtonsOrMessageStillEnds) {
    struct Case {
        const char* message;
        const char* defaultLabel;
        int32_t result;
    } const cases[] = {
        {"", "OK", 3},
        {"Nothing to press", "", 2},
        {"", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + "/" + c.defaultLabel);
        host.clearAlerts();
        EXPECT_EQ(vkc::pui::modalAlert(c.message, c.defaultLabel, nullptr, "", nullptr), c.result);
        EXPECT_EQ(host.alerts().size(), 1u);
    }
    EXPECT_TRUE(win32sim::modalFaults().empty());
    EXPECT_EQ(uiGlobals()->modalDialogs.size(), 0u);
}

// The hidden message window measures: without it the buttons keep their width and the alert still shows.
TEST_F(AlertTest, WithoutTheHiddenWindowTheButtonsStayEightyWide) {
    struct Hide {
        HWND saved = vkc::plat::hiddenWindowHandle.exchange(nullptr);
        ~Hide() { vkc::plat::hiddenWindowHandle.store(saved); }
    } hide;
    EXPECT_EQ(vkc::pui::textWidth("Replace the existing file", Button::kHeight, 12), 0);
    EXPECT_EQ(vkc::pui::questionAlert("Q", "Replace the existing file", "Keep both of the files"), 3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].defaultFrame.size.width, 80);
    EXPECT_EQ(shown[0].cancelFrame.size.width, 80);
    EXPECT_EQ(host.alerts().size(), 1u);
}

TEST_F(AlertTest, TextWidthAddsTheMarginsAndSurvivesAnEmptyText) {
    struct Case {
        const char* text;
        double height;
    } const cases[] = {{"", 21}, {"", 0}, {"OK", 0}, {"OK", 21}};
    const double okWidth = vkc::pui::textWidthForHeight("OK", 21, 12);
    ASSERT_GT(okWidth, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.height));
        EXPECT_EQ(vkc::pui::textWidth(c.text, c.height, 12), (*c.text ? okWidth : 0) + 20);
    }
}

// Built while another window is active, the alert belongs to it; the modal flag is back as it was afterwards.
TEST_F(AlertTest, TheAlertBelongsToTheActiveWindow) {
    makeWindow(1);
    SetActiveWindow(hostWindow());
    ASSERT_EQ(GetActiveWindow(), hostWindow());
    vkc::pui::messageAlert("M");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, hostWindow());
    EXPECT_FALSE(uiGlobals()->modal);
}

// The picture as a user sees it, written as PNG and read back: the icon square and the message have ink, a corner
// away from everything has none. The dark interface shows the other picture.
TEST_F(AlertTest, APictureOfAQuestionHasInkInTheIconAndTheMessageOnly) {
    takePictures = true;
    vkc::pui::questionAlert("Proceed with the change?", "Yes", "No");
    useDarkTheme();
    vkc::pui::questionAlert("Proceed with the change?", "Yes", "No");
    ASSERT_EQ(shown.size(), 2u);
    vkctest::TempFolder folder;
    const std::string path = folder.path("alert.png");
    ASSERT_TRUE(win32sim::writePng(shown[0].picture, path));

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const auto at = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
    const uint32_t background = at(width - 2, 2);
    const auto ink = [&](const RECT& r) {
        size_t count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += at(x, y) != background;
        return count;
    };
    EXPECT_GT(ink(RECT{16, 16, 46, 46}), 100u) << "the icon";
    EXPECT_GT(ink(RECT{68, 14, 476, 28}), 20u) << "the message";
    EXPECT_EQ(ink(RECT{0, 60, 60, 110}), 0u) << "the empty bottom-left corner";
    cairo_surface_destroy(png);

    // The same square in the dark interface holds the dark picture: the badge's centre differs beyond the background.
    const COLORREF light = shown[0].picture.pixel(16 + 8, 16 + 15);
    const COLORREF dark = shown[1].picture.pixel(16 + 8, 16 + 15);
    EXPECT_NE(light, dark);
}

} // namespace
