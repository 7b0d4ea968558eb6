// The share and release protocol of widget, flyout and window handles, on a container of its own: which release
// deletes, which leaves the registry entry, and when sharing and adopting change nothing.
#include "vkccore__SharedContainer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace vkctest {
namespace {

// Which containers have been deleted, by address, so a case can tell without touching freed memory.
std::set<const void*> gSharedDeleted;

// Carries no state, because a box only needs a non-null data pointer to count as holding
// something.
struct SharedPayload {};

// The container the protocol is run on. The count comes from the constructor, so a case can start
// at 2 without a second handle, and the data flag chooses between an empty box and one that holds
// a payload.
struct SharedBox {
    SharedBox(int32_t count, bool withData) : refCount(count), data(withData ? new SharedPayload : nullptr) {}
    // The box owns its payload, and deleting a null one is harmless. The address is recorded as a
    // plain value and is compared later, not dereferenced.
    ~SharedBox() {
        delete data;
        gSharedDeleted.insert(this);
    }
    int32_t refCount;
    SharedPayload* data;
    // Release does not read this member by name: it gets the key through the function the test
    // passes in.
    int32_t key = 7;
};

using Protocol = vkc::core::__SharedContainer<SharedBox>;

class SharedContainerTest : public ::testing::Test {
protected:
    // An address left over from an earlier test could belong to a new box here, which would then
    // look deleted while it is alive.
    void SetUp() override { gSharedDeleted.clear(); }
    void TearDown() override { gSharedDeleted.clear(); }
};

// Each row builds one box, releases one share of it and compares five results: deletion, the
// callback, the handle's pointer, the registry entry and the remaining count.
TEST_F(SharedContainerTest, ReleaseDeletesOnlyTheLastShareAndUnlistsOnlyThisContainer) {
    // What the registry holds before the release: nothing, this box under its key, a different box
    // under the same key, or this box under key 0.
    enum Listed { kNotListed, kListedAsThis, kKeyTakenByAnother, kListedUnderZero };
    struct Case {
        const char* name;
        bool registry;
        bool withData;
        int32_t count;
        Listed listed;
        int32_t key;
        bool deleted;
        // Whether release sets the handle's pointer to null. This differs from deletion: with a
        // registry, a box going from 2 shares to 1 lives on while the pointer is cleared, but
        // without a registry the pointer stays.
        bool nulled;
        int32_t countAfter; // when not deleted
        bool entryLeft;     // the registry still has an entry under the key
    } const cases[] = {
        {"no registry, empty, last share", false, false, 1, kNotListed, 7, true, true, 0, false},
        {"no registry, with data, last share: left alone", false, true, 1, kNotListed, 7, false, false, 1, false},
        {"no registry, empty, shared", false, false, 2, kNotListed, 7, false, false, 1, false},
        {"registry, shared", true, true, 2, kListedAsThis, 7, false, true, 1, true},
        {"registry, last share, listed", true, true, 1, kListedAsThis, 7, true, true, 0, false},
        {"registry, last share, not listed", true, true, 1, kNotListed, 7, true, true, 0, false},
        {"registry, last share, key taken by another", true, true, 1, kKeyTakenByAnother, 7, true, true, 0, true},
        {"registry, last share, key 0 is never unlisted", true, true, 1, kListedUnderZero, 0, true, true, 0, true},
        {"registry, last share, empty", true, false, 1, kListedAsThis, 7, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The heap may give this turn's box the address of one deleted in the turn before, so old
        // records have to go first.
        gSharedDeleted.clear();
        Protocol::Map map;
        auto* box = new SharedBox(c.count, c.withData);
        box->key = c.key;
        // Provides a second address to list under the same key. It lives on the stack, so release
        // must not delete it.
        SharedBox other(1, true);
        if (c.listed == kListedAsThis || c.listed == kListedUnderZero)
            map.add(c.key, box);
        else if (c.listed == kKeyTakenByAnother)
            map.add(c.key, &other);
        // Release clears the pointer it is given, so it gets this copy and box keeps the address
        // for the checks below.
        SharedBox* held = box;
        bool ranBeforeDelete = false;
        Protocol::release(
            c.registry ? &map : nullptr, held, [](const SharedBox& last) { return last.key; },
            [&](SharedBox& last) {
                ranBeforeDelete = true;
                // Runs before the container goes, after it left the registry.
                EXPECT_EQ(gSharedDeleted.count(&last), 0u);
                SharedBox* listed = nullptr;
                // The box must no longer be found under its key at this point. Key 0 is exempt
                // because its entry stays, and when another box has the key, the lookup finds that
                // one and the check still holds.
                EXPECT_FALSE(last.key != 0 && map.get(last.key, listed) && listed == &last);
            });
        // From here on box may point to freed memory. Its address may be compared, but its members
        // are read only in the branch for boxes that were not deleted.
        EXPECT_EQ(gSharedDeleted.count(box) == 1, c.deleted);
        // Without a registry only an empty container goes, and it holds nothing for the class to free.
        EXPECT_EQ(ranBeforeDelete, c.deleted && c.registry);
        EXPECT_EQ(held == nullptr, c.nulled);
        SharedBox* found = nullptr;
        EXPECT_EQ(map.get(c.key, found), c.entryLeft);
        // An entry being left is not enough: it must still be the other box's entry, not one
        // replaced during the release.
        if (c.entryLeft && c.listed == kKeyTakenByAnother) {
            EXPECT_EQ(found, &other);
        }
        // A box that survived has no handle left to free it, so the test deletes it after reading
        // its count.
        if (!c.deleted) {
            EXPECT_EQ(box->refCount, c.countAfter);
            delete box;
        }
    }
}

// The callback marks the moment the target gives up its old share. It only sets a flag, so the
// count of the target's own box plays no part here.
TEST_F(SharedContainerTest, ShareGivesUpTheTargetsShareOnlyWhenItTakesAnother) {
    struct Case {
        const char* name;
        bool ready;
        bool targetHasBox;
        bool sourceHasBox;
        bool same;
        bool shares;
    } const cases[] = {
        {"shares the source", true, true, true, false, true},
        {"without the globals", false, true, true, false, false},
        {"target without a container", true, false, true, false, false},
        {"source without a container", true, true, false, false, false},
        {"both share one already", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedBox source(1, true);
        SharedBox own(1, true);
        // In the row where both share one already, the target starts on the source's box. Its
        // count must then stay at 1, since taking a share would raise it to 2 for the same two
        // handles.
        SharedBox* target = c.targetHasBox ? (c.same ? &source : &own) : nullptr;
        SharedBox* const targetBefore = target;
        const int32_t sourceBefore = source.refCount;
        bool released = false;
        Protocol::share(c.ready, target, c.sourceHasBox ? &source : nullptr, [&] { released = true; });
        EXPECT_EQ(released, c.shares);
        EXPECT_EQ(target, c.shares ? &source : targetBefore);
        EXPECT_EQ(source.refCount, sourceBefore + (c.shares ? 1 : 0));
    }
}

// Adopting swaps a newly made container for the source's: the fresh one is deleted and the
// source's count goes from 1 to 2. In the other rows both are left as they were.
TEST_F(SharedContainerTest, AdoptReplacesTheFreshContainerOnlyWithAnotherOne) {
    struct Case {
        const char* name;
        bool sourceHasBox;
        bool same;
        bool adopts;
    } const cases[] = {
        {"takes the source's", true, false, true},
        {"source without a container keeps the fresh one", false, false, false},
        {"the same container is not counted twice", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSharedDeleted.clear();
        SharedBox source(1, true);
        // The fresh box is on the heap because adopt deletes it when it takes the source's. In the
        // same-container row it is the stack box, which must not be deleted.
        SharedBox* fresh = c.same ? &source : new SharedBox(1, false);
        SharedBox* const freshBefore = fresh;
        Protocol::adopt(fresh, c.sourceHasBox ? &source : nullptr);
        EXPECT_EQ(fresh, c.adopts ? &source : freshBefore);
        EXPECT_EQ(source.refCount, c.adopts ? 2 : 1);
        EXPECT_EQ(gSharedDeleted.count(freshBefore) == 1, c.adopts);
        // Only a heap box that was not replaced is still the test's to free: an adopted case has
        // already deleted it, and the shared one is on the stack.
        if (!c.adopts && !c.same)
            delete fresh;
    }
}

} // namespace
} // namespace vkctest
