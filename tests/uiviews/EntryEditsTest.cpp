// Every list widget keeps the user's choice on its entry while the plug-in adds, inserts and removes other entries
// (and shows it natively, the face of a menu included), chooses nothing once the chosen entry itself goes, and
// touches only the native row an edit concerns: the rows the control is asked to add or drop are counted on it.
#include "EntryListsFixture.h"

#include "commctrl.h"
#include "vkccoreColumnView.h"
#include "vkccoreComboBox.h"
#include "vkccoreHierarchicalColumnView.h"
#include "vkccoreHierarchicalView.h"
#include "vkccoreListView.h"
#include "vkccorePopupMenu.h"
#include "vkccoreTreeColumnEntry.h"
#include "vkccoreTreeEntry.h"
#include "vkcpuiColumnEntryData.h"
#include "vkcpuiColumnView.h"
#include "vkcpui__IdIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::ListEntry;

// How many rows the control was asked to add, insert, drop or clear: the messages reach it through a subclass.
class RowEditCounter {
public:
    explicit RowEditCounter(HWND control) : control_(control) {
        counts()[control] = 0;
        previous()[control] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RowEditCounter::proc)));
    }
    RowEditCounter(const RowEditCounter&) = delete;
    RowEditCounter& operator=(const RowEditCounter&) = delete;
    ~RowEditCounter() {
        if (IsWindow(control_))
            SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous()[control_]));
        previous().erase(control_);
        counts().erase(control_);
    }
    size_t count() const { return counts()[control_]; }

private:
    static std::map<HWND, size_t>& counts() {
        static std::map<HWND, size_t> all;
        return all;
    }
    static std::map<HWND, WNDPROC>& previous() {
        static std::map<HWND, WNDPROC> all;
        return all;
    }
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
        case CB_DELETESTRING:
        case CB_RESETCONTENT:
        case LVM_INSERTITEMW:
        case LVM_DELETEITEM:
        case LVM_DELETEALLITEMS:
            ++counts()[hwnd];
            break;
        default:
            break;
        }
        return CallWindowProcW(previous()[hwnd], hwnd, message, wParam, lParam);
    }

    HWND control_;
};

// One kind of list widget, driven by identifiers.
struct Kind {
    const char* name;
    std::function<void(const std::vector<std::string>& ids, const std::string& chosen)> make;
    std::function<bool(const std::string& id)> push;
    std::function<bool(const std::string& after, const std::string& id)> insert;
    std::function<bool(const std::string& id)> remove;
    // Shows changes made to the entries (the handle's `update`, or the rows given again).
    std::function<void()> update;
    std::function<std::string()> chosenID;
    std::function<int32_t()> chosenIndex;
    // The control's own chosen row.
    std::function<int32_t()> nativeRow;
    // The text on the closed control's face; absent for the lists, which have none.
    std::function<std::string()> face;
    std::function<HWND()> control;
    std::function<bool(const std::string& id)> has;
    // The entries given again whole (the handle's `setEntries`, the view's rows replaced), then all of them cleared.
    std::function<void(const std::vector<std::string>& ids)> set;
    std::function<void()> clear;
    // The identifier of the entry at the position changed in place.
    std::function<void(size_t position, const std::string& id)> rename;
    // The widget taken out of its window and put back: its control made again from what the widget stored.
    std::function<void()> remake;
};

std::string windowText(HWND window) {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(window, text, 256);
    std::string out;
    for (int i = 0; i < length; ++i)
        out += static_cast<char>(text[i]);
    return out;
}

int32_t comboRow(HWND control) {
    return static_cast<int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
}

int32_t listRow(HWND control) {
    return static_cast<int32_t>(SendMessageW(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// An entry's text is its identifier in capitals, so a face tells which entry it shows.
std::string textOf(const std::string& id) {
    std::string text = id;
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

class EntryEditsTest : public EntryListsFixture {
protected:
    // The kinds over the public handles, which share their entry operations' names.
    template <class Handle>
    Kind listKind(const char* name, std::function<Handle*(std::vector<ListEntry>)> make,
                  std::function<int32_t(HWND)> row, bool hasFace) {
        auto held = std::make_shared<Handle*>(nullptr);
        Kind kind;
        kind.name = name;
        kind.make = [this, held, make](const std::vector<std::string>& ids, const std::string& chosen) {
            std::vector<ListEntry> entries;
            for (const std::string& id : ids)
                entries.emplace_back(id, textOf(id), nullptr, true);
            *held = make(entries);
            place(**held);
            // As the user's choice shows it: the entry selected and its text on the face (a combo box's field).
            (*held)->selectEntryByID(chosen);
            (*held)->setText(textOf(chosen));
        };
        kind.push = [held](const std::string& id) {
            return (*held)->pushEntry(ListEntry(id, textOf(id), nullptr, true));
        };
        kind.insert = [held](const std::string& after, const std::string& id) {
            return (*held)->insertEntry(after, ListEntry(id, textOf(id), nullptr, true));
        };
        kind.remove = [held](const std::string& id) {
            ListEntry out("", "", nullptr, true);
            return (*held)->removeEntry(id, out);
        };
        kind.update = [held] { (*held)->update(); };
        kind.chosenID = [held] { return (*held)->selectedEntryID(); };
        kind.chosenIndex = [held] { return (*held)->selectedIndex(); };
        kind.control = [held] { return control(**held); };
        kind.nativeRow = [held, row] { return row(control(**held)); };
        if (hasFace)
            kind.face = [held] { return windowText(control(**held)); };
        kind.has = [held](const std::string& id) { return (*held)->hasEntry(id); };
        kind.set = [held](const std::vector<std::string>& ids) {
            std::vector<ListEntry> entries;
            for (const std::string& id : ids)
                entries.emplace_back(id, textOf(id), nullptr, true);
            (*held)->setEntries(entries);
        };
        kind.clear = [held] { (*held)->clearEntries(); };
        kind.rename = [held](size_t position, const std::string& id) {
            (*(*held)->entries())[position]->setID(id);
            (*held)->update();
        };
        kind.remake = [this, held] {
            unplace(**held);
            place(**held);
        };
        return kind;
    }

    // The column view offers its row edits on its interface-layer widget.
    Kind columnKind() {
        auto held = std::make_shared<vkc::pui::ColumnView*>(nullptr);
        auto handle = std::make_shared<vkc::core::ColumnView*>(nullptr);
        const auto row = [](const std::string& id) {
            return new vkc::pui::ColumnEntryData(id, {textOf(id), id}, std::vector<vkc::pui::EntryImageIDs>(), true);
        };
        Kind kind;
        kind.name = "column view";
        kind.make = [this, held, handle, row](const std::vector<std::string>& ids, const std::string& chosen) {
            auto& view = keep(std::make_unique<vkc::core::ColumnView>(vkc::core::Rect(10, 10, 300, 160),
                                                                      std::vector<std::string>{"Name", "Id"}, true,
                                                                      std::vector<double>{100, 80}));
            place(view);
            *handle = &view;
            *held = dynamic_cast<vkc::pui::ColumnView*>(vkc::core::widgetImpl(view));
            atDrop([held] { (*held)->clearEntries(true); });
            for (const std::string& id : ids)
                (*held)->pushEntry(row(id));
            (*held)->selectEntryByID(chosen);
        };
        kind.push = [held, row](const std::string& id) {
            const size_t before = (*held)->entries()->size();
            (*held)->pushEntry(row(id));
            return (*held)->entries()->size() == before + 1;
        };
        kind.insert = [held, row](const std::string& after, const std::string& id) {
            return (*held)->insertEntry(row(id), after);
        };
        kind.remove = [held](const std::string& id) {
            vkc::pui::BaseColumnEntryData* out = (*held)->removeEntry(id);
            delete out;
            return out != nullptr;
        };
        kind.update = [held] { (*held)->replaceEntries(*(*held)->entries(), false); };
        kind.chosenID = [held] { return (*held)->selectedEntryID(); };
        kind.chosenIndex = [held] { return (*held)->selectedIndex(); };
        kind.control = [held] { return hwndOf(*held); };
        kind.nativeRow = [held] { return listRow(hwndOf(*held)); };
        kind.has = [held](const std::string& id) { return (*held)->hasEntry(id); };
        kind.set = [held, row](const std::vector<std::string>& ids) {
            vkc::pui::ColumnEntryVector rows;
            for (const std::string& id : ids)
                rows.pushBack(row(id));
            (*held)->replaceEntries(rows, true);
        };
        kind.clear = [held] { (*held)->clearEntries(true); };
        kind.rename = [held](size_t position, const std::string& id) { (*held)->entries()->at(position)->setID(id); };
        kind.remake = [this, handle] {
            unplace(**handle);
            place(**handle);
        };
        return kind;
    }

    std::vector<Kind> kinds() {
        using vkc::core::Point;
        return {
            listKind<vkc::core::PopupMenu>(
                "pop-up menu",
                [this](std::vector<ListEntry> e) {
                    return &keep(std::make_unique<vkc::core::PopupMenu>(Point(10, 10), 120, e, ""));
                },
                comboRow, true),
            listKind<vkc::core::ComboBox>(
                "combo box",
                [this](std::vector<ListEntry> e) {
                    return &keep(std::make_unique<vkc::core::ComboBox>(Point(10, 40), 120, e, ""));
                },
                comboRow, true),
            listKind<vkc::core::ListView>(
                "list view",
                [this](std::vector<ListEntry> e) {
                    return &keep(std::make_unique<vkc::core::ListView>(vkc::core::Rect(10, 70, 160, 120), e, ""));
                },
                listRow, false),
            columnKind(),
        };
    }
};

TEST_F(EntryEditsTest, TheChoiceStaysOnItsEntryThroughEditsOfOthersAndGoesWithIt) {
    struct Step {
        const char* name;
        std::function<bool(Kind&)> edit;
        std::string chosen; // "" for nothing chosen
        int32_t index;
    };
    const Step steps[] = {
        {"push after it", [](Kind& k) { return k.push("e"); }, "c", 2},
        {"insert before it", [](Kind& k) { return k.insert("a", "x"); }, "c", 3},
        {"made again", [](Kind& k) { return k.remake(), true; }, "c", 3},
        {"remove before it", [](Kind& k) { return k.remove("b"); }, "c", 2},
        {"made again after a removal", [](Kind& k) { return k.remake(), true; }, "c", 2},
        {"update", [](Kind& k) { return k.update(), true; }, "c", 2},
        {"insert after it", [](Kind& k) { return k.insert("c", "y"); }, "c", 2},
        {"remove the first", [](Kind& k) { return k.remove("a"); }, "c", 1},
        {"remove it", [](Kind& k) { return k.remove("c"); }, "", -1},
        {"push with nothing chosen", [](Kind& k) { return k.push("f"); }, "", -1},
    };
    for (Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.make({"a", "b", "c", "d"}, "c");
        ASSERT_EQ(kind.chosenID(), "c");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            EXPECT_TRUE(step.edit(kind));
            EXPECT_EQ(kind.chosenID(), step.chosen);
            EXPECT_EQ(kind.chosenIndex(), step.index);
            EXPECT_EQ(kind.nativeRow(), step.index) << "the control shows another choice";
            if (kind.face && step.index >= 0) {
                EXPECT_EQ(kind.face(), "C") << "the face went blank";
            }
        }
        dropAll();
    }
}

namespace {

// A widget given its entries whole, as roots; a tree's root X holds one child "X0", the node chosen in it.
struct GivenKind {
    const char* name;
    std::vector<std::string> chosenPath;
    // Makes the widget over the roots with the entry at the path chosen; false when it is not chosen.
    std::function<bool(const std::vector<std::string>& roots)> make;
    std::function<void(const std::vector<std::string>& roots)> set;
    std::function<std::vector<std::string>()> chosen;
    std::function<std::string()> face; // absent where nothing shows the choice in words
};

std::vector<vkc::core::TreeEntry> treeRoots(const std::vector<std::string>& roots) {
    std::vector<vkc::core::TreeEntry> entries;
    for (const std::string& id : roots) {
        vkc::core::TreeEntry root(id, vkc::core::EntryValue(textOf(id)), nullptr, true, true);
        root.pushChild(vkc::core::TreeEntry(id + "0", vkc::core::EntryValue(id + "0"), nullptr, true, true));
        entries.push_back(root);
    }
    return entries;
}

std::vector<vkc::core::TreeColumnEntry> treeColumnRoots(const std::vector<std::string>& roots) {
    std::vector<vkc::core::TreeColumnEntry> entries;
    for (const std::string& id : roots) {
        vkc::core::TreeColumnEntry root(id, {vkc::core::EntryValue(textOf(id))}, {}, true, true);
        root.pushChild(vkc::core::TreeColumnEntry(id + "0", {vkc::core::EntryValue(id + "0")}, {}, true, true));
        entries.push_back(root);
    }
    return entries;
}

} // namespace

// Entries given anew keep the user's choice on the entry (the node, in a tree) its identifiers name, wherever it
// now stands, and its words on the face; none is chosen when they lead nowhere, also once they lead somewhere again.
TEST_F(EntryEditsTest, EntriesGivenAnewKeepTheChoiceByItsIdentifiers) {
    std::vector<GivenKind> given;
    for (Kind& kind : kinds()) {
        given.push_back(GivenKind{kind.name,
                                  {"c"},
                                  [kind](const std::vector<std::string>& roots) {
                                      kind.make(roots, "c");
                                      return kind.chosenID() == "c";
                                  },
                                  kind.set,
                                  [kind] {
                                      const std::string id = kind.chosenID();
                                      return id.empty() ? std::vector<std::string>{} : std::vector<std::string>{id};
                                  },
                                  kind.face});
    }
    auto tree = std::make_shared<vkc::core::HierarchicalView*>(nullptr);
    given.push_back(GivenKind{"tree view",
                              {"c", "c0"},
                              [this, tree](const std::vector<std::string>& roots) {
                                  *tree = &keep(
                                      std::make_unique<vkc::core::HierarchicalView>(vkc::core::Rect(10, 10, 200, 150)));
                                  place(**tree);
                                  (*tree)->setEntries(treeRoots(roots));
                                  return (*tree)->selectIDPath({"c", "c0"});
                              },
                              [tree](const std::vector<std::string>& roots) { (*tree)->setEntries(treeRoots(roots)); },
                              [tree] { return (*tree)->selectedIDPath(); },
                              nullptr});
    auto columns = std::make_shared<vkc::core::HierarchicalColumnView*>(nullptr);
    given.push_back(GivenKind{
        "tree-column view",
        {"c", "c0"},
        [this, columns](const std::vector<std::string>& roots) {
            *columns = &keep(std::make_unique<vkc::core::HierarchicalColumnView>(
                vkc::core::Rect(10, 10, 200, 150), std::vector<std::string>{"Name"}, true, std::vector<double>{120}));
            place(**columns);
            (*columns)->setEntries(treeColumnRoots(roots));
            return (*columns)->selectIDPath({"c", "c0"});
        },
        [columns](const std::vector<std::string>& roots) { (*columns)->setEntries(treeColumnRoots(roots)); },
        [columns] { return (*columns)->selectedIDPath(); },
        nullptr});

    struct Step {
        const char* name;
        std::vector<std::string> roots;
        bool kept; // the chosen entry still chosen
    };
    const Step steps[] = {
        {"given anew with one put before it", {"n", "a", "b", "c", "d"}, true},
        {"given anew in another order", {"d", "c", "b"}, true},
        {"given anew without it", {"a", "b", "d"}, false},
        {"given anew with it back", {"a", "c"}, false},
    };
    for (GivenKind& kind : given) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(kind.make({"a", "b", "c", "d"}));
        ASSERT_EQ(kind.chosen(), kind.chosenPath);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            kind.set(step.roots);
            EXPECT_EQ(kind.chosen(), step.kept ? kind.chosenPath : std::vector<std::string>{});
            if (kind.face && step.kept) {
                EXPECT_EQ(kind.face(), "C") << "the face went blank";
            }
        }
        dropAll();
    }
}

TEST_F(EntryEditsTest, AThousandPushesOntoAShownListAddAThousandRows) {
    constexpr size_t kPushes = 1000;
    for (Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.make({"a"}, "a");
        const RowEditCounter rows(kind.control());
        for (size_t i = 0; i < kPushes; ++i)
            ASSERT_TRUE(kind.push("p" + std::to_string(i)));
        EXPECT_EQ(rows.count(), kPushes) << "each push is to touch its own row only";
        EXPECT_EQ(kind.chosenID(), "a");
        EXPECT_EQ(kind.nativeRow(), 0);
        dropAll();
    }
}

// Whether a list holds an identifier is one look-up in an index kept with its entries, not a walk of them: pushes
// cost identifier look-ups in proportion to their number (a walk made 2,000 pushes cost four times 1,000).
TEST_F(EntryEditsTest, PushesCostIdentifierLookUpsInProportionToTheirNumber) {
    const auto lookUpsFor = [](Kind& kind, size_t pushes) {
        kind.make({"a"}, "a");
        const uint64_t before = vkc::pui::__idLookups();
        for (size_t i = 0; i < pushes; ++i)
            EXPECT_TRUE(kind.push("p" + std::to_string(i)));
        return vkc::pui::__idLookups() - before;
    };
    for (Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const uint64_t thousand = lookUpsFor(kind, 1000);
        dropAll();
        const uint64_t twoThousand = lookUpsFor(kind, 2000);
        dropAll();
        EXPECT_GT(thousand, 0u) << "no look-up counted";
        EXPECT_LE(thousand, 1000u * 8) << "more than a few look-ups a push";
        EXPECT_LE(twoThousand, thousand * 5 / 2)
            << thousand << " look-ups for 1,000 pushes, " << twoThousand << " for 2,000";
    }
}

// The index answers as the entries stand through every kind of edit: push, insert, remove, entries given again,
// an identifier changed in place, and clearing.
TEST_F(EntryEditsTest, TheIdentifierIndexFollowsEveryEdit) {
    struct Step {
        const char* name;
        std::function<void(Kind&)> edit;
        std::vector<std::string> held;
        std::vector<std::string> gone;
    };
    const Step steps[] = {
        {"pushed", [](Kind& k) { k.push("e"); }, {"a", "b", "c", "e"}, {"x"}},
        {"inserted", [](Kind& k) { k.insert("a", "x"); }, {"x", "e"}, {"y"}},
        {"removed", [](Kind& k) { k.remove("b"); }, {"a", "c", "x"}, {"b"}},
        {"pushed again after its removal", [](Kind& k) { k.push("b"); }, {"b"}, {}},
        {"renamed in place", [](Kind& k) { k.rename(0, "r"); }, {"r", "c"}, {"a"}},
        {"given again",
         [](Kind& k) {
             k.set({"m", "n"});
         },
         {"m", "n"},
         {"r", "b", "c", "x", "e"}},
        {"cleared", [](Kind& k) { k.clear(); }, {}, {"m", "n"}},
        {"pushed after clearing", [](Kind& k) { k.push("m"); }, {"m"}, {"n"}},
    };
    for (Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.make({"a", "b", "c", "d"}, "c");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.edit(kind);
            for (const std::string& id : step.held)
                EXPECT_TRUE(kind.has(id)) << id;
            for (const std::string& id : step.gone)
                EXPECT_FALSE(kind.has(id)) << id;
        }
        dropAll();
    }
}

} // namespace
} // namespace vkctest
