// The keys in a list or column view of many rows, as the user meets them: each key moves the selection once,
// reports it once to the widget's value-changed callback and brings the row into view.
#include "RowsFixture.h"

#include "vkcpuiColumnView.h"
#include "vkcpuiListView.h"

#include <functional>
#include <memory>
#include <string>

namespace vkctest {
namespace {

// Far more rows than fit in a view 100 pixels high, so End and Home can pass only if the view
// scrolls.
constexpr int kRows = 11000;

class ListKeysTest : public RowsFixture {
protected:
    vkc::pui::ListView* addList() {
        vkc::pui::EntryVector entries;
        for (int i = 0; i < kRows; ++i)
            entries.pushBack(
                new vkc::pui::EntryData<void*>("e" + std::to_string(i), "Row " + std::to_string(i), true, nullptr));
        return add(std::make_unique<vkc::pui::ListView>(vkc::aip::Rect(20, 20, 160, 100), entries, ""));
    }
    vkc::pui::ColumnView* addColumns() {
        auto view = std::make_unique<vkc::pui::ColumnView>(vkc::aip::Rect(20, 20, 240, 100),
                                                           std::vector<std::string>{"Name", "Kind"}, true,
                                                           std::vector<double>{120, 100});
        vkc::pui::ColumnEntryVector entries;
        for (int i = 0; i < kRows; ++i)
            entries.pushBack(new TestRow("r" + std::to_string(i), {"n" + std::to_string(i), "k"}));
        view->setEntries(entries, false);
        return add(std::move(view));
    }
};

TEST_F(ListKeysTest, EachKeyMovesTheSelectionOnceAndBringsItIntoView) {
    // These functions let one loop drive both widgets. The casts in `selected` and `watch` are not
    // checked for null, so each may only be given a widget made by the `make` of the same entry.
    struct Kind {
        const char* name;
        std::function<vkc::pui::Widget*()> make;
        std::function<int(vkc::pui::Widget*)> selected;
        std::function<void(vkc::pui::Widget*, int&)> watch;
    };
    const Kind kinds[] = {
        {"list view", [this] { return addList(); },
         [](vkc::pui::Widget* w) { return dynamic_cast<vkc::pui::ListView*>(w)->selectedIndex(); },
         [](vkc::pui::Widget* w, int& changes) {
             // The callback holds a reference to the loop's counter, so the view has to be
             // destroyed before that counter goes out of scope, as the end of the loop body does.
             dynamic_cast<vkc::pui::ListView*>(w)->setValueChangedCallback(new RunCallback([&changes] { ++changes; }));
         }},
        {"column view", [this] { return addColumns(); },
         [](vkc::pui::Widget* w) { return dynamic_cast<vkc::pui::ColumnView*>(w)->selectedIndex(); },
         [](vkc::pui::Widget* w, int& changes) {
             auto* columns = dynamic_cast<vkc::pui::ColumnView*>(w);
             columns->setValueChangedCallback(new RunCallback([&changes] { ++changes; }));
         }},
    };
    struct Step {
        int key;
        int row; // -1: the last
    };
    // The first Down has no selection to start from and lands on row 0. End then goes to row 10999
    // and Up to 10998, which is kRows - 2. Each step changes the row, so each one owes exactly one
    // report.
    const Step steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, -1}, {VK_UP, kRows - 2}, {VK_HOME, 0}, {VK_DOWN, 1}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        vkc::pui::Widget* view = kind.make();
        int changes = 0;
        kind.watch(view, changes);
        view->focus();
        // Messages left over from the focus change are handled here, before the first key is
        // counted.
        win32sim::pumpMessages();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            const int row = step.row < 0 ? kRows - 1 : step.row;
            const int before = changes;
            win32sim::pressKey(step.key);
            win32sim::pumpMessages();
            // Equality catches both faults: a key that was not reported and one that was reported
            // twice.
            EXPECT_EQ(changes, before + 1) << "reported once";
            EXPECT_EQ(kind.selected(view), row);
            // In view: the row's rectangle lies inside the client area.
            RECT bounds{};
            // LVM_GETITEMRECT reads the wanted part of the row from `left` and then overwrites the
            // whole structure with the rectangle, so this must be set before each call.
            bounds.left = LVIR_BOUNDS;
            SendMessageW(hwndOf(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
            RECT client{};
            GetClientRect(hwndOf(view), &client);
            EXPECT_GE(bounds.top, 0);
            EXPECT_LE(bounds.bottom, client.bottom);
        }
        destroy(view);
    }
}

} // namespace
} // namespace vkctest
