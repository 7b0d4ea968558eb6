// A borderless pop-up shows twins of a host panel's widgets: user actions on a twin reach the source widget's
// callbacks, and the twins then follow their sources. The content panel is never shown; the pop-up opens from a
// label in the fixture's window, and the assertions read the sources.
#include "UiFixture.h"

#include "../uiviews/TreeItems.h"

#include "vkccoreImageIDs.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiBox.h"
#include "vkcpuiButton.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiColumnEntryData.h"
#include "vkcpuiColumnView.h"
#include "vkcpuiComboBox.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiHierColumnView.h"
#include "vkcpuiHierarchicalView.h"
#include "vkcpuiLabel.h"
#include "vkcpuiListView.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiSlider.h"
#include "vkcpuiStepper.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWebView.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"

#include "afxwin.h"
#include "win32sim_gdi.h"
#include "win32sim_html.h"
#include "win32sim_input.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::aip::Size;
using namespace vkc::pui;

// A callback running a test's function; clones share it.
class Calls : public vkc::core::Callback {
public:
    // The body sits in a shared pointer, so a copied Calls runs the very same function object with
    // the same captures instead of a duplicate of its state.
    explicit Calls(std::function<void()> body) : body_(std::make_shared<std::function<void()>>(std::move(body))) {}
    void execute() override {
        // A body may delete the widget whose callback this is, as the label-deletion test does.
        // The local pointer keeps the function and its captures alive until the call returns, even
        // if this object goes first.
        const auto body = body_;
        (*body)();
    }
    // The copy constructor copies the shared pointer, so a clone adds to the same counters and
    // vectors as its original.
    Callback* clone() const override { return new Calls(*this); }

private:
    std::shared_ptr<std::function<void()>> body_;
};

// What one source callback saw each time it ran.
struct Seen {
    int runs = 0;
    // Starts at -1 because 0 is a real depth, the one the tests expect once a click is over; a
    // callback that did not run cannot pass for one that ran at depth 0.
    int depth = -1;
    Widget* recorded = nullptr;
};

// Gives null for a null widget, so a test can assert on the handle directly after a twin lookup.
HWND hwnd(const Widget* widget) {
    return widget ? vkc::pui::__liveWindow(widget->nativeControl()) : nullptr;
}

// Copies the pop-up's widget list into a vector, in list order, so it can be indexed and compared.
// A missing list counts as empty; the pop-up itself and its window must exist.
std::vector<Widget*> listedIn(const BorderlessPanel* popup) {
    vkc::utils::List<Widget*>* widgets = popup->window()->widgets();
    return widgets ? std::vector<Widget*>(widgets->begin(), widgets->end()) : std::vector<Widget*>{};
}

RECT screenRect(HWND window) {
    // Zeroed first, so a failed GetWindowRect yields an empty rectangle rather than stack
    // contents.
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Builds one node with its id used twice and appends the children in the order given, which is
// what index paths count. With roots A{A0} and B{B0}, path {1, 0} is B0. The node is returned raw,
// to be placed under a parent or into a vector for replaceEntries.
BaseTreeEntryData* treeNode(const std::string& id, std::vector<BaseTreeEntryData*> children = {}) {
    auto* node = new TreeEntryData<void*>(id, id, nullptr, true, false);
    for (BaseTreeEntryData* child : children)
        node->children.pushBack(child);
    return node;
}

// The two-column counterpart of treeNode: node "A" carries the strings "A" and "A1", matching the
// two columns of the view that uses it. The second string is cell text, not the id of a child.
BaseTreeColumnEntryData* columnNode(const std::string& id, std::vector<BaseTreeColumnEntryData*> children = {}) {
    auto* node = new TreeColumnEntryData(id, {id, id + "1"}, std::vector<EntryImageIDs>{}, true, false);
    for (BaseTreeColumnEntryData* child : children)
        node->children.pushBack(child);
    return node;
}

// Owns the content panel and the source widgets, opens the pop-up through a label, and compares
// drawing resources before and after each scenario. The tests add sources first, then call open(),
// because the twins are made from what the content holds by then.
class TwinsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Read after the base fixture is up, so its own resources belong to the baseline, and
        // before the content panel exists, so whatever the panel takes must be given back.
        dcsAtStart = win32sim::liveDeviceContexts();
        gdiAtStart = win32sim::liveGdiObjects();
        const vkc::core::ImageIDs icons;
        content = std::make_unique<Panel>("Content", Size(320, 280), false, false, &icons);
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks its pointers before use.
        ASSERT_NE(content->window(), nullptr);
    }

    void TearDown() override {
        // The opener goes first (and its pop-up with it), then the sources, then their panel.
        if (opener)
            destroy(opener);
        // Cleared so that nothing reaches the destroyed label afterwards; open() also takes null
        // to mean that it must make a new opener.
        opener = nullptr;
        // Fetched directly rather than through ui(), which records a failure for null globals and
        // then dereferences them; here null just means there is nothing to clear.
        vkc::pui::__PluginGlobals* globals = vkc::pui::__uiGlobals();
        // A pop-up can outlive its opener, for instance when its deletion was handed to the
        // scheduler. Whatever is still listed is deleted now, before the sources it refers to.
        if (globals && !globals->borderlessPanels.isEmpty())
            preShutdown();
        // The panel was given raw pointers, so each source is taken out of it before being
        // deleted. One test destroys the content itself, hence the null check.
        for (auto& source : sources) {
            if (content)
                content->removeWidget(source.get());
        }
        sources.clear();
        tabOrders.clear();
        groups.clear();
        content.reset();
        // Lets messages that are already queued be handled before the counts are read.
        win32sim::pumpMessages();
        // Every scenario gives back the device contexts and drawing objects it took.
        EXPECT_EQ(win32sim::liveDeviceContexts(), dcsAtStart);
        // Compared kind by kind, so a failure tells whether brushes, pens or bitmaps were kept.
        const win32sim::LiveGdiObjects gdi = win32sim::liveGdiObjects();
        EXPECT_EQ(gdi.brushes, gdiAtStart.brushes);
        EXPECT_EQ(gdi.pens, gdiAtStart.pens);
        EXPECT_EQ(gdi.bitmaps, gdiAtStart.bitmaps);
        // Runs after the comparison, since the baseline includes what the base fixture holds and
        // it must still be holding it when the counts are read.
        UiFixture::TearDown();
    }

    // The expectation records a failure but cannot stop the caller: gtest's ASSERT macros need a
    // function returning void, and this one returns a reference. The globals must therefore exist
    // when it is called.
    vkc::pui::__PluginGlobals& ui() {
        vkc::pui::__PluginGlobals* globals = vkc::pui::__uiGlobals();
        EXPECT_NE(globals, nullptr);
        return *globals;
    }

    // Hands the content a raw pointer and keeps ownership in the sources vector. The order of
    // calls is the content order, which the opening test checks against the twins. The returned
    // pointer holds until the test erases the source or the vector is cleared.
    template <class W> W* source(std::unique_ptr<W> widget) {
        W* raw = widget.get();
        content->addWidget(raw);
        sources.push_back(std::move(widget));
        return raw;
    }

    // Counts the runs of a source callback, with the context depth and the widget recorded for `kind` inside it.
    Calls counting(Seen& seen, Widget*& (vkc::pui::__PluginGlobals::*kind)(), std::function<void()> also = {}) {
        // Keeps a reference to the Seen, so that object has to outlive the callback's last run;
        // the slot accessor and the extra function are held by value.
        return Calls([this, &seen, kind, also] {
            ++seen.runs;
            seen.depth = host.contextDepth();
            // Read while the callback runs, because the slot is meant to name the widget whose
            // callback is in progress. It is taken before the extra function, which may change or
            // delete things.
            seen.recorded = (ui().*kind)();
            if (also)
                also();
        });
    }

    // The label that opens the content's pop-up, and the click that opens it.
    BorderlessPanel* open() {
        // The label is made once per test and reused by later calls. The content is attached only
        // at that moment, so a test that gives the opener another panel has to put the content
        // back itself.
        if (!opener) {
            opener = add(std::make_unique<Label>(Point(10, 10), 80, "Opens"));
            opener->setPopupPanel(content.get());
        }
        EXPECT_TRUE(click(opener));
        // Read after the click, since the click is what opens the pop-up.
        BorderlessPanel* popup = opener->popup();
        EXPECT_NE(popup, nullptr);
        // The expectation above does not end the function, so the pointer is tested again before
        // it is dereferenced.
        EXPECT_TRUE(popup && popup->isVisible());
        return popup;
    }

    // Gives null both when the source has no twin and when the twin is of another class, so one
    // null check in a test covers the two.
    template <class W> W* twinOf(BorderlessPanel* popup, const W* source) {
        return dynamic_cast<W*>(popup->twinOf(source));
    }

    // What the plug-in's pre-shutdown does to the pop-ups: hides them, then deletes every listed one.
    void preShutdown() {
        vkc::pui::hideBorderlessPanels();
        // The list is read afresh each round, and the panel is taken off it before the delete. The
        // loop therefore ends however the destructor treats the list, and no iterator is held
        // across a deletion.
        while (!ui().borderlessPanels.isEmpty()) {
            BorderlessPanel* panel = ui().borderlessPanels.front();
            ui().borderlessPanels.popFront();
            delete panel;
        }
    }

    // Runs what the scheduler holds now.
    void runScheduler() {
        // The simulated clock moves first, so work that falls due within these 20 ms can run in
        // the pump that follows.
        win32sim::advanceClock(win32sim::ticksForMilliseconds(20));
        win32sim::pumpMessages();
    }

    std::unique_ptr<Panel> content;
    // Owns the source widgets; the content refers to the same objects by raw pointer. Erasing an
    // entry deletes the widget, so it is taken out of the content first.
    std::vector<std::unique_ptr<Widget>> sources;
    std::vector<std::unique_ptr<TabOrder>> tabOrders;
    std::vector<std::unique_ptr<RadioButtonGroup>> groups;
    // Null means that there is no opener: either open() has not run yet, or a test destroyed the
    // label and cleared this so that TearDown does not destroy it twice.
    Label* opener = nullptr;
    size_t dcsAtStart = 0;
    win32sim::LiveGdiObjects gdiAtStart;
};

// With no twin callback running, dispose() deletes the panel before it returns. The test with a
// callback that discards its own pop-up covers the case where deletion has to wait.
TEST_F(TwinsTest, DisposingAnIdlePanelDeletesItAtOnce) {
    auto* panel = new BorderlessPanel(false, vkc::aip::Point(0, 0), vkc::aip::Size(50, 40));
    // Saved beforehand, because the panel cannot be asked after dispose(). Address and serial
    // together identify one panel, even if a later one is allocated at the same address.
    const uint64_t serial = panel->serial();
    ASSERT_TRUE(vkc::pui::isLiveBorderlessPanel(panel, serial));
    panel->dispose();
    // The pointer is merely compared with the list's entries here; the object behind it is gone.
    EXPECT_FALSE(ui().borderlessPanels.contains(panel));
}

// Checks the pop-up's structure straight after opening: pairs, stacking, types, geometry, the
// forwarding callback and the tab order.
TEST_F(TwinsTest, OpeningPlacesOneTwinPerSourceInContentOrderOffsetByThree) {
    auto* box = source(std::make_unique<Box>(Rect(200, 200, 60, 40), "Group", false, false));
    auto* button = source(std::make_unique<Button>(Point(10, 10), 80, "Go", nullptr));
    auto* field = source(std::make_unique<TextField>(Point(10, 40), 100, "text"));
    auto* check = source(std::make_unique<Checkbox>(Point(10, 70), 100, "Check", 0));
    auto* web = source(std::make_unique<WebView>(Rect(150, 10, 100, 80)));
    button->setClickCallback(new Calls([] {}));
    // The source tab order runs against the content order.
    tabOrders.push_back(std::make_unique<TabOrder>());
    // Appended as check, field, button, while the content holds button, field, check. A twin tab
    // order derived from the content order would come out reversed and fail the last assertion.
    tabOrders.back()->append(check);
    tabOrders.back()->append(field);
    tabOrders.back()->append(button);

    BorderlessPanel* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<Widget*> sourceOrder{box, button, field, check, web};
    // Sizes are asserted before the loop, so that indexing the pairs and the placed widgets stays
    // in range.
    ASSERT_EQ(popup->twinPairs().size(), sourceOrder.size());
    std::vector<Widget*> placed = listedIn(popup);
    ASSERT_EQ(placed.size(), sourceOrder.size());
    for (size_t i = 0; i < sourceOrder.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup->twinPairs().at(i).second, sourceOrder[i]);
        EXPECT_EQ(placed[i], popup->twinPairs().at(i).first) << "twins are stacked in content order";
        EXPECT_EQ(placed[i]->type(), sourceOrder[i]->type());
    }

    Button* twin = twinOf(popup, button);
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(hwnd(twin), nullptr);
    // Both rectangles are in screen coordinates, so their difference is the twin's place inside
    // the view wherever the pop-up happened to open.
    const RECT view = screenRect(popup->window()->nativeView()->GetSafeHwnd());
    const RECT control = screenRect(hwnd(twin));
    // The source button lies at (10, 10) in the content and the twin is shifted by 3 each way: 10
    // + 3 = 13.
    EXPECT_EQ(control.left - view.left, 13);
    EXPECT_EQ(control.top - view.top, 13);
    const RECT outer = screenRect(popup->nativeDialog()->GetSafeHwnd());
    // The content measures 320 by 280 and gets 3 on each side: 320 + 6 = 326 wide and 280 + 6 =
    // 286 high.
    EXPECT_EQ(outer.right - outer.left, 326);
    EXPECT_EQ(outer.bottom - outer.top, 286);

    // The twin runs the forwarding, never a copy of the source's own callback.
    ASSERT_NE(twin->clickCallback(), nullptr);
    // The cast succeeds only for a callback bound to a BorderlessPanel, which a copied Calls is
    // not; the target must then be this very pop-up.
    auto* forward = dynamic_cast<vkc::core::__Callback<BorderlessPanel>*>(twin->clickCallback());
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->target(), popup);
    auto* webTwin = twinOf(popup, web);
    ASSERT_NE(webTwin, nullptr);
    EXPECT_EQ(dynamic_cast<ClickWidget*>(webTwin), nullptr);
    // A missing twin would also cast to null, but the loop above has already matched the box with
    // a placed widget of its own type.
    EXPECT_EQ(dynamic_cast<ClickWidget*>(popup->twinOf(box)), nullptr);

    ASSERT_EQ(popup->twinTabOrders().size(), 1u);
    const std::vector<Widget*> tabbed(popup->twinTabOrders().at(0)->widgets()->begin(),
                                      popup->twinTabOrders().at(0)->widgets()->end());
    EXPECT_EQ(tabbed, (std::vector<Widget*>{popup->twinOf(check), popup->twinOf(field), popup->twinOf(button)}))
        << "the source tab order's own sequence";
}

// Follows one click both ways. The twin goes from 0 to 1, the source takes the 1 before its
// callback runs, the callback sets the source to -1, and the twin ends at -1 too.
TEST_F(TwinsTest, AClickOnATwinCheckboxReachesTheSourceAndTheTwinFollowsWhatTheCallbackLeft) {
    auto* check = source(std::make_unique<Checkbox>(Point(10, 10), 100, "Check", 0));
    Seen seen;
    // A value the check box is not given anywhere in this test, so a callback that did not run
    // shows up in the comparison.
    int stateSeen = -99;
    check->setClickCallback(new Calls(counting(seen, &vkc::pui::__PluginGlobals::clickingWidget, [&] {
        stateSeen = check->state();
        check->setState(-1);
    })));
    BorderlessPanel* popup = open();
    Checkbox* twin = twinOf(popup, check);
    ASSERT_NE(twin, nullptr);

    ASSERT_TRUE(click(twin));
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(stateSeen, 1) << "the twin's new state reached the source before its callback";
    EXPECT_EQ(seen.depth, 2) << "the twin's fire and the source's each push the context";
    EXPECT_EQ(seen.recorded, check);
    EXPECT_EQ(twin->state(), -1);
    // Both pushes have been undone by the time the click returns.
    EXPECT_EQ(host.contextDepth(), 0);
}

// One source button passes through three styles. Its twin forwards the click in each case, and the
// style decides whether the pop-up stays open afterwards.
TEST_F(TwinsTest, ADefaultOrCancelButtonTwinClosesThePopUpAndAPlainOneLeavesItOpen) {
    struct Case {
        const char* name;
        int32_t style;
        bool staysOpen;
    } const cases[] = {
        {"default", Button::kDefaultStyle, false},
        {"cancel", Button::kCancelStyle, false},
        {"plain", Button::kPlainStyle, true},
    };
    auto* button = source(std::make_unique<Button>(Point(10, 10), 80, "Go", nullptr));
    Seen seen;
    button->setClickCallback(new Calls(counting(seen, &vkc::pui::__PluginGlobals::clickingWidget)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the pop-up is opened for this round, so the opening carries the style over to
        // the twin, as the check on the twin's style confirms.
        button->setStyle(c.style);
        // After the default and cancel rounds the pop-up is hidden, so it is opened again through
        // the label; one that is still showing is used as it is.
        BorderlessPanel* popup = opener && opener->popup() && opener->popup()->isVisible() ? opener->popup() : open();
        Button* twin = twinOf(popup, button);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->style(), c.style);
        // The counter runs on through the cases, so each round is judged by its increase.
        const int before = seen.runs;
        ASSERT_TRUE(click(twin));
        EXPECT_EQ(seen.runs, before + 1);
        EXPECT_EQ(seen.recorded, button);
        // Closing hides the pop-up without deleting it, so the pointer can still be asked here.
        EXPECT_EQ(popup->isVisible(), c.staysOpen);
        win32sim::advanceClock(win32sim::ticksForMilliseconds(500));
    }
}

// Each key changes the twin, then the source, and then the twin is synced back. If that sync moved
// the caret to the start, "b" would land before "a" and the second text would read "ba" instead of
// "ab".
TEST_F(TwinsTest, TypingInATwinFieldUpdatesTheSourceAtEveryKeyAndKeepsTheCaret) {
    auto* field = source(std::make_unique<TextField>(Point(10, 10), 120, ""));
    std::vector<std::string> texts;
    std::vector<std::string> keys;
    Seen changing;
    field->setValueChangingCallback(new Calls(counting(changing, &vkc::pui::__PluginGlobals::valueChangingWidget, [&] {
        texts.push_back(field->text());
        keys.push_back(field->lastKeyText());
    })));
    BorderlessPanel* popup = open();
    TextField* twin = twinOf(popup, field);
    ASSERT_NE(twin, nullptr);
    // The click gives the twin the keyboard focus, so the typed characters go to it and not to the
    // source.
    ASSERT_TRUE(click(twin));
    win32sim::typeText("ab");
    win32sim::pumpMessages();

    EXPECT_EQ(changing.runs, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(changing.recorded, field);
    EXPECT_EQ(changing.depth, 2);
    // Start at -1 so that values left unset cannot match the expected 2 and 0.
    int32_t start = -1;
    int32_t length = -1;
    ASSERT_TRUE(twin->selection(start, length));
    EXPECT_EQ(start, 2) << "the caret stays after what was typed";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(twin->text(), "ab");
}

// The same round trip as for the text field, but the selection is read from the combo box's inner
// edit window, where the characters arrive.
TEST_F(TwinsTest, TypingInATwinComboKeepsItsEditSelectionAcrossTheResync) {
    EntryVector rows;
    rows.pushBack(new EntryData<void*>("1", "One", true, nullptr));
    rows.pushBack(new EntryData<void*>("2", "Two", true, nullptr));
    auto* combo = source(std::make_unique<ComboBox>(Point(10, 10), 120, rows, ""));
    std::vector<std::string> texts;
    combo->setValueChangingCallback(new Calls([&] { texts.push_back(combo->currentText()); }));
    BorderlessPanel* popup = open();
    ComboBox* twin = twinOf(popup, combo);
    ASSERT_NE(twin, nullptr);
    // GetTopWindow returns the first child in the Z order, used here as the combo box's edit
    // control. The click and the selection query have to go to that child, not to the combo
    // window.
    const HWND edit = GetTopWindow(hwnd(twin));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(win32sim::click(edit, POINT{5, 5}));
    win32sim::pumpMessages();
    // The caret position expected after each key: 1 after "x", 2 after "y". Start and end must
    // agree, meaning that nothing is selected; otherwise the next key would replace the selected
    // text.
    struct Case {
        const char* key;
        DWORD caret;
    } const cases[] = {{"x", 1}, {"y", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        win32sim::typeText(c.key);
        win32sim::pumpMessages();
        DWORD start = 0;
        DWORD end = 0;
        // EM_GETSEL writes both ends through the pointers passed as its parameters, so the two
        // variables have to be DWORDs.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, c.caret);
        EXPECT_EQ(end, c.caret);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "xy"}));
    EXPECT_EQ(combo->currentText(), "xy");
}

// Runs one scenario over five kinds of widget: select on the twin, fire its value-changed
// callback, and find the same selection in the source.
TEST_F(TwinsTest, SelectingInAListLikeTwinSelectsTheSameInTheSource) {
    // The list and the pop-up menu get separate entry objects with the same ids, so that no row is
    // shared between two widgets.
    EntryVector listRows;
    EntryVector menuRows;
    for (const char* id : {"a", "b", "c"}) {
        listRows.pushBack(new EntryData<void*>(id, id, true, nullptr));
        menuRows.pushBack(new EntryData<void*>(id, id, true, nullptr));
    }
    auto* list = source(std::make_unique<ListView>(Rect(10, 10, 100, 60), listRows, ""));
    // Starts on "a", index 0, while the other widgets are given no selection; row 1 is therefore a
    // change for the menu as well.
    auto* menu = source(std::make_unique<PopupMenu>(Point(120, 10), 80, menuRows, "a"));
    auto* columns = source(std::make_unique<ColumnView>(Rect(10, 80, 200, 60), std::vector<std::string>{"A", "B", "C"},
                                                        true, std::vector<double>{60, 60, 60}));
    ColumnEntryVector columnRows;
    for (const char* id : {"r0", "r1", "r2"})
        columnRows.pushBack(new ColumnEntryData(id, {id, "x", "y"}, std::vector<EntryImageIDs>{}, true));
    columns->replaceEntries(columnRows, true);
    auto* tree = source(std::make_unique<HierarchicalView>(Rect(10, 150, 100, 100)));
    TreeEntryVector treeRows;
    treeRows.pushBack(treeNode("A", {treeNode("A0")}));
    treeRows.pushBack(treeNode("B", {treeNode("B0")}));
    tree->replaceEntries(treeRows, true);
    auto* treeColumns = source(std::make_unique<HierColumnView>(
        Rect(120, 150, 180, 100), std::vector<std::string>{"N", "V"}, true, std::vector<double>{80, 80}));
    TreeColumnEntryVector treeColumnRows;
    treeColumnRows.pushBack(columnNode("A", {columnNode("A0")}));
    treeColumnRows.pushBack(columnNode("B", {columnNode("B0")}));
    treeColumns->replaceEntries(treeColumnRows, true);

    // A map, because references to its elements stay valid while others are inserted. Each
    // callback below keeps a reference to its own entry, which a growing vector could move.
    std::map<Widget*, Seen> seen;
    for (Widget* widget : std::vector<Widget*>{list, menu, columns, tree, treeColumns})
        dynamic_cast<ValueChangedWidget*>(widget)->setValueChangedCallback(
            new Calls(counting(seen[widget], &vkc::pui::__PluginGlobals::valueChangedWidget)));
    // Opened after the rows are in place and the callbacks set, so the twins start with the full
    // contents.
    BorderlessPanel* popup = open();

    // What each native control does when the user selects: store the selection, then report it.
    struct Case {
        const char* name;
        Widget* source;
        std::function<void(Widget&)> select;
        std::function<bool()> sourceSelected;
    } const cases[] = {
        {"list row 1", list, [](Widget& t) { dynamic_cast<ListView&>(t).selectIndex(1); },
         [&] { return list->selectedIndex() == 1; }},
        {"pop-up menu row 1", menu, [](Widget& t) { dynamic_cast<PopupMenu&>(t).selectIndex(1); },
         [&] { return menu->selectedIndex() == 1; }},
        {"column view row 1", columns, [](Widget& t) { dynamic_cast<ColumnView&>(t).selectIndex(1); },
         [&] { return columns->selectedIndex() == 1; }},
        {"tree node {1, 0}", tree,
         [](Widget& t) {
             // Path {1, 0} is the first child of the second root: B, then B0.
             dynamic_cast<HierarchicalView&>(t).selectIndexPath({1, 0});
         },
         [&] {
             return tree->selectedIndexPath() == std::vector<int32_t>{1, 0};
         }},
        {"tree columns node {1, 0}", treeColumns,
         [](Widget& t) {
             dynamic_cast<HierColumnView&>(t).selectIndexPath({1, 0});
         },
         [&] {
             return treeColumns->selectedIndexPath() == std::vector<int32_t>{1, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* twin = popup->twinOf(c.source);
        ASSERT_NE(twin, nullptr);
        // Makes sure that the source does not have the wanted selection yet, so the later check
        // shows a change.
        EXPECT_FALSE(c.sourceSelected());
        c.select(*twin);
        // Selecting has changed the twin alone; firing is what carries the selection to the source
        // and runs the source's callback.
        dynamic_cast<ValueChangedWidget*>(twin)->fireValueChanged();
        EXPECT_TRUE(c.sourceSelected());
        // Exactly one run also shows that syncing the twins afterwards does not set the source's
        // callback off again.
        EXPECT_EQ(seen[c.source].runs, 1);
        EXPECT_EQ(seen[c.source].recorded, c.source);
        EXPECT_EQ(seen[c.source].depth, 2);
    }
}

// The twin holds copies of the rows, so the row clicked there has to be translated by id into the
// source's own object before the source's callback asks for it.
TEST_F(TwinsTest, ACellClickOnATwinNamesTheSourcesRowOfTheSameIdOnlyWhileItsCallbackRuns) {
    auto* columns = source(std::make_unique<ColumnView>(Rect(10, 10, 200, 80), std::vector<std::string>{"A", "B", "C"},
                                                        true, std::vector<double>{60, 60, 60}));
    ColumnEntryVector rows;
    for (const char* id : {"r0", "r1", "r2"})
        rows.pushBack(new ColumnEntryData(id, {id, "x", "y"}, std::vector<EntryImageIDs>{}, true));
    columns->replaceEntries(rows, true);
    Seen seen;
    BaseColumnEntryData* row = nullptr;
    // Differs from the -1 that the source reports when there is no click, so an untouched variable
    // cannot be taken for that answer.
    int32_t column = -5;
    columns->setCellClickCallback(new Calls(counting(seen, &vkc::pui::__PluginGlobals::cellClickWidget, [&] {
        row = columns->clickedEntry();
        column = columns->clickedColumn();
    })));
    BorderlessPanel* popup = open();
    ColumnView* twin = twinOf(popup, columns);
    ASSERT_NE(twin, nullptr);

    // Passes the twin's own entry "r1" and column 2. The source callback should find the source's
    // "r1" under clickedEntry() and the same column number.
    ASSERT_TRUE(twin->fireCellClick(twin->entries()->at(1), 2));
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(row, columns->entries()->at(1)) << "the source's own row, not the twin's copy";
    EXPECT_EQ(column, 2);
    // The clicked row and column are cleared when the callback has ended, so code that needs them
    // has to read them inside it.
    EXPECT_EQ(columns->clickedEntry(), nullptr);
    EXPECT_EQ(columns->clickedColumn(), -1);
}

// Opens A and then A1 by clicking the expand buttons of the twin, and checks that the source nodes
// A and A/A1 follow. The second click also covers a source that is edited from within its own
// expansion callback.
TEST_F(TwinsTest, ExpandingATwinTreeNodeExpandsTheSourceNodeOfTheSameIdPath) {
    auto* tree = source(std::make_unique<HierarchicalView>(Rect(10, 10, 150, 150)));
    TreeEntryVector rows;
    rows.pushBack(treeNode("A", {treeNode("A0"), treeNode("A1", {treeNode("A10")})}));
    rows.pushBack(treeNode("B", {treeNode("B0")}));
    tree->replaceEntries(rows, true);
    Seen seen;
    std::vector<std::string> expanded;
    tree->setExpansionCallback(new Calls(counting(seen, &vkc::pui::__PluginGlobals::expansionWidget, [&] {
        // The expanded node can be asked for during the callback; after the clicks the test
        // expects null.
        BaseTreeEntryData* node = tree->expandedNode();
        // Records the id with "+" for expanded and "-" for collapsed, so opening A gives "A+".
        expanded.push_back(node ? node->id() + (node->isExpanded() ? "+" : "-") : "null");
        // The callback changes the source; the twin shows it afterwards.
        if (node && node->id() == "A1")
            node->children.pushBack(treeNode("A11"));
    })));
    BorderlessPanel* popup = open();
    HierarchicalView* twin = twinOf(popup, tree);
    ASSERT_NE(twin, nullptr);
    const HWND control = hwnd(twin);
    ASSERT_NE(control, nullptr);

    // A has to be opened first: its child A1, at path {0, 1}, has a button to click only once A is
    // expanded.
    ASSERT_TRUE(click(twin, tree::buttonPoint(control, tree::itemAt(control, {0}))));
    // Looked up again because the first click synced the twins. The control handle is not
    // refreshed, so the steps that follow rely on the twin keeping its native window.
    twin = twinOf(popup, tree);
    ASSERT_TRUE(click(twin, tree::buttonPoint(control, tree::itemAt(control, {0, 1}))));

    EXPECT_EQ(expanded, (std::vector<std::string>{"A+", "A1+"}));
    EXPECT_EQ(seen.runs, 2);
    EXPECT_TRUE(tree->entries()->at(0)->children.at(1)->isExpanded());
    EXPECT_EQ(tree->expandedNode(), nullptr);
    // A1 began with A10 and the callback added A11 to the source, so the twin must now have two
    // children there.
    ASSERT_EQ(twin->entries()->at(0)->children.at(1)->children.size(), 2u) << "the twin shows the source's tree";
    EXPECT_EQ(twin->entries()->at(0)->children.at(1)->children.at(1)->id(), "A11");
    // Asks the native tree as well, since the twin's entries could be right while the control
    // still shows the old children.
    EXPECT_EQ(tree::childCount(control, tree::itemAt(control, {0, 1})), 2);
}

// Covers three widgets with different callbacks: the slider while it is dragged, the stepper's up
// and down, and the colour well's change.
TEST_F(TwinsTest, SlidersSteppersAndWellsCarryTheirValueToTheSource) {
    auto* slider = source(std::make_unique<Slider>(Rect(10, 10, 150, 20), 0.25));
    auto* stepper = source(std::make_unique<Stepper>(Rect(10, 40, 16, 24)));
    auto* well = source(std::make_unique<ColorWell>(Rect(40, 40, 30, 20), vkc::aip::ArtColor()));
    std::vector<double> values;
    slider->setValueChangingCallback(new Calls([&] { values.push_back(slider->value()); }));
    Seen up;
    Seen down;
    stepper->setUpCallback(new Calls(counting(up, &vkc::pui::__PluginGlobals::clickingWidget)));
    stepper->setDownCallback(new Calls(counting(down, &vkc::pui::__PluginGlobals::clickingWidget)));
    Seen changed;
    well->setValueChangedCallback(new Calls(counting(changed, &vkc::pui::__PluginGlobals::valueChangedWidget)));
    BorderlessPanel* popup = open();

    Slider* sliderTwin = twinOf(popup, slider);
    ASSERT_NE(sliderTwin, nullptr);
    // 0.5 and 0.75 are exact in binary, so the recorded doubles can be compared for equality. Each
    // step sets the twin alone and then fires, as a drag would.
    for (double step : {0.5, 0.75}) {
        sliderTwin->setValue(step);
        sliderTwin->fireValueChanging();
    }
    EXPECT_EQ(values, (std::vector<double>{0.5, 0.75}));

    Stepper* stepperTwin = twinOf(popup, stepper);
    ASSERT_NE(stepperTwin, nullptr);
    // The stepper is 16 by 24, so (8, 4) lies in its upper half and must reach the up callback;
    // the down counter shows that the other one stays quiet.
    ASSERT_TRUE(click(stepperTwin, POINT{8, 4}));
    EXPECT_EQ(up.runs, 1);
    EXPECT_EQ(down.runs, 0);

    ColorWell* wellTwin = twinOf(popup, well);
    ASSERT_NE(wellTwin, nullptr);
    // Plain red, unlike the default colour the well was built with, so equality at the end shows
    // that the value travelled.
    const vkc::aip::ArtColor picked = vkc::aip::ArtColor::fromRGB(1.0, 0.0, 0.0);
    wellTwin->setColor(picked);
    wellTwin->fireValueChanged();
    EXPECT_EQ(changed.runs, 1);
    EXPECT_TRUE(well->color() == picked);
}

// Two sources share a group and a third has none. The twins must mirror that with a group of their
// own, so that choosing one twin clears the other without touching the sources' group object.
TEST_F(TwinsTest, RadioTwinsJoinOneTwinGroupPerSourceGroup) {
    auto* first = source(std::make_unique<RadioButton>(Point(10, 10), 80, "One", 1, false));
    auto* second = source(std::make_unique<RadioButton>(Point(10, 30), 80, "Two", 0, false));
    auto* alone = source(std::make_unique<RadioButton>(Point(10, 50), 80, "Alone", 0, false));
    groups.push_back(std::make_unique<RadioButtonGroup>());
    groups.back()->add(first);
    groups.back()->add(second);
    Seen seen;
    second->setClickCallback(new Calls(counting(seen, &vkc::pui::__PluginGlobals::clickingWidget)));
    BorderlessPanel* popup = open();

    ASSERT_EQ(popup->twinRadioGroups().size(), 1u);
    RadioButtonGroup* twinGroup = popup->twinRadioGroups().at(0);
    auto* secondTwin = twinOf(popup, second);
    ASSERT_NE(secondTwin, nullptr);
    EXPECT_TRUE(twinGroup->contains(twinOf(popup, first)));
    EXPECT_TRUE(twinGroup->contains(secondTwin));
    // A source outside a group gives a twin outside a group, not a group of one.
    EXPECT_EQ(twinOf(popup, alone)->group(), nullptr);

    // The second source turns on, its group turns the first one off, and the sync then shows the
    // same on the twins.
    ASSERT_TRUE(click(secondTwin));
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(second->state(), 1);
    EXPECT_EQ(first->state(), 0);
    EXPECT_EQ(twinOf(popup, first)->state(), 0);
    // The click has synced the twins, so the groups are counted anew: one source group must still
    // give one twin group. The pointer taken before the click is not used past this point.
    ASSERT_EQ(popup->twinRadioGroups().size(), 1u) << "rebuilt, not added to";
}

// A label's link to a field is translated to the twin of that field. A field outside the content
// has no twin, so the label's twin gets no link at all.
TEST_F(TwinsTest, LabelTwinsLinkToTheTwinOfAFieldInTheContentOnly) {
    auto* field = source(std::make_unique<TextField>(Point(60, 10), 100, "in"));
    auto* inside = source(std::make_unique<Label>(Point(10, 10), 40, "In"));
    auto* outside = source(std::make_unique<Label>(Point(10, 40), 40, "Out"));
    // Placed in the fixture's window and not in the content, so the pop-up makes no twin for it.
    auto* far = add(std::make_unique<TextField>(Point(200, 200), 80, "far"));
    inside->setTextField(field);
    outside->setTextField(far);
    BorderlessPanel* popup = open();
    EXPECT_EQ(twinOf(popup, inside)->textField(), popup->twinOf(field));
    // Without this, the comparison above would also hold if both sides were null.
    EXPECT_NE(popup->twinOf(field), nullptr);
    EXPECT_EQ(twinOf(popup, outside)->textField(), nullptr);
    // The label lives on until TearDown, so its link is dropped before the field it points to is
    // destroyed.
    outside->setTextField(nullptr);
    destroy(far);
}

// The source is deleted in the middle of its own click. What comes after the callback must neither
// read the label nor move the focus to the field it was linked to.
TEST_F(TwinsTest, ASourceLabelDeletedByItsOwnClickIsNotTouchedAgain) {
    auto* field = source(std::make_unique<TextField>(Point(60, 10), 100, "in"));
    auto* label = source(std::make_unique<Label>(Point(10, 10), 40, "In"));
    label->setTextField(field);
    int runs = 0;
    label->setClickCallback(new Calls([&] {
        ++runs;
        // Taken out of the content first, so the panel holds no pointer to the label when the
        // erase below deletes it.
        content->removeWidget(label);
        // The erase destroys the label while its callback is still running. It relies on the label
        // being in the vector, which holds because this body runs once.
        sources.erase(std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.get() == label; }));
    }));
    BorderlessPanel* popup = open();
    Label* twin = twinOf(popup, label);
    ASSERT_NE(twin, nullptr);
    ASSERT_TRUE(click(twin));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(field->hasFocus()) << "the deleted source's link was followed";
    // The context pushed for the source is popped again even though the source went away in
    // between.
    EXPECT_EQ(host.contextDepth(), 0);
}

// Goes through nine kinds of widget, each with a fresh opening: focus the twin, press Escape, and
// expect the pop-up to close while the source's text stays as it was.
TEST_F(TwinsTest, EscapeInAnyFocusedTwinClosesThePopUp) {
    EntryVector listRows;
    EntryVector comboRows;
    for (const char* id : {"a", "b", "c"}) {
        listRows.pushBack(new EntryData<void*>(id, id, true, nullptr));
        comboRows.pushBack(new EntryData<void*>(id, id, true, nullptr));
    }
    std::vector<std::pair<const char*, Widget*>> kinds = {
        {"text field", source(std::make_unique<TextField>(Point(10, 10), 120, "abc"))},
        {"text view", source(std::make_unique<TextView>(Rect(10, 40, 120, 50), "abc", true))},
        {"combo box", source(std::make_unique<ComboBox>(Point(140, 10), 120, comboRows, "a"))},
        {"list view", source(std::make_unique<ListView>(Rect(140, 40, 100, 60), listRows, ""))},
        {"check box", source(std::make_unique<Checkbox>(Point(10, 110), 100, "Check", 0))},
        {"button", source(std::make_unique<Button>(Point(10, 140), 80, "Go", nullptr))},
        {"slider", source(std::make_unique<Slider>(Rect(10, 170, 150, 20), 0.25))},
        {"stepper", source(std::make_unique<Stepper>(Rect(170, 170, 16, 24)))},
        {"colour well", source(std::make_unique<ColorWell>(Rect(200, 170, 30, 20), vkc::aip::ArtColor()))},
    };
    for (const auto& [name, widget] : kinds) {
        SCOPED_TRACE(name);
        BorderlessPanel* popup = open();
        ASSERT_NE(popup, nullptr);
        const HWND twin = hwnd(popup->twinOf(widget));
        ASSERT_NE(twin, nullptr);
        SetFocus(twin);
        win32sim::pumpMessages();
        const HWND focused = GetFocus();
        // In a combo box the focus can pass to the inner edit window, so a focused child of the
        // twin counts as well.
        ASSERT_TRUE(focused == twin || GetParent(focused) == twin) << "the twin has the focus";
        const std::string textBefore = widget->text();
        // Zeroed before the key press, so that a positive value afterwards can only come from this
        // closing.
        popup->setLastCloseTime(0);
        win32sim::pressKey(VK_ESCAPE);
        win32sim::pumpMessages();
        EXPECT_FALSE(popup->isVisible());
        EXPECT_GT(popup->lastCloseTime(), 0) << "closed as every other way closes it, with its close time";
        EXPECT_EQ(widget->text(), textBefore) << "Escape is no character of the text";
        popup->setLastCloseTime(0); // the opener's guard runs on the wall clock
    }
}

// A modal pop-up does not return from show() until it ends, so the key press has to be arranged
// beforehand and delivered from inside the modal loop.
TEST_F(TwinsTest, EscapeInAFocusedTwinEndsAModalPopUp) {
    EntryVector listRows;
    for (const char* id : {"a", "b"})
        listRows.pushBack(new EntryData<void*>(id, id, true, nullptr));
    std::vector<std::pair<const char*, Widget*>> kinds = {
        {"text field", source(std::make_unique<TextField>(Point(10, 10), 120, "abc"))},
        {"list view", source(std::make_unique<ListView>(Rect(10, 40, 100, 40), listRows, ""))},
        {"stepper", source(std::make_unique<Stepper>(Rect(10, 90, 16, 24)))},
    };
    // Built directly on the stack instead of through the opener, and shown once for each kind of
    // widget.
    BorderlessPanel popup(true, Point(100, 100), Size(200, 150));
    popup.setContent(content.get());
    for (const auto& [name, widget] : kinds) {
        SCOPED_TRACE(name);
        // The twins exist as soon as the content is set, so their windows can be looked up before
        // the pop-up is shown.
        const HWND twin = hwnd(popup.twinOf(widget));
        ASSERT_NE(twin, nullptr);
        // Noted inside the modal step, because the pop-up is hidden by the time show() returns and
        // the focus can no longer be checked.
        bool focusedWhileOpen = false;
        // The step takes the window handle by value and reports through the flag, which stays
        // valid because show() runs within this same loop round.
        win32sim::onModal([twin, &focusedWhileOpen](HWND) {
            SetFocus(twin);
            focusedWhileOpen = GetFocus() == twin;
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
        popup.show(); // runs until the pop-up ends
        EXPECT_TRUE(focusedWhileOpen);
        EXPECT_FALSE(popup.isVisible());
        // The arranged step has been used up, so nothing is left over to run in the next round's
        // modal loop.
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
    }
    // Detaches the content before the pop-up goes out of scope, as the panel belongs to the
    // fixture and is still needed in TearDown.
    popup.setContent(nullptr);
}

// Loading a page again would restart it and add to its history, so a sync has to compare addresses
// first. The test counts real navigations rather than trusting the address alone.
TEST_F(TwinsTest, AWebViewTwinNavigatesOnlyWhenItsSourcesAddressDiffers) {
    auto* web = source(std::make_unique<WebView>(Rect(10, 10, 100, 80)));
    auto* slider = source(std::make_unique<Slider>(Rect(10, 100, 100, 20), 0.2));
    Seen changing;
    slider->setValueChangingCallback(new Calls(counting(changing, &vkc::pui::__PluginGlobals::valueChangingWidget)));
    // Navigated before opening, so the twin's first address comes from the opening itself.
    web->navigate("https://a.example/");
    BorderlessPanel* popup = open();
    WebView* twin = twinOf(popup, web);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->currentURL(), web->currentURL());
    // The log covers every web view, the source's included, so calls are filtered by the twin's
    // window and by name.
    const auto loadsOfTwin = [&] {
        size_t loads = 0;
        for (const win32sim::HtmlCall& call : win32sim::htmlLog())
            loads += call.view == hwnd(twin) && call.call == "Navigate2";
        return loads;
    };
    // Taken as the baseline, so the test does not depend on how many loads the opening itself
    // needs.
    const size_t loadsAtOpening = loadsOfTwin();
    const size_t historyAtOpening = win32sim::htmlState(hwnd(twin)).back;

    // Each step of another twin's drag resyncs every twin.
    Slider* twinSlider = twinOf(popup, slider);
    ASSERT_NE(twinSlider, nullptr);
    // Three steps give three syncs, and the call after the loop makes a fourth; with the address
    // unchanged, none of them may navigate.
    for (double value : {0.3, 0.4, 0.5}) {
        twinSlider->setValue(value);
        twinSlider->fireValueChanging();
    }
    popup->resync(false);
    EXPECT_EQ(changing.runs, 3);
    EXPECT_EQ(loadsOfTwin(), loadsAtOpening) << "the same address is not loaded again";
    EXPECT_EQ(win32sim::htmlState(hwnd(twin)).back, historyAtOpening);

    // This moves the source alone. The twin follows at the next sync, with exactly one more load.
    web->navigate("https://b.example/");
    popup->resync(false);
    EXPECT_EQ(twin->currentURL(), "https://b.example/");
    EXPECT_EQ(loadsOfTwin(), loadsAtOpening + 1);
}

// Setting null content must clear the pairs and the window's widget list together, and a later
// sync must not bring twins back.
TEST_F(TwinsTest, NullContentEmptiesThePopUpAndDeletesEveryTwin) {
    auto* check = source(std::make_unique<Checkbox>(Point(10, 10), 100, "Check", 0));
    auto* field = source(std::make_unique<TextField>(Point(10, 40), 100, "text"));
    BorderlessPanel* popup = open();
    auto deleted = std::make_shared<int>(0);
    // Each twin's forwarding callback goes with its twin.
    std::vector<Widget*> twins{popup->twinOf(check), popup->twinOf(field)};
    // Shows that there were two twins to remove, so the empty list afterwards means something.
    ASSERT_EQ(listedIn(popup).size(), 2u);
    popup->setContent(nullptr);
    EXPECT_TRUE(listedIn(popup).empty());
    EXPECT_TRUE(popup->twinPairs().isEmpty());
    // The source is still alive and in its panel; it is the pop-up that no longer knows it.
    EXPECT_EQ(popup->twinOf(check), nullptr);
    EXPECT_EQ(popup->content(), nullptr);
    popup->resync(true);
    EXPECT_TRUE(listedIn(popup).empty());
}

// The callback runs inside the twin's click, so deleting the pop-up there would destroy the twin
// under its own call. The pop-up is hidden and marked disposed instead, and the scheduler deletes
// it later. Two ways of discarding it are tried.
TEST_F(TwinsTest, ASourceCallbackThatDiscardsItsOwnPopUpLeavesItHiddenUntilTheSchedulerDeletesIt) {
    struct Case {
        const char* name;
        bool destroyOpener;
    } const cases[] = {{"another pop-up panel", false}, {"the opener destroyed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, since the round ends by clearing the sources.
        auto* check = source(std::make_unique<Checkbox>(Point(10, 10), 100, "Check", 0));
        const vkc::core::ImageIDs icons;
        Panel other("Other", Size(50, 50), false, false, &icons);
        // Declared before the callback that captures them by reference and filled in after
        // opening; the callback first runs at the click, when both are set.
        BorderlessPanel* popup = nullptr;
        uint64_t serial = 0;
        int runs = 0;
        check->setClickCallback(new Calls([&] {
            ++runs;
            if (c.destroyOpener) {
                destroy(opener);
                // Cleared inside the callback, so that neither the end of this round nor TearDown
                // uses the destroyed label.
                opener = nullptr;
            } else {
                opener->setPopupPanel(&other);
            }
            EXPECT_TRUE(vkc::pui::isLiveBorderlessPanel(popup, serial)) << "not deleted under its running twin";
            EXPECT_FALSE(popup->isVisible()) << "hidden at once";
        }));
        popup = open();
        serial = popup->serial();
        ASSERT_TRUE(click(popup->twinOf(check)));
        EXPECT_EQ(runs, 1);
        // Asserted before the pop-up is dereferenced in the next two checks: if it were already
        // deleted, they would read freed memory.
        ASSERT_TRUE(vkc::pui::isLiveBorderlessPanel(popup, serial));
        EXPECT_TRUE(popup->isDisposed());
        EXPECT_FALSE(popup->isVisible());
        runScheduler();
        // The address now serves only as a lookup key together with the serial.
        EXPECT_FALSE(vkc::pui::isLiveBorderlessPanel(popup, serial));
        // The other panel is local to this round, so an opener that survived is pointed back at
        // the content before that panel goes away.
        if (opener)
            opener->setPopupPanel(content.get());
        content->removeWidget(check);
        sources.clear();
    }
}

// The deletion is already waiting in the scheduler when pre-shutdown deletes the same panel. The
// waiting work must then find it gone and do nothing.
TEST_F(TwinsTest, PreShutdownAfterADeferredDeletionDeletesThePanelOnce) {
    auto* check = source(std::make_unique<Checkbox>(Point(10, 10), 100, "Check", 0));
    const vkc::core::ImageIDs icons;
    Panel other("Other", Size(50, 50), false, false, &icons);
    check->setClickCallback(new Calls([&] { opener->setPopupPanel(&other); }));
    BorderlessPanel* popup = open();
    // Saved while the panel exists, since it is needed after the deletion to ask whether the panel
    // is live.
    const uint64_t serial = popup->serial();
    ASSERT_TRUE(click(popup->twinOf(check)));
    ASSERT_TRUE(popup->isDisposed());
    preShutdown();
    EXPECT_FALSE(vkc::pui::isLiveBorderlessPanel(popup, serial));
    // Gives the waiting deletion its chance to run; a second delete of the same panel would happen
    // here.
    runScheduler();
    EXPECT_TRUE(ui().borderlessPanels.isEmpty());
}

// Here the source leaves the content but is not deleted, as the sources vector still owns it.
// Being out of the content is enough to cut its twin off.
TEST_F(TwinsTest, ASourceCallbackThatRemovesItsWidgetLeavesItsTwinInert) {
    auto* check = source(std::make_unique<Checkbox>(Point(10, 10), 100, "Check", 0));
    auto* field = source(std::make_unique<TextField>(Point(10, 40), 100, "kept"));
    // Has no callback of its own, which shows that a click on its twin syncs the others all the
    // same.
    auto* other = source(std::make_unique<Checkbox>(Point(10, 70), 100, "Other", 0));
    int runs = 0;
    check->setClickCallback(new Calls([&] {
        ++runs;
        content->removeWidget(check);
    }));
    BorderlessPanel* popup = open();
    Checkbox* twin = twinOf(popup, check);
    ASSERT_TRUE(click(twin));
    EXPECT_EQ(runs, 1);
    // Changes the source behind the pop-up's back. Its twin keeps "kept" until something causes a
    // sync, which makes the text a probe for whether one took place.
    field->setText("changed");
    ASSERT_TRUE(click(twin));
    EXPECT_EQ(runs, 1) << "a source out of the content is not reached";
    EXPECT_EQ(twinOf(popup, field)->text(), "kept") << "an inert twin's click resyncs nothing";
    ASSERT_TRUE(click(twinOf(popup, other)));
    EXPECT_EQ(twinOf(popup, field)->text(), "changed") << "the other twins still follow";
}

// The content panel dies before its pop-up and before its widgets, which the sources vector keeps
// alive. The pop-up must let go of the panel and stop reaching the widgets.
TEST_F(TwinsTest, DestroyingTheContentWhileThePopUpShowsHidesItAndForgetsTheSources) {
    auto* check = source(std::make_unique<Checkbox>(Point(10, 10), 100, "Check", 0));
    Seen seen;
    check->setClickCallback(new Calls(counting(seen, &vkc::pui::__PluginGlobals::clickingWidget)));
    BorderlessPanel* popup = open();
    Checkbox* twin = twinOf(popup, check);
    ASSERT_NE(twin, nullptr);
    content.reset();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->content(), nullptr);
    // The twin stays until the next content, reaching nothing.
    twin->fireClick();
    // Even a sync asked for directly has no content to work from, so it leaves the old twin in
    // place.
    popup->resync(true);
    EXPECT_EQ(seen.runs, 0);
    EXPECT_EQ(popup->twinOf(check), twin);
    opener->setPopupPanel(nullptr);
}

// Sends a whole gesture through the twin and checks that each event arrives once at the source,
// with the twin's coordinates, at the depth of two nested fires.
TEST_F(TwinsTest, MouseEventsOnACustomTwinRunTheSourcesCallbacksWithTheTwinsPoints) {
    auto* custom = source(std::make_unique<CustomWidget>(Rect(20, 20, 80, 60)));
    struct Record {
        std::string event;
        int depth;
        Point down;
        Point current;
    };
    std::vector<Record> records;
    // Makes one callback per event name. It reads the points from the source while the event is
    // being reported, so each record shows what a real callback would see. The name is a string
    // literal, so keeping its pointer is fine.
    const auto recording = [&](const char* event) {
        return new Calls([&records, custom, event, this] {
            Point down;
            Point current;
            Rect frame;
            custom->eventInfo(down, current, frame);
            records.push_back({event, host.contextDepth(), down, current});
        });
    };
    custom->setMouseEnterCallback(recording("enter"));
    custom->setMouseMoveCallback(recording("move"));
    custom->setMouseLeaveCallback(recording("leave"));
    custom->setMouseDownCallback(recording("down"));
    custom->setMouseDragCallback(recording("drag"));
    custom->setMouseUpCallback(recording("up"));
    BorderlessPanel* popup = open();
    CustomWidget* twin = twinOf(popup, custom);
    ASSERT_NE(twin, nullptr);
    const HWND control = hwnd(twin);
    ASSERT_NE(control, nullptr);

    // The simulated mouse takes screen coordinates, so the twin's client points are converted.
    const auto at = [control](int x, int y) {
        POINT point{x, y};
        ClientToScreen(control, &point);
        return point;
    };
    // The first move onto the twin must count as "enter" alone: the second one, to (12, 11),
    // supplies the single "move" expected below.
    win32sim::mouseMove(at(10, 10));
    win32sim::pumpMessages();
    win32sim::mouseMove(at(12, 11));
    win32sim::pumpMessages();
    win32sim::mouseDown();
    win32sim::pumpMessages();
    // A press inside a pop-up closes it once reported (the pointer leaves the hidden twin); the rest of the gesture
    // is what the control reports while it holds the pointer.
    EXPECT_FALSE(popup->isVisible());
    // Called on the twin directly because its window is hidden by now. With the press still in
    // progress, this move is reported as a drag.
    twin->mouseMove(Point(30, 25), 0);
    twin->mouseUp(0);
    // Releases the simulated button as well, so that it is not left down; "up" must still have
    // been reported just once.
    win32sim::mouseUp();
    win32sim::pumpMessages();

    std::vector<std::string> events;
    for (const Record& record : records)
        events.push_back(record.event);
    for (const char* expected : {"enter", "move", "down", "drag", "up", "leave"})
        EXPECT_EQ(std::count(events.begin(), events.end(), expected), 1) << expected;
    for (const Record& record : records) {
        SCOPED_TRACE(record.event);
        EXPECT_EQ(record.depth, 2);
        if (record.event == "down") {
            // The press came after the move to (12, 11), so those are the coordinates the source
            // must report as its down point.
            EXPECT_DOUBLE_EQ(record.down.x, 12);
            EXPECT_DOUBLE_EQ(record.down.y, 11);
        }
        if (record.event == "drag") {
            EXPECT_DOUBLE_EQ(record.current.x, 30);
            EXPECT_DOUBLE_EQ(record.current.y, 25);
        }
    }
    // Compared after the whole gesture, when the source's down point has been through several
    // syncs.
    EXPECT_EQ(custom->downPoint().x, twin->downPoint().x) << "the twin follows the source after each event";
}

// The draw callback draws on the source object, yet the result has to appear in the twin's window.
// The test reads the twin's pixels to prove it.
TEST_F(TwinsTest, ACustomTwinShowsWhatTheSourceDraws) {
    auto* custom = source(std::make_unique<CustomWidget>(Rect(20, 20, 40, 30)));
    int draws = 0;
    custom->setDrawCallback(new Calls([&] {
        ++draws;
        custom->setColor(vkc::aip::Color::red());
        custom->drawRect(Rect(2, 2, 10, 5), true);
    }));
    BorderlessPanel* popup = open();
    CustomWidget* twin = twinOf(popup, custom);
    ASSERT_NE(twin, nullptr);
    // Marks the whole twin as needing paint, so that rendering runs the draw callback instead of
    // relying on an earlier picture.
    InvalidateRect(hwnd(twin), nullptr, TRUE);
    const win32sim::Image picture = render(twin);
    // A lower bound, since the window may be painted more than once.
    EXPECT_GE(draws, 1);
    const COLORREF red = RGB(255, 0, 0);
    // The rectangle starts at (2, 2) and is 10 by 5, so it reaches to about (12, 7). Point (3, 3)
    // is inside it and (20, 20) outside, and both lie within the 40 by 30 twin.
    EXPECT_EQ(pixel(twin, 3, 3), red) << "inside the source's rectangle";
    EXPECT_NE(pixel(twin, 20, 20), red) << "outside it";
    EXPECT_EQ(host.contextDepth(), 0);
}

} // namespace
} // namespace vkctest
