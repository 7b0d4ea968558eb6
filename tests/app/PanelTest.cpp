// The mode panel as a user meets it: the host panel the application makes at start, shown and hidden by its menu
// item, its pop-up menu showing and storing the squaring mode, "Go" squaring the selection by a real click, the
// controls pushed out of view while no document is open, and its picture in both themes.
#include "AppSession.h"

#include "HostArtModel.h"
#include "HostArtTags.h"
#include "HostDocumentModel.h"
#include "HostSessionSteps.h"
#include "WindowPictures.h"
#include "panelLayout.h"
#include "panelPlugin.h"
#include "qzPrefs.h"
#include "win32sim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::AppSession;

// Each test drives a simulated host that outlives the plug-in's start and quit, and compares what
// the host holds with what the plug-in's own objects say. Starting fills gPrefs and gPlugin, so a
// preferences file has to be written before it and the globals read after it. Squaring tests then
// show the panel, open a document with a selected path, click or choose the command, and read the
// segments and the rotation tag back from the host. Tests that start more than once close their
// documents and quit in between, so that the next start meets an empty host and the saved file.
constexpr char kToggleItem[] = "Tool Palettes Orthix";
constexpr char kRunItem[] = "Objects Paths Popup Orthix";
constexpr char kRecord[] = "BBAccumRotation";

// Both handles sit on the anchor, so the segments on either side are straight. Host coordinates
// run upwards: a negative y lies below the origin.
HostPathSegment corner(float x, float y) {
    return {{x, y}, {x, y}, {x, y}, 1};
}

// A skewed quadrilateral with every handle off its anchor: any squaring mode changes it.
std::vector<HostPathSegment> curvedQuad() {
    // The first side drops 3 over 100, about 1.7 degrees off level, and the next leans 2 over 57,
    // so both are near enough to an axis to be squared.
    std::vector<HostPathSegment> segments = {corner(0, 0), corner(100, -3), corner(98, -60), corner(-2, -57)};
    for (HostPathSegment& s : segments) {
        s.in = {s.p.h - 3.0f, s.p.v + 2.0f};
        s.out = {s.p.h + 3.0f, s.p.v - 2.0f};
        s.corner = 0;
    }
    return segments;
}

// An upright rectangle: the artboard axes record no turn, the dominant axis a quarter turn.
std::vector<HostPathSegment> rectangle() {
    // The recorded turn depends on the outline being closed, as documentWith makes it: walked
    // open, the same four corners have no turn to record about the dominant axis.
    return {corner(0, 0), corner(100, 0), corner(100, -50), corner(0, -50)};
}

// Compares bytes, with no tolerance, so even 0 and -0 count as different. The sizes are compared
// first because the loop indexes both vectors by the length of a.
bool sameSegments(const std::vector<HostPathSegment>& a, const std::vector<HostPathSegment>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(HostPathSegment)) != 0)
            return false;
    return true;
}

class ModePanel : public AppSession {
protected:
    // The panel's background as the host's theme gives it, in the painters' byte channels.
    COLORREF panelBackground() const {
        const HostThemeColor c = host.themeColor(true, 0);
        // Truncates instead of rounding: 0.5 gives 127.5 and so 127. The picture test compares
        // pixels exactly, so rounding up to 128 here would fail it.
        auto byte = [](float v) { return static_cast<COLORREF>(std::clamp(std::trunc(v * 255.0), 0.0, 255.0)); };
        // A COLORREF keeps red in the lowest byte, then green, then blue.
        return byte(c.red) | byte(c.green) << 8 | byte(c.blue) << 16;
    }

    // A missing panel record reads as hidden, so tests that need the record itself assert
    // ownPanel() separately.
    bool panelShown() const {
        const std::optional<hostsim::HostPanelRecord> record = ownPanel();
        return record && record->shown;
    }

    // The menu items after a menu update.
    bool toggleChecked() {
        hostsim::updateMenus(host, plugin);
        const hostsim::MenuItemInfo* toggle = item(kToggleItem);
        EXPECT_NE(toggle, nullptr);
        // A missing item has already failed the test above. EXPECT is used there because ASSERT
        // can't return from a function with a value, so the null pointer is guarded again here.
        return toggle && toggle->checked;
    }
    HostErr choose(const char* name) {
        hostsim::updateMenus(host, plugin);
        const hostsim::MenuItemInfo* chosen = item(name);
        EXPECT_NE(chosen, nullptr) << name;
        // The callers expect 0, so -1 for a missing item fails them too, without a null pointer
        // being followed.
        return chosen ? hostsim::chooseMenuItem(host, chosen->handle) : -1;
    }
    void showPanel() {
        // The item is a toggle: choosing it while the panel is shown would hide it.
        if (!panelShown()) {
            EXPECT_EQ(choose(kToggleItem), 0);
        }
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(panelShown());
    }

    // A document (notified to the plug-in) holding one selected path.
    HostArtHandle documentWith(const std::vector<HostPathSegment>& segments) {
        hostsim::openDocumentNotified(host);
        const HostArtHandle layer = hostsim::layerGroupArt(host, hostsim::layers(host, host.currentDocument()).at(0));
        // The last argument closes the path, so the side from the last anchor back to the first is
        // squared as well.
        const HostArtHandle art = hostsim::addPath(host, layer, segments, true);
        EXPECT_TRUE(hostsim::setArtWord(host, art, kHostArtSelected));
        return art;
    }
    std::string recorded(HostArtHandle art) const {
        const std::optional<hostsim::ArtTag> tag = hostsim::artTag(host, art, kRecord);
        // The placeholder can't equal a rotation text, so a path that was never squared fails the
        // comparison with a readable message.
        return tag ? tag->value : "(none)";
    }
    void closeAll() {
        // Ends when the host has no current document. The ASSERT also leaves the loop when a close
        // fails, which would otherwise repeat for ever on the same document.
        while (HostDocumentRef document = host.currentDocument())
            ASSERT_TRUE(hostsim::closeDocumentNotified(host, document));
    }

    // Starts with the update check off: squaring here must not reach for the maker's server.
    void startQuiet() {
        start();
        ASSERT_NE(gPrefs, nullptr);
        gPrefs->autoCheck = false;
    }
};

TEST_F(ModePanel, TheStartedApplicationHasOneHiddenPanelHoldingItsThreeControlsAsAGroup) {
    start();
    const std::optional<hostsim::HostPanelRecord> record = ownPanel();
    ASSERT_TRUE(record) << "one panel of the plug-in";
    EXPECT_EQ(record->title, "Orthix");
    EXPECT_FALSE(record->shown);
    EXPECT_FALSE(record->resizable);
    // A fixed size: the minimum and maximum equal the size itself, in keeping with the panel not
    // being resizable.
    for (HostRealSize size : {record->size, record->minimum, record->maximum}) {
        EXPECT_EQ(size.width, float(panel::layout::kWidth));
        EXPECT_EQ(size.height, float(panel::layout::kHeight));
    }
    EXPECT_EQ(record->lightIcon, 16700);
    EXPECT_EQ(record->darkIcon, 16704);

    struct Control {
        const char* text;
        panel::layout::Place place;
    };
    // In the order the group holds its members, which the indexed checks below rely on. The empty
    // text marks the mode menu, whose text is not compared here.
    const Control controls[] = {
        {"Square selected paths along which axis?", panel::layout::label()},
        {"", panel::layout::modeMenu()},
        {"Go", panel::layout::go()},
    };
    // The group's own member handles.
    const std::vector<vkc::core::Widget*> owned = gPlugin->group.widgets();
    ASSERT_EQ(owned.size(), std::size(controls));
    EXPECT_EQ(owned[0]->type(), vkc::core::kLabelWidgetType);
    EXPECT_TRUE(*owned[1] == gPlugin->modeMenu);
    EXPECT_TRUE(*owned[2] == gPlugin->goButton);
    for (size_t i = 0; i < owned.size(); ++i) {
        SCOPED_TRACE(i);
        const vkc::core::Rect frame = owned[i]->frame();
        EXPECT_EQ(frame.left(), controls[i].place.left);
        EXPECT_EQ(frame.top(), controls[i].place.top);
        EXPECT_EQ(frame.right() - frame.left(), controls[i].place.width);
        EXPECT_TRUE(owned[i]->isEnabled());
        if (*controls[i].text) {
            EXPECT_EQ(owned[i]->text(), controls[i].text);
        }
        EXPECT_NE(owned[i]->window(), nullptr) << "on the panel";
    }
    EXPECT_EQ(gPlugin->goButton.style(), vkc::core::kPlainButtonStyle);

    struct Entry {
        const char* id;
        const char* text;
        uintptr_t userData;
    };
    // The user data is one more than the entry's index, while the stored mode equals the index:
    // the collapse entry is index and mode 3 but carries 4.
    const Entry entries[] = {
        {"OX1_ID", "Vertical and horizontal", 1},
        {"OX2_ID", "Preferences constrain angle", 2},
        {"OX3_ID", "Object's dominant axis", 3},
        {"OX4_ID", "Just collapse control handles", 4},
    };
    const std::vector<vkc::core::ListEntry*>* listed = gPlugin->modeMenu.entries();
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->size(), std::size(entries));
    for (size_t i = 0; i < listed->size(); ++i) {
        SCOPED_TRACE(entries[i].id);
        const vkc::core::ListEntry& entry = *(*listed)[i];
        EXPECT_EQ(entry.id(), entries[i].id);
        EXPECT_EQ(entry.text(), entries[i].text);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(entry.userData()), entries[i].userData);
        EXPECT_TRUE(entry.isEnabled());
    }
}

TEST_F(ModePanel, TheToggleItemShowsAndHidesThePanelAndIsCheckedWhileItIsShown) {
    start();
    enum class Act { Toggle, UserClosesTab };
    struct Step {
        const char* what;
        Act act;
        bool shown;
    };
    // The steps build on each other: each starts from the state the one before left, so their
    // order matters.
    const Step steps[] = {
        {"toggled on", Act::Toggle, true},
        {"toggled off", Act::Toggle, false},
        {"toggled on again", Act::Toggle, true},
        {"the user closes the tab", Act::UserClosesTab, false},
    };
    EXPECT_FALSE(toggleChecked());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.act == Act::Toggle) {
            EXPECT_EQ(choose(kToggleItem), 0);
        } else {
            const std::optional<hostsim::HostPanelRecord> record = ownPanel();
            ASSERT_TRUE(record);
            EXPECT_TRUE(hostsim::userClosePanel(host, record->panel));
        }
        EXPECT_EQ(panelShown(), step.shown);
        // The host's record and the plug-in's own panel are read before toggleChecked updates the
        // menus. After the user closes the tab, the plug-in must therefore know of it without a
        // menu update.
        EXPECT_EQ(gPlugin->panel.isVisible(), step.shown);
        EXPECT_EQ(toggleChecked(), step.shown);
    }
}

TEST_F(ModePanel, TheStoredModeIsShownAndGoSquaresInItWithoutTouchingTheMenu) {
    struct Case {
        int stored;
        int selected;
        const char* text;
        const char* record;
    };
    // Mode 2 records a quarter turn, pi/2 = 1.57079633. Mode 7 has no entry, so nothing is
    // selected and the text is empty, yet Go squares by the artboard axes and records no turn.
    const Case cases[] = {
        {2, 2, "Object's dominant axis", "1.57079633"},
        {7, -1, "", "0.00000000"},
        {0, 0, "Vertical and horizontal", "0.00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        writePrefsFile(R"({"Prefs":{"Orthix mode":)" + std::to_string(c.stored) + "}}");
        startQuiet();
        EXPECT_EQ(gPlugin->modeMenu.selectedIndex(), c.selected);
        EXPECT_EQ(gPlugin->modeMenu.currentText(), c.text);
        showPanel();
        const HostArtHandle art = documentWith(rectangle());
        EXPECT_TRUE(clickPanelControl("Go"));
        EXPECT_EQ(recorded(art), c.record);
        // Go must not replace an unknown mode with the one it squared by: 7 stays 7 here and,
        // after quitting, in the file.
        EXPECT_EQ(gPrefs->mode, c.stored);
        closeAll();
        quit();
        // The fallback -99 is none of the stored modes, so a missing member fails instead of
        // passing as 0.
        EXPECT_EQ(prefsMembers().value("Orthix mode", -99), c.stored);
    }
}

TEST_F(ModePanel, ChoosingCollapseThenGoRemovesTheHandlesAndTheChoiceLastsIntoTheNextStart) {
    startQuiet();
    showPanel();
    const HostArtHandle art = documentWith(curvedQuad());
    // Taken from the host rather than from curvedQuad(), so that the anchors are compared as the
    // host keeps them.
    const std::vector<HostPathSegment> before = hostsim::artInfo(host, art).segments;
    ASSERT_TRUE(choosePanelEntry("Just collapse control handles"));
    EXPECT_EQ(gPrefs->mode, 3);
    EXPECT_EQ(gPlugin->modeMenu.selectedIndex(), 3);

    const HWND go = panelControl("Go");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(clickPanelControl("Go"));
    EXPECT_NE(GetFocus(), go) << "the focus goes back to the host";
    EXPECT_FALSE(gPlugin->goButton.hasFocus());
    const std::vector<HostPathSegment> after = hostsim::artInfo(host, art).segments;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].p.h, before[i].p.h);
        EXPECT_EQ(after[i].p.v, before[i].p.v);
        // Both handles must land on the anchor: at (0, 0) they start at (-3, 2) and (3, -2) and
        // end at (0, 0).
        for (HostRealPoint handle : {after[i].in, after[i].out}) {
            EXPECT_EQ(handle.h, after[i].p.h);
            EXPECT_EQ(handle.v, after[i].p.v);
        }
    }
    // Collapsing turns nothing, but the path still gets its record, with a zero rotation.
    EXPECT_EQ(recorded(art), "0.00000000");
    closeAll();
    quit();
    EXPECT_EQ(prefsMembers().value("Orthix mode", -99), 3);

    start();
    EXPECT_EQ(gPlugin->modeMenu.selectedIndex(), 3);
    EXPECT_EQ(gPrefs->mode, 3);
}

TEST_F(ModePanel, GoBeforeAnyDocumentChangesNothing) {
    start();
    // The update check stays on here, unlike in the squaring tests. With it off, the null request
    // below would prove nothing about Go.
    ASSERT_TRUE(gPrefs->autoCheck);
    showPanel();
    // Cleared after the panel is shown, so that the log holds only the calls the click causes.
    host.clearCallLog();
    host.setCallLogEnabled(true);
    EXPECT_TRUE(clickPanelControl("Go"));
    host.setCallLogEnabled(false);
    EXPECT_EQ(gPrefs->request, nullptr);
    EXPECT_FALSE(gPrefs->firstUseDone);
    EXPECT_EQ(host.currentDocument(), nullptr);
    for (const hostsim::HostCall& call : host.callLog())
        EXPECT_NE(call.suite, "AI Path Suite") << hostsim::describe(call);
}

TEST_F(ModePanel, TheControlsStandOutOfViewWhileNoDocumentIsOpen) {
    startQuiet();
    enum class Act { Open, CloseFirst };
    struct Step {
        const char* what;
        Act act;
        double x;
    };
    // With the last document closed the group moves 500 to the right, from 8 to 508, and "Go" with
    // it from 188 to 688. Opening a second document, C beside B, must not move it again.
    const Step steps[] = {
        {"open A", Act::Open, 8},
        {"close A", Act::CloseFirst, 508},
        {"open B", Act::Open, 8},
        {"open C", Act::Open, 8},
    };
    std::vector<HostDocumentRef> open;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.act == Act::Open) {
            open.push_back(hostsim::openDocumentNotified(host));
        } else {
            ASSERT_TRUE(hostsim::closeDocumentNotified(host, open.front()));
            open.erase(open.begin());
        }
        const vkc::core::Point origin = gPlugin->group.origin();
        EXPECT_EQ(origin.x, step.x);
        EXPECT_EQ(origin.y, 6);
        EXPECT_EQ(gPlugin->goButton.frame().left(), step.x + 180) << "the group moves as one";
    }
    closeAll();
}

TEST_F(ModePanel, ThePictureShowsTheThemeBackgroundAndTheControlsInkOnlyWithADocument) {
    struct Case {
        const char* theme;
        bool dark;
    };
    for (const Case c : {Case{"light", false}, Case{"dark", true}}) {
        // The theme is set before the start, so the panel is made under it.
        SCOPED_TRACE(c.theme);
        if (c.dark)
            host.applyDarkTheme();
        else
            host.applyLightTheme();
        startQuiet();
        showPanel();
        hostsim::openDocumentNotified(host);
        const COLORREF background = panelBackground();
        const win32sim::Image picture = panelPicture();
        constexpr int width = int(panel::layout::kWidth);
        constexpr int height = int(panel::layout::kHeight);
        ASSERT_EQ(picture.width(), width);
        ASSERT_EQ(picture.height(), height);
        // Two points in the margins, clear of the controls: near the top right corner and at the
        // middle of the bottom edge.
        for (POINT at : {POINT{width - 4, 4}, POINT{width / 2, height - 4}}) {
            SCOPED_TRACE(testing::Message() << "(" << at.x << ", " << at.y << ")");
            EXPECT_EQ(picture.pixel(at.x, at.y), background);
        }
        const std::vector<vkc::core::Widget*> members = gPlugin->group.widgets();
        ASSERT_EQ(members.size(), 3u);
        for (size_t i = 0; i < members.size(); ++i) {
            SCOPED_TRACE(i);
            const vkc::core::Rect f = members[i]->frame();
            const RECT frame{int(f.left()), int(f.top()), int(f.right()), int(f.bottom())};
            // Ink is a pixel that isInk tells from the background. Asking for more than 5 in each
            // frame shows that something is drawn there without fixing its shape.
            EXPECT_GT(picture.inkCount(frame, [background](COLORREF c) { return apptest::isInk(c, background); }), 5u);
        }

        // The panel stays shown; only the documents go, so the empty picture comes from the
        // controls having moved away.
        closeAll();
        const win32sim::Image empty = panelPicture();
        EXPECT_EQ(empty.inkCount(RECT{0, 0, width, height},
                                 [background](COLORREF c) { return apptest::isInk(c, background); }),
                  0u)
            << "the controls out of view";
        quit();
    }
}

TEST_F(ModePanel, GoAndTheRunItemSquareTheSameDocumentAlike) {
    // The dominant axis is the mode, so a difference between the two ways in the mode used or in
    // the turn would show in the records.
    writePrefsFile(R"({"Prefs":{"Orthix mode":2}})");
    startQuiet();
    showPanel();
    struct Run {
        const char* how;
        std::vector<HostPathSegment> segments;
        std::vector<std::string> records;
    };
    Run runs[] = {{"AI Go on the run item", {}, {}}, {"a click on Go", {}, {}}};
    for (Run& run : runs) {
        SCOPED_TRACE(run.how);
        const HostArtHandle art = documentWith(curvedQuad());
        // The first run goes through the menu item, the second through the button, each on a fresh
        // document with the same path.
        if (&run == &runs[0])
            EXPECT_EQ(choose(kRunItem), 0);
        else
            EXPECT_TRUE(clickPanelControl("Go"));
        run.segments = hostsim::artInfo(host, art).segments;
        // Read before closeAll(), while the document holding the records is still open.
        run.records = hostsim::artRecords(host, "BBAccumRotation");
        // Without this, two commands that both did nothing would pass the comparison below.
        EXPECT_FALSE(sameSegments(run.segments, curvedQuad())) << "squared";
        closeAll();
    }
    EXPECT_TRUE(sameSegments(runs[0].segments, runs[1].segments));
    EXPECT_EQ(runs[0].records, runs[1].records);
    // Two empty lists would also be equal, so exactly one record is required for the one path.
    ASSERT_EQ(runs[0].records.size(), 1u);
}

} // namespace
