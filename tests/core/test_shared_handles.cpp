// Handles over host-side implementation objects sharing one counted record per host object, through an instrumented
// kind built the way the art model's handles are: a record owning its implementation, hooks that log what they see,
// and a registry reached through the plug-in's core globals record.
#include "PluginFixture.h"

#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"
#include "vkcutilsOwned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The type is never defined, because a handle here is only compared and used as a map key, never
// dereferenced. Any small number can therefore stand for a host object, and h(1) names the same
// object on every call.
struct ProbeOpaque;
using ProbeHandle = ProbeOpaque*;

ProbeHandle h(uintptr_t n) {
    return reinterpret_cast<ProbeHandle>(n);
}

// Every construction has its matching deletion counter, so comparing the two at the end of a test
// shows a leak (too few deletions) as well as a double deletion (too many).
struct Tally {
    int implsMade = 0;
    int implsDeleted = 0;
    int recordsMade = 0;
    int recordsDeleted = 0;
    std::vector<std::string> hooks;
};
// Constructors, destructors and static hooks have no other way to reach the running test, so the
// counts are global. SetUp replaces the whole value, and each test starts from zero.
Tally tally;

class ProbeImpl {
public:
    explicit ProbeImpl(ProbeHandle handle) : handle_(handle) { ++tally.implsMade; }
    ProbeImpl(const ProbeImpl&) = delete;
    ProbeImpl& operator=(const ProbeImpl&) = delete;
    // Virtual because a record deletes its object through a ProbeImpl pointer even when it is an
    // OtherProbeImpl. It also makes the class polymorphic, which the dynamic_cast in the equality
    // test needs.
    virtual ~ProbeImpl() { ++tally.implsDeleted; }

    ProbeHandle handle() const { return handle_; }
    // As a host object whose host handle changes under it (an expanded art).
    void rehandle(ProbeHandle handle) { handle_ = handle; }
    // Only the left side's validity is asked, so the relation is not symmetric: an invalid object
    // for h(1) does not equal a valid one, while the valid one does equal the invalid one.
    bool equals(const ProbeImpl* other) const { return valid && other && other->handle_ == handle_; }

    bool valid = true;

private:
    ProbeHandle handle_;
};

// A second implementation class in one record type, which one comparison does not count.
class OtherProbeImpl : public ProbeImpl {
    using ProbeImpl::ProbeImpl;
};

// A record owns its implementation and deletes it in its destructor; a fresh record holds none,
// and deleting null does nothing. Copying is ruled out because two records would then delete one
// object.
struct ProbeData {
    ProbeData() { ++tally.recordsMade; }
    ProbeData(const ProbeData&) = delete;
    ProbeData& operator=(const ProbeData&) = delete;
    virtual ~ProbeData() {
        ++tally.recordsDeleted;
        delete impl;
    }

    // Starts at zero: the lookup hook still sees 0, and a finished handle's record has 1, so the
    // registry and not the record's constructor counts the first holder.
    int32_t refCount = 0;
    // Kept apart from the implementation's own handle, so the two can differ after rehandle()
    // until the record is rekeyed. Null marks a record that stands for no host object.
    ProbeHandle key = nullptr;
    ProbeImpl* impl = nullptr;
};

// Declared ahead because the registry type names the hooks, while the hooks' log function in turn
// uses the registry type.
struct ProbeHooks;
using Registry = vkc::core::__Registry<ProbeHandle, ProbeData, ProbeHooks>;

// Set by the fixture; reached only while the plug-in's core globals record is on the chain.
Registry::Map* probeMap = nullptr;

// Asked anew at every operation, so detaching the core globals also changes what existing handles
// do when they are released or assigned.
Registry::Map* registry() {
    return vkc::core::__pluginGlobals() ? probeMap : nullptr;
}

struct ProbeHooks {
    // Writes one line such as "insert unregistered impl 1": the hook, whether the map holds this
    // record, whether it has an implementation, and its count. The map is read from probeMap and
    // not through registry(), so a lookup made while the core globals are detached can still be
    // logged.
    static void log(const char* hook, const ProbeData& r) {
        tally.hooks.push_back(std::string(hook) +
                              (Registry::isRegistered(probeMap, &r) ? " registered" : " unregistered") +
                              (r.impl ? " impl " : " none ") + std::to_string(r.refCount));
    }
    static void beforeLookup(ProbeData& r) { log("lookup", r); }
    static void beforeInsert(ProbeData& r) { log("insert", r); }
    static void afterInsert(ProbeData& r) { log("inserted", r); }
    static void beforeDelete(ProbeData& r) { log("delete", r); }
};

// A public handle of the instrumented kind, written as the art model's handles are.
class Probe {
public:
    // Needs no registry and runs no hook; the record belongs to this handle alone, with a count of
    // 1.
    Probe() : data_(Registry::fresh()) {}
    // Takes the address of the caller's pointer so that the registry can null it once it has taken
    // over or deleted the object. A pointer left unchanged means the caller still owns the object.
    explicit Probe(ProbeImpl** impl) : data_(Registry::take(registry(), impl)) {}
    // Shares the other handle's record and raises its count. No registry is passed, so copies
    // count even while none can be reached.
    Probe(const Probe& other) : data_(Registry::copy(other.data_)) {}
    // Gives back one share, and the last one deletes the record. Without a registry this does
    // nothing, and the share stays counted.
    virtual ~Probe() { Registry::drop(registry(), data_); }
    // There is no check for self-assignment here; reassign() has to cope with both sides naming
    // one record.
    Probe& operator=(const Probe& other) {
        Registry::reassign(registry(), data_, other.data_);
        return *this;
    }
    bool operator==(const Probe& other) const { return Registry::equalByImpls(data_, other.data_); }
    bool isEmpty() const { return Registry::isEmpty(data_); }
    ProbeHandle handle() const { return Registry::handle(data_); }

    ProbeData* data() const { return data_; }

private:
    ProbeData* data_;
};

class SharedHandles : public vkctest::PluginFixture {
protected:
    // The map pointer is set before the base class sets up the plug-in, so registry() has a map to
    // return as soon as the core globals are reachable.
    void SetUp() override {
        tally = Tally();
        probeMap = &probes;
        PluginFixture::SetUp();
    }
    // Handles local to a test body are already destroyed when this runs, so the checks see the
    // final state. A test that releases handles while the globals are detached must give those
    // shares back itself, or the checks fail.
    void TearDown() override {
        PluginFixture::TearDown();
        probeMap = nullptr;
        EXPECT_TRUE(probes.isEmpty()) << "records left registered";
        EXPECT_EQ(tally.recordsDeleted, tally.recordsMade) << "records leaked or deleted twice";
        EXPECT_EQ(tally.implsDeleted, tally.implsMade) << "implementations leaked or deleted twice";
    }

    // What a getter does: a new implementation object for the host object, given to a new handle, whatever the
    // handle left of it deleted.
    static std::unique_ptr<Probe> get(uintptr_t n) {
        // The delete after the handle is built does nothing when the registry took the object,
        // since the pointer is null by then; otherwise it frees what was left to the caller.
        ProbeImpl* impl = new ProbeImpl(h(n));
        auto handle = std::make_unique<Probe>(&impl);
        delete impl;
        return handle;
    }
    ProbeData* registered(uintptr_t n) {
        // Starts as null, which is what the tests get back for a key that has no entry.
        ProbeData* r = nullptr;
        probes.get(h(n), r);
        return r;
    }

    Registry::Map probes;
};

TEST_F(SharedHandles, ANewObjectIsTakenAndItsRecordRegisteredAfterTheHooksBeforeInsertion) {
    ProbeImpl* impl = new ProbeImpl(h(1));
    ProbeImpl* const given = impl;
    Probe a(&impl);
    EXPECT_EQ(impl, nullptr);
    EXPECT_EQ(a.data()->impl, given);
    EXPECT_EQ(a.data()->key, h(1));
    EXPECT_EQ(a.data()->refCount, 1);
    EXPECT_EQ(registered(1), a.data());
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a.handle(), h(1));
    // The order fixes what a hook may rely on: at lookup the record has neither object nor count,
    // before insertion it has both but is not in the map, and afterwards it can be found there.
    EXPECT_EQ(tally.hooks, (std::vector<std::string>{"lookup unregistered none 0", "insert unregistered impl 1",
                                                     "inserted registered impl 1"}));
}

TEST_F(SharedHandles, GettersOfOneHostObjectShareItsRecordAndTheDuplicateGoesAtOnce) {
    auto first = get(1);
    tally.hooks.clear();
    // A second object for h(1): the lookup finds the first record, so the fresh record and this
    // duplicate are both deleted, and the shared count goes from 1 to 2.
    ProbeImpl* duplicate = new ProbeImpl(h(1));
    Probe second(&duplicate);
    EXPECT_EQ(duplicate, nullptr);
    EXPECT_EQ(tally.implsDeleted, 1);
    EXPECT_EQ(tally.recordsDeleted, 1); // the fresh record made for the lookup
    EXPECT_EQ(second.data(), first->data());
    EXPECT_EQ(first->data()->refCount, 2);
    EXPECT_EQ(tally.hooks, (std::vector<std::string>{"lookup unregistered none 0"}));

    // The object the record holds already is neither deleted nor held twice.
    ProbeImpl* same = first->data()->impl;
    // Passes the very object the record holds. Deleting it as a duplicate would leave the record
    // with a dangling pointer, so only the count rises, to 3, and the number of deleted
    // implementations stays at 1.
    Probe third(&same);
    EXPECT_EQ(same, nullptr);
    EXPECT_EQ(tally.implsDeleted, 1);
    EXPECT_EQ(third.data()->impl->handle(), h(1));
    EXPECT_EQ(first->data()->refCount, 3);
}

TEST_F(SharedHandles, WithoutRegistryOrKeyTheHandleIsFreshAndTheObjectStaysTheCallers) {
    struct Case {
        const char* name;
        bool detached;
        bool nullAddress;
        uintptr_t handle; // 0: no object at all
        bool nullKey;
    };
    // Each row blocks registration for one reason only. "No object" passes the address of a null
    // pointer, "no address" passes null itself, and "null key" passes a real object whose handle
    // is null.
    const Case cases[] = {
        {"no registry", true, false, 1, false},
        {"no object", false, false, 0, false},
        {"no address", false, true, 0, false},
        {"null key", false, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tally.hooks.clear();
        ProbeImpl* impl = c.handle ? new ProbeImpl(c.nullKey ? nullptr : h(c.handle)) : nullptr;
        ProbeImpl* const given = impl;
        const int deletedBefore = tally.implsDeleted;
        if (c.detached)
            detachCoreGlobals();
        auto handle = std::make_unique<Probe>(c.nullAddress ? nullptr : &impl);
        // Reattached before the handle is reset further down, because a release without a registry
        // would leave the record undeleted.
        reattachCoreGlobals();

        // The pointer is neither nulled nor its object deleted, so the caller still owns it and
        // deletes it below; in the rows without an object that delete acts on null.
        EXPECT_EQ(impl, given);
        EXPECT_TRUE(handle->isEmpty());
        EXPECT_EQ(handle->handle(), nullptr);
        EXPECT_EQ(handle->data()->refCount, 1);
        EXPECT_EQ(handle->data()->key, nullptr);
        EXPECT_TRUE(probes.isEmpty());
        EXPECT_EQ(tally.hooks, (std::vector<std::string>{"lookup unregistered none 0"}));
        EXPECT_EQ(tally.implsDeleted, deletedBefore);
        delete impl;

        const int recordsBefore = tally.recordsDeleted;
        handle.reset();
        EXPECT_EQ(tally.recordsDeleted, recordsBefore + 1);
    }
}

TEST_F(SharedHandles, AnObjectHandedOverWholeIsDeletedWhenTheHandleLeavesIt) {
    detachCoreGlobals();
    // A unique_ptr leaves no caller to hand the object back to. Without a registry it is therefore
    // deleted at once, and the returned record is empty.
    ProbeData* fresh = Registry::take(registry(), std::make_unique<ProbeImpl>(h(1)));
    EXPECT_EQ(tally.implsDeleted, 1);
    EXPECT_EQ(fresh->impl, nullptr);
    reattachCoreGlobals();

    ProbeData* adopted = Registry::take(registry(), std::make_unique<ProbeImpl>(h(1)));
    // Still 1: that is the object lost while detached, and the second one now lives in the
    // registered record.
    EXPECT_EQ(tally.implsDeleted, 1);
    ASSERT_NE(adopted->impl, nullptr);
    EXPECT_EQ(registered(1), adopted);
    Registry::drop(registry(), fresh);
    Registry::drop(registry(), adopted);
}

TEST_F(SharedHandles, TheLastReleaseUnregistersThenDeletesTheRecordWithItsObject) {
    auto a = get(1);
    auto b = std::make_unique<Probe>(*a);
    EXPECT_EQ(b->data()->refCount, 2);
    tally.hooks.clear();

    b.reset();
    EXPECT_EQ(registered(1), a->data());
    EXPECT_EQ(a->data()->refCount, 1);
    EXPECT_EQ(tally.implsDeleted, 0);

    a.reset();
    EXPECT_TRUE(probes.isEmpty());
    EXPECT_EQ(tally.implsDeleted, 1);
    EXPECT_EQ(tally.recordsDeleted, tally.recordsMade);
    // The delete hook runs when the record has left the map and its count is 0 but its object
    // still exists, so a hook can still use the implementation.
    EXPECT_EQ(tally.hooks, (std::vector<std::string>{"delete unregistered impl 0"}));
}

TEST_F(SharedHandles, WithoutARegistryCopiesCountButReleasesAndAssignmentsDoNothing) {
    auto a = get(1);
    auto b = get(2);
    ProbeData* recordA = a->data();
    ProbeData* recordB = b->data();
    detachCoreGlobals();

    auto copy = std::make_unique<Probe>(*a);
    EXPECT_EQ(recordA->refCount, 2);
    *copy = *b;
    // The assignment was skipped whole: the copy keeps record A, and record B has gained no
    // holder.
    EXPECT_EQ(copy->data(), recordA);
    EXPECT_EQ(recordB->refCount, 1);
    copy.reset();
    a.reset();
    // Both handles are gone but their two shares are still counted, so the record stays in the map
    // with nobody left to release it.
    EXPECT_EQ(recordA->refCount, 2);
    EXPECT_EQ(registered(1), recordA);
    EXPECT_EQ(tally.implsDeleted, 0);
    EXPECT_EQ(tally.recordsDeleted, 0);

    // Back under a registry, the holders nobody released are given back by hand.
    reattachCoreGlobals();
    // drop() nulls the pointer it is given, so it works on a separate variable that is set again
    // for the second share: the count goes 2, 1, 0, and the last step removes the entry.
    ProbeData* holder = recordA;
    Registry::drop(registry(), holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(registered(1), recordA);
    EXPECT_EQ(recordA->refCount, 1);
    holder = recordA;
    Registry::drop(registry(), holder);
    EXPECT_EQ(registered(1), nullptr);
}

TEST_F(SharedHandles, AssignmentDropsTheTargetsRecordAndSharesTheSources) {
    auto a = get(1);
    auto b = get(2);
    // Going through a reference still makes this a self-assignment with a count of 1. Dropping the
    // target's share first and looking at the source afterwards would delete the record that is
    // about to be shared.
    Probe& self = *a;
    *a = self;
    EXPECT_EQ(a->data()->refCount, 1);

    *a = *b;
    EXPECT_EQ(a->data(), b->data());
    EXPECT_EQ(b->data()->refCount, 2);
    EXPECT_EQ(registered(1), nullptr);
    EXPECT_EQ(tally.implsDeleted, 1);

    // Handles sharing one record: it goes down and up again and survives.
    *a = *b;
    EXPECT_EQ(b->data()->refCount, 2);
    EXPECT_EQ(registered(2), b->data());

    // A source or target without a record changes nothing.
    ProbeData* none = nullptr;
    ProbeData* target = a->data();
    Registry::reassign(registry(), target, none);
    EXPECT_EQ(target, a->data());
    Registry::reassign(registry(), none, target);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(b->data()->refCount, 2);
}

TEST_F(SharedHandles, AnEmptyHandleHasAFreshRecordOfItsOwn) {
    Probe empty;
    Probe other;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.handle(), nullptr);
    EXPECT_NE(empty.data(), other.data());
    EXPECT_EQ(empty.data()->refCount, 1);
    EXPECT_TRUE(probes.isEmpty());
    // The two records are different, but neither has an implementation, and that makes them equal.
    EXPECT_TRUE(empty == other);
    EXPECT_TRUE(tally.hooks.empty());
}

TEST_F(SharedHandles, EqualityFollowsTheRuleOfItsKind) {
    // These records are built by hand on the stack and never registered. Their destructors delete
    // the implementations at the end of the test, which keeps the tally balanced.
    ProbeData byH1;
    byH1.key = h(1);
    byH1.impl = new ProbeImpl(h(1));
    ProbeData alsoH1;
    alsoH1.key = h(1);
    alsoH1.impl = new ProbeImpl(h(1));
    ProbeData byH2;
    byH2.key = h(2);
    byH2.impl = new ProbeImpl(h(2));
    ProbeData invalidH1;
    invalidH1.key = h(1);
    invalidH1.impl = new ProbeImpl(h(1));
    invalidH1.impl->valid = false;
    // A record whose key no longer names its object's handle.
    ProbeData movedH2;
    movedH2.key = h(1);
    movedH2.impl = new ProbeImpl(h(2));
    ProbeData otherH1;
    otherH1.key = h(1);
    otherH1.impl = new OtherProbeImpl(h(1));
    ProbeData noImpl;
    ProbeData alsoNoImpl;

    struct Case {
        const char* name;
        const ProbeData* a;
        const ProbeData* b;
        bool byImpls;
        bool byImplHandle;
        bool byKeys;
    };
    // The three rules part where a record's key and its object's handle differ. movedH2 has key
    // h(1) and an object for h(2), so against byH2 its handle matches the other's key h(2), while
    // the keys h(1) and h(2) differ. With the sides swapped, handle h(2) meets key h(1), and the
    // second rule fails too. The first rule compares only the objects and holds both ways.
    const Case cases[] = {
        {"no records", nullptr, nullptr, true, true, true},
        {"no first record", nullptr, &noImpl, false, false, false},
        {"no second record", &noImpl, nullptr, false, false, false},
        {"one object", &byH1, &alsoH1, true, true, true},
        {"two objects", &byH1, &byH2, false, false, false},
        {"invalid first", &invalidH1, &byH1, false, true, true},
        {"invalid second", &byH1, &invalidH1, true, true, true},
        {"first handle against a key", &movedH2, &byH2, true, true, false},
        {"key against a handle", &byH2, &movedH2, true, false, false},
        {"first empty", &noImpl, &byH1, false, false, false},
        {"second empty", &byH1, &noImpl, false, false, false},
        {"both empty", &noImpl, &alsoNoImpl, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Registry::equalByImpls(c.a, c.b), c.byImpls);
        EXPECT_EQ(Registry::equalByImplHandle(c.a, c.b), c.byImplHandle);
        EXPECT_EQ(vkc::core::handlesEqual(c.a, c.b), c.byKeys);
    }

    // A comparison that counts one implementation class only sees the other as none.
    auto probesOnly = [](const ProbeData& r) -> const ProbeImpl* {
        return dynamic_cast<const OtherProbeImpl*>(r.impl) ? nullptr : r.impl;
    };
    EXPECT_TRUE(Registry::equalByImplHandle(&byH1, &alsoH1, probesOnly));
    // The filter turns otherH1's object into none, so it no longer matches byH1 although both keys
    // are h(1), but it does match a record that has no implementation.
    EXPECT_FALSE(Registry::equalByImplHandle(&otherH1, &byH1, probesOnly));
    EXPECT_FALSE(Registry::equalByImplHandle(&byH1, &otherH1, probesOnly));
    EXPECT_TRUE(Registry::equalByImplHandle(&otherH1, &noImpl, probesOnly));
}

TEST_F(SharedHandles, HandlesOfOneHostObjectCompareEqualAndEmptyOnesAgreeOnlyWithEachOther) {
    auto a = get(1);
    auto b = get(1);
    auto c = get(2);
    Probe empty;
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
    EXPECT_FALSE(*a == empty);
    EXPECT_FALSE(empty == *a);
    // Both handles share one record and so one object. They become unequal all the same, since
    // equality asks the object and takes no shortcut for identical records.
    a->data()->impl->valid = false;
    EXPECT_FALSE(*a == *b);
}

TEST_F(SharedHandles, RekeyingMovesARecordToAFreeKeyAndOtherwiseLeavesBothKeysAlone) {
    auto a = get(1);
    ProbeData* record = a->data();
    // The object's handle is changed first and the record is moved after it, so that key and
    // handle agree again and a later getter for h(5) finds this record.
    record->impl->rehandle(h(5));
    ASSERT_TRUE(Registry::rekey(registry(), record, h(5)));
    EXPECT_EQ(registered(1), nullptr);
    EXPECT_EQ(registered(5), record);
    EXPECT_EQ(record->key, h(5));
    auto again = get(5);
    EXPECT_EQ(again->data(), record);
    EXPECT_TRUE(Registry::rekey(registry(), record, h(5)));

    // The new key is another record's: this one stays where it was, and its last release removes only its own key.
    auto taken = get(6);
    // Refused because h(6) already has a record; moving there would push that record out of the
    // map while handles still hold it.
    EXPECT_FALSE(Registry::rekey(registry(), record, h(6)));
    EXPECT_EQ(registered(5), record);
    EXPECT_EQ(registered(6), taken->data());
    // Now the object says h(6) while the record is still filed under h(5). The last release has to
    // go by the record's key, or it would remove the other record's entry.
    record->impl->rehandle(h(6));
    a.reset();
    again.reset();
    EXPECT_EQ(registered(5), nullptr);
    EXPECT_EQ(registered(6), taken->data());

    // Nothing moves a record that is not registered, to a null key, or without a registry.
    Probe empty;
    EXPECT_FALSE(Registry::rekey(registry(), empty.data(), h(7)));
    EXPECT_FALSE(Registry::rekey(registry(), taken->data(), nullptr));
    detachCoreGlobals();
    EXPECT_FALSE(Registry::rekey(registry(), taken->data(), h(7)));
    reattachCoreGlobals();
    EXPECT_EQ(registered(6), taken->data());
    EXPECT_EQ(probes.size(), 1u);
}

TEST_F(SharedHandles, DeletingAnOwnedHandleReleasesItsShareOnce) {
    auto a = get(1);
    std::unique_ptr<Probe> owned = std::make_unique<Probe>(*a);
    EXPECT_EQ(a->data()->refCount, 2);
    vkc::utils::deleteOwned(owned);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(a->data()->refCount, 1);
    // The first call left the pointer null, so the second finds nothing to delete and the count is
    // not lowered twice.
    vkc::utils::deleteOwned(owned);
    EXPECT_EQ(a->data()->refCount, 1);
}

// Artboards are keyed by index: every index is registered, and a fresh record carries -2.
struct IndexImpl {
    explicit IndexImpl(int32_t index) : index(index) { ++tally.implsMade; }
    ~IndexImpl() { ++tally.implsDeleted; }
    int32_t index;
};

struct IndexData {
    IndexData() { ++tally.recordsMade; }
    IndexData(const IndexData&) = delete;
    IndexData& operator=(const IndexData&) = delete;
    virtual ~IndexData() {
        ++tally.recordsDeleted;
        delete impl;
    }
    int32_t refCount = 0;
    int32_t key = -2;
    IndexImpl* impl = nullptr;
};

// IndexImpl has no handle() method, so the key is supplied here. No logging hooks are defined,
// which shows that the registry can do without them.
struct IndexHooks {
    static int32_t keyOf(const IndexImpl& impl) { return impl.index; }
};
using IndexRegistry = vkc::core::__Registry<int32_t, IndexData, IndexHooks>;

TEST_F(SharedHandles, EveryIndexIsRegisteredAndAFreshIndexRecordReleasesNoOnesEntry) {
    IndexRegistry::Map indexes;
    IndexImpl* zero = new IndexImpl(0);
    // The map is passed directly, so this test does not depend on the core globals. Index 0 counts
    // as a real key, unlike a null handle in the pointer-keyed registry.
    IndexData* atZero = IndexRegistry::take(&indexes, &zero);
    EXPECT_EQ(zero, nullptr);
    EXPECT_EQ(atZero->key, 0);
    EXPECT_TRUE(IndexRegistry::isRegistered(&indexes, atZero));
    EXPECT_EQ(IndexRegistry::handle(atZero), 0);

    // Registered under -2, the value every fresh record also carries. Dropping a fresh record must
    // therefore check that the entry is its own, since the key alone would remove this one.
    IndexImpl* minusTwo = new IndexImpl(-2);
    IndexData* atMinusTwo = IndexRegistry::take(&indexes, &minusTwo);
    IndexData* fresh = IndexRegistry::fresh();
    EXPECT_EQ(fresh->key, -2);
    IndexRegistry::drop(&indexes, fresh);
    EXPECT_EQ(fresh, nullptr);
    EXPECT_TRUE(IndexRegistry::isRegistered(&indexes, atMinusTwo));

    IndexRegistry::drop(&indexes, atZero);
    IndexRegistry::drop(&indexes, atMinusTwo);
    EXPECT_TRUE(indexes.isEmpty());
}

} // namespace
