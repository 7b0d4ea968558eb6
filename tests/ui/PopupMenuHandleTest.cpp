// The public pop-up menu: its entry copies and the selection operations over the platform menu, the blank entry's
// own record, empty entries, `duplicate` and `update`, the factory's pop-up menu row, and the menu on real controls
// driven by the user's clicks.
#include "HandlesFixture.h"
#include "UiFixture.h"

#include "vkccoreCallback.h"
#include "vkccoreListEntry.h"
#include "vkccorePopupMenu.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcComboSelEndOK.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::core::ListEntry;
using vkc::core::Point;
using vkc::core::PopupMenu;
using vkc::core::Rect;

constexpr int kPanelRow = 14; // a list row's height in a host panel
// The row a separator shows in the list: 56 en dashes, in place of the entry's own text "-".
const std::wstring kSeparatorLine(56, L'\u2013');

// Makes recognisable user data out of small numbers. The tests only compare these pointers and
// never follow them.
void* pointer(uintptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Runs a given function as a callback. A clone copies the std::function, so a lambda that captured
// a counter by reference still adds to the same counter from every copy.
class Counter : public vkc::core::Callback {
public:
    explicit Counter(std::function<void()> run) : run_(std::move(run)) {}
    void execute() override { run_(); }
    Callback* clone() const override { return new Counter(*this); }

private:
    std::function<void()> run_;
};

// The mode menu's four entries, user data 1..4.
std::vector<ListEntry> modes() {
    return {ListEntry("OX1_ID", "Vertical and horizontal", pointer(1), true),
            ListEntry("OX2_ID", "Preferences constrain angle", pointer(2), true),
            ListEntry("OX3_ID", "Object's dominant axis", pointer(3), true),
            ListEntry("OX4_ID", "Just collapse control handles", pointer(4), true)};
}

// The public side of the menu: identifiers of the entry handles it keeps. An empty handle has no
// list, which gives an empty result here.
std::vector<std::string> idsOf(const PopupMenu& menu) {
    std::vector<std::string> ids;
    if (const auto* list = menu.entries())
        for (const ListEntry* entry : *list)
            ids.push_back(entry->id());
    return ids;
}

// The platform side: identifiers of the records the menu shows. The blank entry appears here but
// not in idsOf, so comparing the two tells whether they are in step. An empty handle gives an
// empty result.
std::vector<std::string> shownIDs(const PopupMenu& menu) {
    std::vector<std::string> ids;
    if (auto* impl = dynamic_cast<vkc::pui::PopupMenu*>(vkc::core::widgetImpl(menu)))
        for (const vkc::pui::BaseEntryData* record : *impl->entries())
            ids.push_back(record ? record->id() : "(null)");
    return ids;
}

// Tests of the handle without a window. TearDown runs after the test's local handles are gone, so
// a menu or entry still registered by then was leaked.
class PopupMenuHandleTest : public vkctest::HandlesFixture {
protected:
    PopupMenuHandleTest() { withFacade = true; }
    void TearDown() override {
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->widgetRegistry.size(), 0u) << "a menu was left registered";
            EXPECT_EQ(globals->listEntryRegistry.size(), 0u) << "an entry was left alive";
        }
        HandlesFixture::TearDown();
    }
};

TEST_F(PopupMenuHandleTest, AMenuWithoutAnInitialEntryHasNoChoice) {
    PopupMenu menu(Point(8, 22), 174, modes(), "");
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.type(), vkc::core::kPopupMenuWidgetType);
    EXPECT_EQ(menu.selectedIndex(), -1);
    EXPECT_EQ(std::unique_ptr<ListEntry>(menu.selectedEntry()), nullptr);
    // A marker value: a refused selectedUserData must return false and leave the caller's variable
    // as it was.
    void* data = pointer(99);
    EXPECT_FALSE(menu.selectedUserData(data));
    EXPECT_EQ(data, pointer(99));
    // Only a position and a width were given; the menu adds its own height of 22.
    EXPECT_EQ(menu.frame(), Rect(8, 22, 174, 22));
    // The platform menu keeps its frame one unit further right and down than the handle reports,
    // (9, 23) for (8, 22), with the same size.
    const vkc::aip::Rect kept = vkc::core::widgetImpl(menu)->frameInWindow(nullptr);
    EXPECT_EQ((std::vector<double>{kept.origin.x, kept.origin.y, kept.size.width, kept.size.height}),
              (std::vector<double>{9, 23, 174, 22}));

    EXPECT_TRUE(menu.selectEntryByID("OX3_ID"));
    std::unique_ptr<ListEntry> chosen(menu.selectedEntry());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id(), "OX3_ID");
    EXPECT_TRUE(menu.selectedUserData(data));
    EXPECT_EQ(data, pointer(3));
    EXPECT_EQ(menu.selectedEntryID(), "OX3_ID");
}

TEST_F(PopupMenuHandleTest, EmptyEntriesTakeNoPlace) {
    std::vector<ListEntry> given = modes();
    // An empty identifier makes the entry empty, even with a text and user data. Had it kept its
    // place at index 1, the checks below would find user data 7 there and not 2.
    given.insert(given.begin() + 1, ListEntry("", "not shown", pointer(7), true));
    PopupMenu menu(Point(0, 0), 100, given, "OX2_ID");
    EXPECT_EQ(idsOf(menu), (std::vector<std::string>{"OX1_ID", "OX2_ID", "OX3_ID", "OX4_ID"}));
    EXPECT_EQ(shownIDs(menu), idsOf(menu));
    EXPECT_EQ(menu.selectedIndex(), 1);
    void* data = nullptr;
    EXPECT_TRUE(menu.selectedUserData(data));
    EXPECT_EQ(data, pointer(2)) << "the entry picked is not the one shown";

    // Six entries are given now, two of them without an identifier, so setEntries keeps four.
    given.push_back(ListEntry("", "", nullptr, true));
    menu.setEntries(given);
    EXPECT_EQ(idsOf(menu).size(), 4u);
}

TEST_F(PopupMenuHandleTest, RefusedEntryChangesLeaveBothListsAlone) {
    PopupMenu menu(Point(0, 0), 100, modes(), "");
    const std::vector<std::string> before = idsOf(menu);
    // Receives removed entries. It keeps its own identifier as long as the removals are refused.
    ListEntry out("out", "Out", pointer(5), true);
    struct Case {
        const char* name;
        std::function<bool()> change;
    };
    // The lambdas hold the menu and `out` by reference, so the cases run one after another on the
    // same menu, and a change that slipped through would show in the later cases too.
    const Case cases[] = {
        {"push of an identifier present", [&] { return menu.pushEntry(ListEntry("OX2_ID", "Again", nullptr, true)); }},
        {"push of an empty entry", [&] { return menu.pushEntry(ListEntry("", "", nullptr, true)); }},
        {"insert after a missing identifier",
         [&] { return menu.insertEntry("missing", ListEntry("new", "New", nullptr, true)); }},
        {"insert of an identifier present",
         [&] { return menu.insertEntry("OX1_ID", ListEntry("OX4_ID", "Again", nullptr, true)); }},
        {"remove of a missing identifier", [&] { return menu.removeEntry("missing", out); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.change());
        EXPECT_EQ(idsOf(menu), before);
        EXPECT_EQ(shownIDs(menu), before);
        EXPECT_EQ(out.id(), "out");
    }

    // With no entries there is nothing to pop or remove, and `out` must again stay untouched.
    PopupMenu none(Point(0, 0), 100, {}, "");
    EXPECT_FALSE(none.popEntry(out));
    EXPECT_FALSE(none.removeEntry("OX1_ID", out));
    EXPECT_EQ(out.id(), "out");
}

TEST_F(PopupMenuHandleTest, EntryChangesKeepHandlesAndShownRecordsInStep) {
    // The list grows to OX1_ID, B, OX2_ID, OX3_ID, OX4_ID, A, since insertEntry places the new
    // entry after the one named. Removing OX3_ID and popping the last, A, leaves the four expected
    // below.
    PopupMenu menu(Point(0, 0), 100, modes(), "");
    EXPECT_TRUE(menu.pushEntry(ListEntry("A", "a", nullptr, true)));
    EXPECT_TRUE(menu.insertEntry("OX1_ID", ListEntry("B", "b", nullptr, true)));
    // A placeholder: on success removeEntry makes this handle stand for the entry taken out.
    ListEntry removed("x", "x", nullptr, true);
    EXPECT_TRUE(menu.removeEntry("OX3_ID", removed));
    EXPECT_EQ(removed.id(), "OX3_ID");
    ListEntry popped("y", "y", nullptr, true);
    EXPECT_TRUE(menu.popEntry(popped));
    EXPECT_EQ(popped.id(), "A");
    const std::vector<std::string> expected{"OX1_ID", "B", "OX2_ID", "OX4_ID"};
    EXPECT_EQ(idsOf(menu), expected);
    EXPECT_EQ(shownIDs(menu), expected);

    // Entries handed out live on with their handles, and the menu's entries outlive the caller's.
    menu.clearEntries();
    EXPECT_TRUE(idsOf(menu).empty());
    EXPECT_TRUE(shownIDs(menu).empty());
    // Both entries left the menu before it was cleared, and their handles alone now keep the texts
    // alive.
    EXPECT_EQ(removed.text(), "Object's dominant axis");
    EXPECT_EQ(popped.text(), "a");
}

TEST_F(PopupMenuHandleTest, TheBlankEntryIsTheMenusOwnAndGoesWithTheEntries) {
    // Each case is one way to lose the blank entry: `drop` is run on a menu that shows it, and
    // `shown` lists the records that must remain.
    struct Case {
        const char* name;
        std::function<void(PopupMenu&)> drop;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"setEntries", [](PopupMenu& m) { m.setEntries({ListEntry("N", "n", nullptr, true)}); }, {"N"}},
        {"clearEntries", [](PopupMenu& m) { m.clearEntries(); }, {}},
        {"update", [](PopupMenu& m) { m.update(); }, {"OX1_ID", "OX2_ID", "OX3_ID", "OX4_ID"}},
        {"the last handle going", [](PopupMenu& m) { m = PopupMenu(Point(0, 0), 10, {}, ""); }, {}},
        {"pop",
         [](PopupMenu& m) {
             // pop takes the last of the caller's entries, OX4_ID, although the blank record
             // stands behind it in the list, and the blank record goes as well.
             ListEntry out("o", "o", nullptr, true);
             EXPECT_TRUE(m.popEntry(out));
             EXPECT_EQ(out.id(), "OX4_ID");
         },
         {"OX1_ID", "OX2_ID", "OX3_ID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupMenu menu(Point(0, 0), 100, modes(), "OX1_ID");
        menu.selectBlankEntry();
        // Selecting it a second time must not add a second blank record.
        menu.selectBlankEntry();
        EXPECT_EQ(shownIDs(menu), (std::vector<std::string>{"OX1_ID", "OX2_ID", "OX3_ID", "OX4_ID", "VKCBlankEntry"}));
        // The blank record has no public entry: five records are shown, but the handle still lists
        // four.
        EXPECT_EQ(idsOf(menu).size(), 4u);
        EXPECT_EQ(menu.selectedEntryID(), "VKCBlankEntry");
        // The blank identifier is selected, yet there is no entry handle to return for it.
        EXPECT_EQ(std::unique_ptr<ListEntry>(menu.selectedEntry()), nullptr);
        // The sanitizer's leak check sees a blank record that nothing deleted.
        c.drop(menu);
        EXPECT_EQ(shownIDs(menu), c.shown);
    }

    // Removing a chosen blank entry moves the choice to the first entry, index 0, and not back to
    // OX3_ID at index 2. An empty menu has no first entry and stays at -1.
    PopupMenu menu(Point(0, 0), 100, modes(), "OX3_ID");
    menu.selectBlankEntry();
    menu.removeBlankEntry();
    EXPECT_EQ(shownIDs(menu).size(), 4u);
    EXPECT_EQ(menu.selectedIndex(), 0);
    PopupMenu empty(Point(0, 0), 100, {}, "");
    empty.removeBlankEntry();
    EXPECT_EQ(empty.selectedIndex(), -1);
}

TEST_F(PopupMenuHandleTest, AnEntryOfTheCallersUnderTheBlankIdentifierStaysTheCallers) {
    // The caller's entry has the identifier the menu uses for its own blank record, so the menu
    // must tell the two apart when it deletes records.
    ListEntry own("VKCBlankEntry", "mine", pointer(8), true);
    PopupMenu menu(Point(0, 0), 100, {own}, "");
    menu.selectBlankEntry();
    // The identifier is already present, so selecting the blank entry adds no record.
    EXPECT_EQ(shownIDs(menu).size(), 1u);
    menu.update();
    menu.removeBlankEntry();
    EXPECT_TRUE(idsOf(menu).empty());
    EXPECT_TRUE(shownIDs(menu).empty());
    // The entry has left the menu, but its record belongs to the caller's handle and must still be
    // readable.
    EXPECT_EQ(own.text(), "mine");
}

TEST_F(PopupMenuHandleTest, DuplicateMakesNewEntriesWithoutUserData) {
    PopupMenu menu(Point(8, 22), 174, modes(), "OX2_ID");
    int runs = 0;
    menu.setValueChangedCallback(Counter([&runs] { ++runs; }));
    // duplicate returns a base class pointer that the caller must delete.
    std::unique_ptr<vkc::core::Widget> made(menu.duplicate());
    auto* copy = dynamic_cast<PopupMenu*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(*copy == menu);
    EXPECT_EQ(idsOf(*copy), idsOf(menu));
    EXPECT_EQ(shownIDs(*copy), idsOf(menu));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*copy->entries())[i]->text(), (*menu.entries())[i]->text());
        // Equal texts are not enough: each entry of the copy must be a different entry from the
        // one at the same index in the original.
        EXPECT_FALSE(*(*copy->entries())[i] == *(*menu.entries())[i]) << "an entry is shared";
    }
    EXPECT_EQ(copy->selectedIndex(), 1);
    // The call succeeds because entry 1 is chosen, and it overwrites the marker with null: the
    // choice was carried over, the user data was not.
    void* data = pointer(99);
    EXPECT_TRUE(copy->selectedUserData(data));
    EXPECT_EQ(data, nullptr);
    // The copy has the callback too, so reporting a change on it raises the original's counter.
    copy->valueChanged();
    EXPECT_EQ(runs, 1);

    (*copy->entries())[0]->setText("Changed");
    EXPECT_EQ((*menu.entries())[0]->text(), "Vertical and horizontal");
    // An empty handle has nothing to duplicate and returns null, not another empty handle.
    EXPECT_EQ(PopupMenu().duplicate(), nullptr);
}

TEST_F(PopupMenuHandleTest, AnEmptyHandleAnswersEmpty) {
    PopupMenu menu;
    ListEntry out("out", "Out", nullptr, true);
    void* data = pointer(9);
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_EQ(menu.selectedIndex(), -1);
    EXPECT_EQ(menu.selectedEntryID(), "");
    EXPECT_EQ(menu.entries(), nullptr);
    EXPECT_FALSE(menu.pushEntry(out));
    EXPECT_FALSE(menu.popEntry(out));
    EXPECT_FALSE(menu.selectIndex(0));
    EXPECT_FALSE(menu.selectedUserData(data));
    EXPECT_EQ(menu.valueChangedCallback(), nullptr);
    // These calls return nothing, so it is enough that they do no harm on an empty handle and
    // leave the caller's entry alone.
    menu.setEntries({out});
    menu.clearEntries();
    menu.update();
    EXPECT_EQ(out.id(), "out");

    detachCoreGlobals();
    // Made while the globals are away, the menu stays empty even after they return.
    PopupMenu early(Point(0, 0), 100, {}, "");
    EXPECT_TRUE(early.isEmpty());
    // TearDown checks the registries only if coreGlobals() returns something, so the globals must
    // be back before the test ends.
    reattachCoreGlobals();
}

TEST_F(PopupMenuHandleTest, CopiesShareTheMenuAndTheLastReleasesItsEntries) {
    ListEntry kept("K", "Kept", nullptr, true);
    // Three handles share this menu: the original, the copy and the clone. The entry is likewise
    // held both by the menu and by `kept`.
    auto menu = std::make_unique<PopupMenu>(Point(0, 0), 100, std::vector<ListEntry>{kept}, "K");
    PopupMenu copy(*menu);
    std::unique_ptr<vkc::core::Widget> cloned(menu->clone());
    menu.reset();
    EXPECT_EQ(copy.selectedEntryID(), "K");
    EXPECT_EQ(idsOf(copy), (std::vector<std::string>{"K"}));
    cloned.reset();
    // The original and the clone are gone, so the copy is the only handle left.
    EXPECT_EQ(countOf(copy), 1);
    // Assigning an empty handle releases the last hold on the menu. The record of `kept` must
    // survive, since that handle still uses it.
    copy = PopupMenu();
    EXPECT_EQ(kept.text(), "Kept") << "the menu freed a record its entry owns";
}

TEST_F(PopupMenuHandleTest, TheFactoryMakesPopupMenuHandles) {
    PopupMenu menu(Point(0, 0), 100, modes(), "OX4_ID");
    vkc::pui::Widget* impl = vkc::core::widgetImpl(menu);
    {
        // The wrapped handle joins the registered menu, so it raises the count to 2 and returns
        // the very same entry list, not a copy.
        std::unique_ptr<PopupMenu> found(vkc::core::__wrapAs<PopupMenu>(impl));
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(*found == menu);
        EXPECT_EQ(countOf(menu), 2);
        EXPECT_EQ(found->selectedEntryID(), "OX4_ID");
        EXPECT_EQ(found->entries(), menu.entries());
    }
    EXPECT_EQ(countOf(menu), 1);
    EXPECT_EQ(idsOf(menu).size(), 4u) << "the wrapped handle took the entries with it";

    // A menu nobody registered: a handle that never deletes it.
    vkc::pui::PopupMenu loose(vkc::aip::Point(0, 0), 50, vkc::pui::EntryVector(), "");
    {
        // The handle works on the platform menu but has no entry handles for it, so entries() is
        // null although the handle is not empty.
        std::unique_ptr<PopupMenu> wrapped(vkc::core::__wrapAs<PopupMenu>(&loose));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_FALSE(wrapped->isEmpty());
        EXPECT_EQ(wrapped->entries(), nullptr);
    }
    // Reading the menu after the wrapped handle is gone shows that the handle did not delete it.
    EXPECT_EQ(loose.type(), vkc::pui::kPopupMenuWidget);

    // Another kind of widget, or the wrong handle class, makes nothing.
    vkctest::PlainWidget plain(90, vkc::aip::Rect(0, 0, 10, 10), "");
    vkc::core::Widget* handle = nullptr;
    vkc::core::__IntWidgetContainer* container = nullptr;
    EXPECT_FALSE(vkc::core::wrapPlatformWidget(&plain, handle, container));
    // Asking for the wrong handle class gives null, and the attempt may not keep a count on the
    // menu, as the next line checks.
    EXPECT_EQ(vkc::core::__wrapAs<vkctest::PlainHandle>(impl), nullptr);
    EXPECT_EQ(countOf(menu), 1);
}

// ---- on real controls

class PopupMenuOnWindow : public vkctest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        vkc::pui::__registerComboSelEndOKMessage();
    }
    // The order matters: the widgets leave the window while it still exists and before their
    // handles go, because releasing the last handle deletes the widget that `placed_` points to.
    void TearDown() override {
        for (vkc::pui::Widget* widget : placed_)
            window()->removeWidget(widget);
        placed_.clear();
        menus_.clear();
        UiFixture::TearDown();
    }

    // The menu lives on the heap, so the reference returned stays valid when `menus_` grows, up to
    // TearDown.
    PopupMenu& menu(const std::vector<ListEntry>& entries, const std::string& initial) {
        menus_.push_back(std::make_unique<PopupMenu>(Point(8, 22), 174, entries, initial));
        return *menus_.back();
    }
    void place(PopupMenu& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        placed_.push_back(widget);
    }
    HWND control(const PopupMenu& handle) { return hwndOf(vkc::core::widgetImpl(handle)); }
    // The user opens the list and clicks row `row`.
    void pick(const PopupMenu& handle, int row) {
        // A failed assertion leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(pickFromList(vkc::core::widgetImpl(handle), row, kPanelRow)) << "the list did not open";
    }

private:
    std::vector<std::unique_ptr<PopupMenu>> menus_;
    std::vector<vkc::pui::Widget*> placed_;
};

TEST_F(PopupMenuOnWindow, TheInitialEntryShowsOnceAdded) {
    PopupMenu& m = menu({ListEntry("A", "A", nullptr, true), ListEntry("B", "B", nullptr, true)}, "B");
    // The choice is known before the menu has a control; once added, the combo box must take it
    // over.
    EXPECT_EQ(m.selectedIndex(), 1);
    place(m);
    EXPECT_EQ(m.selectedIndex(), 1);
    EXPECT_EQ(SendMessageW(control(m), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(m.currentText(), "B");
}

TEST_F(PopupMenuOnWindow, TheUsersChoiceRunsTheCallbackOnceAndSeparatorsAreRefused) {
    std::vector<ListEntry> entries = modes();
    // The separator takes index 2 and moves the last two modes down: OX3_ID is now row 3 and
    // OX4_ID row 4.
    entries.insert(entries.begin() + 2, ListEntry("sep", "-", nullptr, true));
    PopupMenu& m = menu(entries, "");
    place(m);
    int runs = 0;
    vkc::pui::Widget* fired = nullptr;
    // The widget is read while the callback runs, to check that it names the menu the user
    // changed.
    m.setValueChangedCallback(Counter([&] {
        ++runs;
        fired = vkc::pui::valueChangedWidget();
    }));
    const HWND combo = control(m);
    // Room for the 56 dashes and the closing null.
    wchar_t row[80]{};
    SendMessageW(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(row));
    EXPECT_EQ(std::wstring(row), kSeparatorLine);
    // The entry was not passed as a disabled one; the menu itself turns a separator's entry off.
    EXPECT_FALSE((*m.entries())[2]->isEnabled());

    // A choice made by the program takes effect but runs no callback. It also gives the refused
    // click below a choice to leave in place.
    EXPECT_TRUE(m.selectIndex(1));
    EXPECT_EQ(runs, 0) << "a choice of the program's was reported";
    EXPECT_EQ(m.selectedIndex(), 1);

    pick(m, 2);
    EXPECT_EQ(m.selectedIndex(), 1) << "the separator was chosen";
    EXPECT_EQ(runs, 0);
    // The list stays open over a separator: close it with the user's choice of row 3.
    HWND list = nullptr;
    // An open list is a top-level window of class ComboLBox, and closed lists of other combo boxes
    // may exist too, so the search goes on to the first visible one.
    for (HWND w = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); w && !list;
         w = FindWindowExW(nullptr, w, L"ComboLBox", nullptr))
        if (IsWindowVisible(w))
            list = w;
    ASSERT_NE(list, nullptr);
    RECT client{};
    GetClientRect(list, &client);
    // Aims at the middle of row 3: 3 * 14 + 7 = 49 down from the top of the list.
    ASSERT_TRUE(win32sim::click(list, POINT{client.right / 2, 3 * kPanelRow + kPanelRow / 2}));
    win32sim::pumpMessages();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fired, vkc::core::widgetImpl(m));
    // Index 3 counts the separator. The entry there is OX3_ID, whose user data is 3; an index that
    // skipped the separator would lead to OX4_ID and 4.
    EXPECT_EQ(m.selectedIndex(), 3);
    void* data = nullptr;
    EXPECT_TRUE(m.selectedUserData(data));
    EXPECT_EQ(data, pointer(3)) << "the entry picked is not the one shown";
}

TEST_F(PopupMenuOnWindow, TextSelectionAndEntryChanges) {
    PopupMenu& m = menu(modes(), "OX2_ID");
    place(m);
    // The beginning of a text is enough: "Ver" fits only "Vertical and horizontal", so the choice
    // moves from index 1 to 0.
    m.setText("Ver");
    EXPECT_EQ(m.selectedIndex(), 0);
    EXPECT_EQ(m.selectedEntryID(), "OX1_ID");
    EXPECT_TRUE(m.pushEntry(ListEntry("OX5_ID", "Fifth", nullptr, true)));
    EXPECT_EQ(m.selectedIndex(), 0) << "the choice stays on its entry";
    // The combo box must have the new row as well: four modes and the one pushed.
    EXPECT_EQ(SendMessageW(control(m), CB_GETCOUNT, 0, 0), 5);
}

TEST_F(PopupMenuOnWindow, UpdateShowsNewTextsAndKeepsTheChosenEntry) {
    PopupMenu& m = menu(modes(), "OX3_ID");
    place(m);
    (*m.entries())[2]->setText("Dominant");
    // update has to bring the changed text to the control and still leave the choice on the same
    // identifier, at index 2.
    m.update();
    EXPECT_EQ(m.selectedEntryID(), "OX3_ID");
    EXPECT_EQ(m.selectedIndex(), 2);
    EXPECT_EQ(m.currentText(), "Dominant");
}

TEST_F(PopupMenuOnWindow, ABrightnessChangeKeepsTheChoice) {
    PopupMenu& m = menu(modes(), "OX3_ID");
    place(m);
    int runs = 0;
    m.setValueChangedCallback(Counter([&runs] { ++runs; }));
    useDarkTheme();
    // The refresh after the theme change may not lose the choice, neither in the menu nor in the
    // combo box, and may not report it as a choice of the user's.
    window()->refreshAll();
    EXPECT_EQ(m.selectedIndex(), 2);
    EXPECT_EQ(SendMessageW(control(m), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(m.currentText(), "Object's dominant axis");
    EXPECT_EQ(runs, 0);
}

} // namespace
