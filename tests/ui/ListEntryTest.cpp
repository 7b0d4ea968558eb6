// List entry handles: what construction makes, how copies and assignment share one record through the list-entry
// registry, and what they do without the plug-in's globals.
#include "PluginFixture.h"
#include "vkccoreListEntry.h"
#include "vkccore__IntListEntryContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiEntryData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::core::ListEntry;

// Addresses made from small numbers serve for comparing only; no test here reads through them, so
// nothing has to exist at 3 or 0x7fff.
void* pointer(uintptr_t value) {
    return reinterpret_cast<void*>(value);
}

class ListEntryTest : public vkctest::PluginFixture {
protected:
    ListEntryTest() { withFacade = true; }

    // The count is taken before the base TearDown, while the registry can still be reached.
    // Handles that are locals of a test body are gone by then, since gtest calls TearDown after
    // the body has returned. Without globals the check is skipped.
    void TearDown() override {
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->listEntryRegistry.size(), 0u) << "an entry was left registered";
        }
        PluginFixture::TearDown();
    }

    // The globals are used unchecked, so a test may not call this, or keys(), between
    // detachCoreGlobals and reattachCoreGlobals.
    vkc::utils::Map<int32_t, vkc::core::__IntListEntryContainer*>& registry() {
        return coreGlobals()->listEntryRegistry;
    }
    // Keys come in the map's own iteration order; the test of identifiers counts on the older
    // entry's key coming first.
    std::vector<int32_t> keys() {
        std::vector<int32_t> found;
        for (const auto& [key, container] : registry())
            found.push_back(key);
        return found;
    }
};

TEST_F(ListEntryTest, ConstructionMakesAnEntryOnlyForAnIdentifier) {
    struct Case {
        const char* name;
        std::string id;
        std::string text;
        void* userData;
        bool enabled;
        // The identifier alone decides this: the first row has a text, a pointer and the enabled
        // flag, and still expects none of them back.
        bool empty;
    };
    const Case cases[] = {
        {"empty identifier", "", "Text", pointer(3), true, true},
        {"disabled", "a", "A", nullptr, false, false},
        {"user data", "b", "B", pointer(3), true, false},
        {"empty text", "c", "", pointer(0x7fff), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends the only handle's life before the loop's last check, which
            // expects the registry to be empty again.
            ListEntry entry(c.id, c.text, c.userData, c.enabled);
            EXPECT_EQ(entry.isEmpty(), c.empty);
            EXPECT_EQ(entry.id(), c.empty ? "" : c.id);
            EXPECT_EQ(entry.text(), c.empty ? "" : c.text);
            EXPECT_EQ(entry.isEnabled(), !c.empty && c.enabled);
            EXPECT_EQ(entry.userData(), c.empty ? nullptr : c.userData) << "the pointer is never followed";
            EXPECT_EQ(vkc::core::listEntryData(entry) == nullptr, c.empty);
            EXPECT_EQ(registry().size(), c.empty ? 0u : 1u);
            // Setters on an empty entry do nothing.
            entry.setText("set");
            EXPECT_EQ(entry.text(), c.empty ? "" : "set");
        }
        EXPECT_EQ(registry().size(), 0u) << "the only handle takes its entry out";
    }
}

TEST_F(ListEntryTest, EveryContainerTakesTheNextIdentifierAlsoTheCopysTemporaryOne) {
    ListEntry first("a", "A", nullptr, true);
    // If the first entry has key n, this copy's short-lived container uses up n + 1 and the next
    // entry gets n + 2, while the registry holds just n and n + 2.
    ListEntry copy(first);
    ListEntry next("b", "B", nullptr, true);
    const std::vector<int32_t> found = keys();
    ASSERT_EQ(found.size(), 2u) << "a copy registers nothing";
    EXPECT_EQ(found[1], found[0] + 2) << "the copy's discarded container took the number between";
    EXPECT_GT(found[0], 0);
}

TEST_F(ListEntryTest, CopiesShareOneRecordUntilTheLastGoes) {
    auto first = std::make_unique<ListEntry>("mode", "Vertical", pointer(2), true);
    vkc::pui::EntryData<void*>* record = vkc::core::listEntryData(*first);
    auto copy = std::make_unique<ListEntry>(*first);
    EXPECT_EQ(vkc::core::listEntryData(*copy), record);
    EXPECT_TRUE(*copy == *first);

    copy->setText("Horizontal");
    copy->setID("renamed");
    copy->setEnabled(false);
    copy->setUserData(pointer(9));
    EXPECT_EQ(first->text(), "Horizontal");
    EXPECT_EQ(first->id(), "renamed");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->userData(), pointer(9));
    EXPECT_EQ(record->text(), "Horizontal") << "the widgets' record is the entry's own";

    // The handle that made the record goes first, so the record's life must hang on the count of
    // handles and not on its maker.
    first.reset();
    EXPECT_EQ(copy->id(), "renamed");
    EXPECT_EQ(copy->text(), "Horizontal");
    EXPECT_EQ(registry().size(), 1u);
    copy.reset();
    EXPECT_EQ(registry().size(), 0u);
}

TEST_F(ListEntryTest, EqualityIsByContainerAndAnyTwoEmptyEntriesAreEqual) {
    ListEntry a("x", "X", nullptr, true);
    ListEntry sameContent("x", "X", nullptr, true);
    ListEntry copyOfA(a);
    // The two empty entries differ in text, pointer and enabled flag, so their equality cannot
    // come from like contents.
    ListEntry empty1("", "X", nullptr, true);
    ListEntry empty2("", "Y", pointer(1), false);
    struct Case {
        const char* name;
        const ListEntry& left;
        const ListEntry& right;
        bool equal;
    };
    const Case cases[] = {
        {"copy", copyOfA, a, true},
        {"same identifier and text", sameContent, a, false},
        {"two empty entries", empty1, empty2, true},
        {"empty against an entry", empty1, a, false},
        {"entry against empty", a, empty1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST_F(ListEntryTest, AssignmentReleasesTheOldEntryAndSharesTheNew) {
    ListEntry a("a", "A", nullptr, true);
    auto b = std::make_unique<ListEntry>("b", "B", nullptr, true);
    ASSERT_EQ(registry().size(), 2u);

    ListEntry& self = a;
    // An assignment that let go of its old entry before looking at the new one would free the only
    // record here; the unchanged identifier and the size of 2 show that it did not.
    a = self;
    EXPECT_EQ(a.id(), "a");
    EXPECT_EQ(registry().size(), 2u);

    // A copy of itself: the record stays.
    ListEntry copyOfA(a);
    a = copyOfA;
    EXPECT_EQ(a.text(), "A");
    EXPECT_EQ(registry().size(), 2u);

    copyOfA = *b;
    // With copyOfA moved to b's record, `a` is the last handle of the old one, so this assignment
    // has to free it and the registry goes from 2 to 1.
    a = *b;
    EXPECT_EQ(registry().size(), 1u) << "a's entry lost its last handle";
    EXPECT_EQ(a.id(), "b");
    EXPECT_TRUE(a == *b);
    b.reset();
    EXPECT_EQ(copyOfA.text(), "B");
    EXPECT_EQ(registry().size(), 1u);
}

TEST_F(ListEntryTest, WithoutTheCoreGlobalsEntriesStayEmptyAndNoRecordIsFreed) {
    auto kept = std::make_unique<ListEntry>("k", "Kept", nullptr, true);
    auto copy = std::make_unique<ListEntry>(*kept);
    vkc::pui::EntryData<void*>* record = vkc::core::listEntryData(*kept);

    detachCoreGlobals();
    {
        ListEntry early("e", "Early", pointer(1), true);
        EXPECT_TRUE(early.isEmpty()) << "made before start-up";
        ListEntry earlyCopy(early);
        EXPECT_TRUE(earlyCopy == early);
        // Assignment changes nothing without the globals.
        earlyCopy = *kept;
        EXPECT_TRUE(earlyCopy.isEmpty());
    }
    // This release must lower the shared count even without globals. Otherwise kept.reset() below
    // would not count as the last handle's release and one entry would stay registered.
    copy.reset();
    reattachCoreGlobals();

    EXPECT_EQ(registry().size(), 1u);
    EXPECT_EQ(record->text(), "Kept");
    EXPECT_EQ(kept->text(), "Kept");
    kept.reset();
    EXPECT_EQ(registry().size(), 0u) << "the handles left still counted the one released without globals";
}

TEST_F(ListEntryTest, TheLastHandleGoneAfterShutdownFreesNoRecord) {
    auto entry = std::make_unique<ListEntry>("s", "Shut", nullptr, true);
    vkc::core::__IntListEntryContainer* container = nullptr;
    // The container is looked up now, as later there is no handle to ask and the test itself has
    // to delete it.
    ASSERT_TRUE(registry().get(keys().at(0), container));

    detachCoreGlobals();
    entry.reset();
    reattachCoreGlobals();

    ASSERT_EQ(registry().size(), 1u);
    ASSERT_NE(container->data, nullptr);
    EXPECT_EQ(container->data->record->text(), "Shut") << "still readable: nothing was freed";
    // What a real shutdown leaves behind goes with the process; here the test takes it away.
    registry().remove(container->key);
    // The line above reads the key from the container, so deleting comes last; without the removal
    // TearDown would report an entry left over.
    delete container;
}

} // namespace
