// The entries mix-in of the single-list widgets: matching, positions over null slots, selection and custom text,
// which operations rebuild the native items, and who deletes the records.
#include "PluginFixture.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiEntryData.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using vkc::pui::BaseEntryData;
using vkc::pui::EntriesWidget;
using vkc::pui::EntryVector;

// A record that knows whether it is still alive.
class Record : public vkc::pui::EntryData<void*> {
public:
    // Registers the record by address, so that a test can see from outside the widget whether the
    // record has been freed.
    Record(const std::string& id, const std::string& text, bool enabled = true)
        : EntryData(id, text, enabled, nullptr) {
        live.insert(this);
    }
    ~Record() override { live.erase(this); }
    // Compares the address alone and never reads through it, so it may be asked about a deleted
    // record. Ask before creating another Record: the new one could be given the freed address and
    // make the old pointer look alive.
    static bool alive(const BaseEntryData* record) { return live.count(record) != 0; }
    static inline std::set<const BaseEntryData*> live;
};

// A single-list widget of a chosen type code that answers its stored selection, as the concrete widgets do without a
// native control, and records every native fill.
class ListDouble : public EntriesWidget {
public:
    explicit ListDouble(int32_t type) : Widget(type, vkc::aip::Rect(0, 0, 100, 20), "shown") {}
    // Carries over the type code alone; entries, selection and counters start afresh in the copy.
    Widget* clone() const override { return new ListDouble(type()); }

    int32_t selectedIndex() override { return storedSelectedIndex(); }
    // Logs the request before the base class judges it, so refused positions are recorded too. The
    // log shows whether selecting by identifier goes through this override.
    bool selectIndex(int32_t index) override {
        selectCalls.push_back(index);
        return EntriesWidget::selectIndex(index);
    }
    // Keeps the rows the base class derives from the slots at the moment of the fill, so a test
    // can check both how often the items were rebuilt and with what.
    void updateNativeEntries() override {
        ++fills;
        rows = nativeRows();
    }

    using EntriesWidget::customText;
    using EntriesWidget::setStoredSelectedIndex;

    int fills = 0;
    std::vector<NativeRow> rows;
    std::vector<int32_t> selectCalls;
};

class EntriesTest : public vkctest::PluginFixture {
protected:
    EntriesTest() { withFacade = true; }

    void TearDown() override {
        // The widget goes first, while its records still exist and before the base fixture is torn
        // down: its destructor deletes the records it owns and depends on the plug-in's interface
        // record to decide that.
        widget.reset();
        // Frees what the widget gave up or was told to forget. The loop runs over a copy of the
        // set because each delete erases the record from the live set, which would invalidate an
        // iterator into it.
        for (const BaseEntryData* record : std::set<const BaseEntryData*>(Record::live))
            delete record;
        PluginFixture::TearDown();
    }

    // A widget over `slots` given without checks; no fill counted yet.
    ListDouble& make(int32_t type, const std::vector<BaseEntryData*>& slots) {
        // Assigning destroys the widget of an earlier call, together with the records it still
        // owns, so references returned by earlier calls dangle from here on.
        widget = std::make_unique<ListDouble>(type);
        EntryVector given;
        for (BaseEntryData* slot : slots)
            given.pushBack(slot);
        // The new widget holds nothing to delete, hence false. Because this call takes null slots
        // and repeated identifiers as they are and does not fill, tests can start from lists that
        // pushEntry would refuse.
        widget->setEntries(given, false);
        return *widget;
    }

    // Returns a copy of the pointers, so that slot order, null slots and repeated records can be
    // compared in one go.
    static std::vector<BaseEntryData*> slotsOf(ListDouble& w) {
        return std::vector<BaseEntryData*>(w.entries()->begin(), w.entries()->end());
    }

    std::unique_ptr<ListDouble> widget;
};

// With three slots the valid positions are 0 to 2. Position 1 is a null slot: it can be selected
// like the others, but its identifier reads as empty. -1 and 3 lie just outside on either side.
TEST_F(EntriesTest, SelectIndexRefusesPositionsOutsideTheSlotsAndKeepsTheSelection) {
    struct Case {
        int32_t index;
        bool accepted;
        int32_t selectedAfter;
        const char* idAfter;
    };
    // Slots: a, null, b. The selection starts on b with a custom text.
    const Case cases[] = {
        {-1, false, 2, "b"}, {3, false, 2, "b"}, {0, true, 0, "a"}, {1, true, 1, ""}, {2, true, 2, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ListDouble& w = make(110, {new Record("a", "A"), nullptr, new Record("b", "B")});
        ASSERT_TRUE(w.setCustomText("A"));
        // Must follow setCustomText, which resets the selection to -1 when it accepts a text.
        // Storing the index directly leaves the custom text alone, so both are set when
        // selectIndex is called.
        w.setStoredSelectedIndex(2);
        EXPECT_EQ(w.selectIndex(c.index), c.accepted);
        EXPECT_EQ(w.selectedIndex(), c.selectedAfter);
        EXPECT_EQ(w.selectedEntryID(), c.idAfter);
        EXPECT_EQ(w.customText(), c.accepted ? "" : "A") << "only a selection clears the custom text";
        EXPECT_EQ(w.fills, 0) << "selecting does not rebuild the items";
    }
}

// The null slot takes position 0, so the first "x" is found at 1 and "y" at 3. Counting records
// instead of slots would give 0 and 2.
TEST_F(EntriesTest, SelectEntryByIdTakesTheFirstByteExactMatchCountingNullSlots) {
    struct Case {
        std::string id;
        bool found;
        int32_t selectedAfter;
    };
    const Case cases[] = {
        {"x", true, 1}, // two records share it: the first, past the null slot
        {"y", true, 3},
        {"X", false, 0},                   // case counts
        {std::string("x\0", 2), false, 0}, // so does length
        {"", false, 0},                    // the null slot has no identifier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ListDouble& w = make(100, {nullptr, new Record("x", "first"), new Record("x", "second"), new Record("y", "Y")});
        ASSERT_TRUE(w.selectIndex(0));
        // The selection just made was logged as well; clearing the log leaves only what
        // selectEntryByID causes.
        w.selectCalls.clear();
        EXPECT_EQ(w.selectEntryByID(c.id), c.found);
        EXPECT_EQ(w.selectedIndex(), c.selectedAfter);
        if (c.found) {
            EXPECT_EQ(w.selectCalls, std::vector<int32_t>{c.selectedAfter}) << "the widget's own selectIndex runs";
            // Shows that the position found and the identifier read back agree, which they would
            // not if null slots were skipped in one direction only.
            EXPECT_EQ(w.selectedEntryID(), c.id);
        } else {
            EXPECT_TRUE(w.selectCalls.empty());
        }
        EXPECT_EQ(w.hasEntry(c.id), c.found);
    }
}

// An accepted text sets the selection to -1 even when it equals an entry's text, as "Gamma" does;
// the matching entry is not selected. A refused text leaves both the old custom text and the
// selection as they were. Of the three type codes here, 50 alone takes a text that no entry has.
TEST_F(EntriesTest, CustomTextNeedsAMatchingEntryExceptOnAComboBox) {
    struct Case {
        int32_t type;
        const char* text;
        bool accepted;
        const char* customAfter;
        int32_t selectedAfter;
    };
    // Starts with the custom text "Beta" and entry 0 selected.
    const Case cases[] = {
        {110, "Gamma", true, "Gamma", -1}, {110, "free", false, "Beta", 0}, {110, "gamma", false, "Beta", 0},
        {100, "free", false, "Beta", 0},   {50, "free", true, "Beta", -1},  {50, "Gamma", true, "Gamma", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
        ListDouble& w = make(c.type, {new Record("b", "Beta"), nullptr, new Record("g", "Gamma")});
        ASSERT_TRUE(w.setCustomText("Beta"));
        // Accepting "Beta" has just set the selection to -1. Entry 0 is stored again so that a
        // refusal, which keeps 0, can be told from an acceptance, which gives -1.
        w.setStoredSelectedIndex(0);
        EXPECT_EQ(w.setCustomText(c.text), c.accepted);
        EXPECT_EQ(w.customText(), c.customAfter);
        EXPECT_EQ(w.selectedIndex(), c.selectedAfter);
    }
}

TEST_F(EntriesTest, CurrentTextIsTheWidgetsText) {
    ListDouble& w = make(50, {new Record("a", "A")});
    w.setText("typed");
    EXPECT_EQ(w.currentText(), "typed");
}

TEST_F(EntriesTest, PushTakesNewIdentifiersAndDeletesDuplicates) {
    auto* a = new Record("a", "A");
    ListDouble& w = make(110, {a});

    w.pushEntry(nullptr);
    EXPECT_EQ(w.entries()->size(), 1u);
    auto* duplicate = new Record("a", "again");
    w.pushEntry(duplicate);
    EXPECT_FALSE(Record::alive(duplicate)) << "a refused record is deleted";
    // Covers both calls above: neither the null nor the duplicate changed the list, so neither
    // rebuilt the items.
    EXPECT_EQ(w.fills, 0);

    auto* b = new Record("b", "B");
    w.pushEntry(b);
    // A new identifier is appended behind the existing slots, and the widget holds the very
    // pointer it was given, not a clone.
    EXPECT_EQ(slotsOf(w), (std::vector<BaseEntryData*>{a, b}));
    EXPECT_EQ(w.fills, 1);

    // The widget's own record pushed again is refused but must stay alive: its slot still points at it.
    w.pushEntry(a);
    EXPECT_TRUE(Record::alive(a));
    EXPECT_EQ(slotsOf(w), (std::vector<BaseEntryData*>{a, b}));
}

// Either way the caller gives the record up: the list keeps it, or the refused call deletes it.
// Starting from a, null, b, inserting n after a puts it at position 1 and moves the null slot to
// 2, while inserting after b appends it at 3.
TEST_F(EntriesTest, InsertGoesAfterTheFirstMatchOrDeletesTheRecord) {
    struct Case {
        const char* name;
        const char* id;
        const char* after;
        bool accepted;
        std::vector<std::string> idsAfter;
    };
    const Case cases[] = {
        {"after the last", "n", "b", true, {"a", "", "b", "n"}},
        {"after the first", "n", "a", true, {"a", "n", "", "b"}},
        {"missing after id", "n", "zz", false, {"a", "", "b"}},
        {"identifier present", "b", "a", false, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDouble& w = make(110, {new Record("a", "A"), nullptr, new Record("b", "B")});
        // In the last case this is a second record with identifier "b", which is refused although
        // the entry to insert after exists.
        auto* entry = new Record(c.id, "new");
        EXPECT_EQ(w.insertEntry(entry, c.after), c.accepted);
        // The pointer is compared but not followed, since a refused record is already gone here.
        EXPECT_EQ(Record::alive(entry), c.accepted);
        EXPECT_EQ(w.fills, c.accepted ? 1 : 0);
        std::vector<std::string> ids;
        // A null slot is listed as an empty identifier, so the expected lists also show where it
        // ended up.
        for (BaseEntryData* slot : slotsOf(w))
            ids.push_back(slot ? slot->id() : "");
        EXPECT_EQ(ids, c.idsAfter);
    }
    ListDouble& w = make(110, {new Record("a", "A")});
    // With a null record there is nothing to delete, and the call reports failure even though "a"
    // exists.
    EXPECT_FALSE(w.insertEntry(nullptr, "a"));
    EXPECT_EQ(w.entries()->size(), 1u);
}

TEST_F(EntriesTest, RemoveAndPopHandTheRecordToTheCaller) {
    ListDouble& w = make(110, {});
    EXPECT_EQ(w.removeEntry("a"), nullptr);
    EXPECT_EQ(w.popEntry(), nullptr);
    EXPECT_EQ(w.fills, 0) << "nothing to take, nothing redrawn";

    auto* a = new Record("a", "A");
    auto* b = new Record("b", "B");
    // This destroys the widget that w refers to, so the rest of the test goes through the
    // fixture's pointer.
    make(110, {a, b, nullptr});
    // A null result does not by itself mean an empty list. Here the null slot was taken out and
    // the items rebuilt once, whereas popping the empty list above rebuilt nothing.
    EXPECT_EQ(widget->popEntry(), nullptr) << "the last slot, null as it is";
    EXPECT_EQ(widget->removeEntry("missing"), nullptr);
    // The one fill comes from popping the null slot; the failed removal added none. Taking a and
    // then b brings the count to 3.
    EXPECT_EQ(widget->fills, 1);
    EXPECT_EQ(widget->removeEntry("a"), a);
    EXPECT_EQ(widget->popEntry(), b);
    EXPECT_EQ(widget->fills, 3);
    EXPECT_TRUE(widget->entries()->isEmpty());
    // Destroying the widget shows that no hidden reference to the taken records remains; TearDown
    // deletes them afterwards.
    widget.reset();
    EXPECT_TRUE(Record::alive(a) && Record::alive(b)) << "taken records are the caller's";
}

TEST_F(EntriesTest, SetEntriesChecksNothingKeepsTheSelectionAndDoesNotRedraw) {
    auto* a = new Record("a", "A");
    ListDouble& w = make(110, {a, new Record("b", "B"), new Record("c", "C")});
    ASSERT_TRUE(w.selectIndex(2));

    // Two records share an identifier on purpose: pushEntry would delete the second, setEntries
    // keeps both.
    auto* twin1 = new Record("t", "T");
    auto* twin2 = new Record("t", "T");
    EntryVector given;
    given.pushBack(twin1);
    given.pushBack(nullptr);
    given.pushBack(twin2);
    w.setEntries(given, false);
    EXPECT_EQ(slotsOf(w), (std::vector<BaseEntryData*>{twin1, nullptr, twin2}));
    EXPECT_EQ(w.fills, 0);
    EXPECT_EQ(w.selectedIndex(), 2) << "the selection is not adjusted";
    // Index 2 meant c before and means the second twin now, so a caller that swaps the entries has
    // to set the selection itself.
    EXPECT_EQ(w.selectedEntryID(), "t");
    EXPECT_TRUE(Record::alive(a)) << "deleteOld false only forgets";
    // The widget no longer refers to it, so the test deletes it here. The forgotten b and c are
    // left to TearDown.
    delete a;

    EntryVector shorter;
    shorter.pushBack(new Record("s", "S"));
    // With true the records held until now are deleted and the null slot between them is passed
    // over. The stored index is again left at 2.
    w.setEntries(shorter, true);
    EXPECT_FALSE(Record::alive(twin1) || Record::alive(twin2));
    EXPECT_EQ(w.selectedEntryID(), "") << "index 2 is past the one entry";
}

TEST_F(EntriesTest, ReplaceAndClearRebuildOnceAndDeleteOnlyWhatTheyDrop) {
    auto* a = new Record("a", "A");
    auto* b = new Record("b", "B");
    // The same record fills slots 0 and 2, so deleting slot by slot would free it twice.
    ListDouble& w = make(110, {a, b, a});

    // The widget's own vector given back with deleteOld: nothing it keeps may be freed.
    w.replaceEntries(*w.entries(), true);
    EXPECT_TRUE(Record::alive(a) && Record::alive(b));
    EXPECT_EQ(slotsOf(w), (std::vector<BaseEntryData*>{a, b, a}));
    EXPECT_EQ(w.fills, 1);

    // b stays, a goes once although two slots held it.
    EntryVector keepB;
    keepB.pushBack(b);
    // Only a is missing from the new list and is deleted; b is in both and has to survive although
    // deleteOld is true.
    w.replaceEntries(keepB, true);
    EXPECT_FALSE(Record::alive(a));
    EXPECT_TRUE(Record::alive(b));
    EXPECT_EQ(w.fills, 2);

    w.clearEntries(false);
    EXPECT_TRUE(w.entries()->isEmpty());
    EXPECT_TRUE(Record::alive(b));
    w.pushEntry(new Record("c", "C"));
    // Fetched before the clear, because the slot is gone afterwards.
    auto* c = w.entries()->at(0);
    w.clearEntries(true);
    EXPECT_FALSE(Record::alive(c));
    // Two replacements, two clears and one push, with one fill each.
    EXPECT_EQ(w.fills, 5);
}

TEST_F(EntriesTest, NativeRowsMatchSlotPositionsWithNullSlotsAsDisabledEmptyRows) {
    auto* off = new Record("o", "Off", false);
    // Ten different values, so that reading the last one back as 10 shows that the whole set
    // reached the row in order.
    off->setImageIDs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ListDouble& w = make(100, {new Record("a", "A"), nullptr, off});
    w.redraw();
    ASSERT_EQ(w.fills, 1) << "the widget's redraw rebuilds the items";
    // The null slot gets a row of its own; leaving it out would shift later rows away from the
    // slot positions that selectIndex works with.
    ASSERT_EQ(w.rows.size(), 3u);
    EXPECT_EQ(w.rows[0].text, "A");
    EXPECT_TRUE(w.rows[0].enabled);
    EXPECT_EQ(w.rows[1].text, "");
    EXPECT_FALSE(w.rows[1].enabled);
    EXPECT_EQ(w.rows[1].imageIDs, vkc::pui::EntryImageIDs{});
    EXPECT_EQ(w.rows[2].text, "Off");
    EXPECT_FALSE(w.rows[2].enabled);
    EXPECT_EQ(w.rows[2].imageIDs[9], 10);
}

// Records are deleted only if the ownership flag is raised and the interface record can be
// reached. Without that record the destructor deletes nothing, even though the flag itself is
// raised.
TEST_F(EntriesTest, DestructionDeletesRecordsOnlyWhileListEntriesAreOwned) {
    struct Case {
        const char* name;
        bool owned;
        bool withRecord;
        bool deleted;
    };
    const Case cases[] = {
        {"flag raised", true, true, true},
        {"flag lowered", false, true, false},
        {"no interface record", true, false, false},
    };
    vkc::pui::__PluginGlobals* globals = uiGlobals();
    ASSERT_NE(globals, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = new Record("a", "A");
        auto* b = new Record("b", "B");
        // A null slot and a repeated record are included, so the deleting case must pass over the
        // one and free the other once.
        make(110, {a, nullptr, b, a});
        {
            // As a public handle releases its widget: the flag lowered for the scope.
            vkc::pui::__FlagScope owned(&vkc::pui::__PluginGlobals::listEntriesOwned, c.owned);
            if (!c.withRecord)
                hostGlobals()->uiGlobals = nullptr;
            widget.reset();
            // Put back while the flag scope is still open, so the scope ends with the interface
            // record in place again.
            hostGlobals()->uiGlobals = globals;
        }
        EXPECT_TRUE(globals->listEntriesOwned());
        EXPECT_EQ(Record::alive(a), !c.deleted);
        EXPECT_EQ(Record::alive(b), !c.deleted);
    }
}

TEST_F(EntriesTest, RecordsCopyEveryFieldAndKeepTheUserPointer) {
    // The user pointer is only a recognisable value and is never followed; the clone has to carry
    // the same pointer, not what it points to.
    vkc::pui::EntryData<void*> record("id", "Text", false, reinterpret_cast<void*>(3));
    record.setImageIDs({1, 0, 0, 0, 0, 6, 0, 0, 0, 10});
    record.setSvgIDs({7, 8});
    // Cloned through the common interface, so the cast below checks that the copy kept its full
    // type and with it the user pointer.
    std::unique_ptr<BaseEntryData> copy(record.clone());
    auto* typed = dynamic_cast<vkc::pui::EntryData<void*>*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->id(), "id");
    EXPECT_EQ(typed->text(), "Text");
    EXPECT_FALSE(typed->isEnabled());
    EXPECT_EQ(typed->imageIDs(), record.imageIDs());
    EXPECT_EQ(typed->svgIDs(), (vkc::pui::EntrySvgIDs{7, 8}));
    EXPECT_EQ(typed->userData(), reinterpret_cast<void*>(3));
    record.setText("changed");
    EXPECT_EQ(typed->text(), "Text") << "a clone is a copy, not a view";
}

} // namespace
