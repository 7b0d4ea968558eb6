/*
 * Checks how the plug-in's global records are created, found and taken down, and how a keyed
 * registry counts the handles to a shared record. The records form a chain from the plug-in object
 * to the host record, then the interface record, then the core record, and creating one needs its
 * parent. The first group of tests works on the chain the fixture has built, or on a second
 * plug-in object where the fixture's own must stay intact. The registry tests use a small local
 * record that counts deletions, so that lifetime shows up as a number.
 */
#include "PluginFixture.h"

#include "vkcaipBasePlugin.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using GlobalsTest = vkctest::PluginFixture;

// Brings createGlobals into the public part of a struct, so a test can run the creation step
// itself, and more than once.
struct Layered : vkc::aip::BasePlugin {
    using BasePlugin::BasePlugin;
    using BasePlugin::createGlobals;
};

TEST_F(GlobalsTest, TheChainLeadsFromTheInstanceToEachRecord) {
    auto* instance = vkc::aip::BasePlugin::instance();
    ASSERT_EQ(instance, plugin.get());
    EXPECT_EQ(instance->pluginRef(), pluginRef);
    EXPECT_EQ(instance->name(), "Orthix");
    ASSERT_NE(hostGlobals(), nullptr);
    ASSERT_NE(uiGlobals(), nullptr);
    EXPECT_EQ(vkc::core::__pluginGlobals(), coreGlobals());
    EXPECT_NE(coreGlobals(), nullptr);
    EXPECT_TRUE(hostGlobals()->suiteList.isEmpty());
    EXPECT_TRUE(hostGlobals()->suiteRegistry.isEmpty());
}

// Creation must be repeatable: a second call returns the record already hooked to the parent, so
// pointers taken earlier stay valid.
TEST_F(GlobalsTest, CreatingARecordAgainKeepsTheFirst) {
    auto* ui = uiGlobals();
    auto* core = coreGlobals();
    EXPECT_EQ(vkc::pui::__PluginGlobals::create(hostGlobals()), ui);
    EXPECT_EQ(vkc::core::__PluginGlobals::create(ui), core);

    // The host layer's own record, through a second creation by the plug-in object.
    Layered layered(pluginRef, "Orthix");
    auto* first = layered.globals();
    layered.createGlobals();
    EXPECT_EQ(layered.globals(), first);
}

TEST_F(GlobalsTest, RecordsAreMadeOnlyOnTheirParent) {
    EXPECT_EQ(vkc::pui::__PluginGlobals::create(nullptr), nullptr);
    EXPECT_EQ(vkc::core::__PluginGlobals::create(nullptr), nullptr);
    vkc::pui::__PluginGlobals::destroy(nullptr); // nothing to take down, nothing to crash on
}

// The interface layer knows the types of the SVG state the record owns; the record's destruction hands it over.
TEST_F(GlobalsTest, DestroyingTheInterfaceRecordFreesItsSvgStateFirst) {
    // The hook is a plain function pointer, which only a lambda without captures converts to. What
    // the lambda writes therefore has to be static.
    static vkc::pui::__PluginGlobals* released = nullptr;
    static int releases = 0;
    // The hook is shared by the whole process, so it is saved here and put back at the end for the
    // fixture's teardown and later tests.
    auto* const saved = vkc::pui::__PluginGlobals::releaseSvgState;
    vkc::pui::__PluginGlobals::releaseSvgState = [](vkc::pui::__PluginGlobals& record) {
        released = &record;
        ++releases;
    };
    Layered layered(pluginRef, "Orthix");
    layered.createGlobals();
    auto* ui = vkc::pui::__PluginGlobals::create(layered.globals());
    ASSERT_NE(ui, nullptr);
    // Takes the parent, not the record itself, so that it can also clear the parent's uiGlobals
    // pointer, which is checked below.
    vkc::pui::__PluginGlobals::destroy(layered.globals());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(released, ui);
    EXPECT_EQ(layered.globals()->uiGlobals, nullptr);
    vkc::pui::__PluginGlobals::releaseSvgState = saved;
}

TEST_F(GlobalsTest, ReleasingTheCoreRecordUnhooksItSoAnotherStartUpBeginsClean) {
    auto* core = coreGlobals();
    // Marks the old record. The one created later must read false, which shows that it starts from
    // defaults and does not carry this state over.
    core->asyncGet = true;
    // Takes the pointer by reference and sets it to null, besides clearing the parent's link.
    vkc::core::__PluginGlobals::release(core);
    EXPECT_EQ(core, nullptr);
    EXPECT_EQ(uiGlobals()->coreGlobals, nullptr);
    EXPECT_EQ(vkc::core::__pluginGlobals(), nullptr);

    // A second start-up in the same process gets a fresh record.
    auto* second = vkc::core::__PluginGlobals::create(uiGlobals());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->asyncGet);
    EXPECT_EQ(vkc::core::__pluginGlobals(), second);
}

TEST_F(GlobalsTest, TheInstanceIsTheFirstObjectAndIsClearedOnlyByItsOwnDestruction) {
    {
        // Built while the fixture's plug-in object is alive, so it must neither take over the
        // instance pointer nor clear it when it dies at the closing brace.
        Layered second(pluginRef, "Other");
        EXPECT_EQ(vkc::aip::BasePlugin::instance(), plugin.get());
    }
    EXPECT_EQ(vkc::aip::BasePlugin::instance(), plugin.get());
    // Called by hand to destroy the first object within the test. The framework calls it again
    // afterwards, so the fixture's teardown has to tolerate a second run.
    TearDown();
    EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    EXPECT_EQ(vkc::core::__pluginGlobals(), nullptr);
}

// A shared record behind handles for one key; counts its own deletions.
struct Record {
    // The tests fill these fields by position, as in {0, 5, &deleted}, so their order matters.
    int32_t refCount = 0;
    int key = 0;
    // The destructor writes through this pointer without a check, so a record must be given a
    // counter when it is made.
    int* deleted = nullptr;
    ~Record() { ++*deleted; }
};
using Registry = vkc::core::__Registry<int, Record>;

class RegistryProtocol : public ::testing::Test {
protected:
    Record* share(int key) {
        // The factory leaves the key at 0; the registry writes the requested key into the new
        // record, as the first test checks.
        return Registry::share(&registry, key, [this] { return new Record{0, 0, &deleted}; });
    }
    Record* registered(int key) {
        // Stays null when the key is missing, which is how the tests read "not registered".
        Record* r = nullptr;
        registry.get(key, r);
        return r;
    }
    Registry::Map registry;
    int deleted = 0;
};

TEST_F(RegistryProtocol, HandlesForOneKeyShareOneRecordUntilTheLastGoes) {
    Record* a = share(7);
    Record* b = share(7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(a->key, 7);

    Registry::release(&registry, a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(registered(7), b);
    EXPECT_EQ(b->refCount, 1);
    EXPECT_EQ(deleted, 0);

    Registry::release(&registry, b);
    EXPECT_EQ(registered(7), nullptr);
    EXPECT_EQ(deleted, 1);
    Registry::release(&registry, b); // an empty handle has nothing to release
    EXPECT_EQ(deleted, 1);
}

TEST_F(RegistryProtocol, AssignmentReleasesTheOldRecordBeforeSharingTheNew) {
    Record* target = share(1);
    Record* source = share(2);
    // A bare copy of the pointer that is not counted, so the count is still 1. Releasing before
    // noticing the self-assignment would drop it to 0 and delete the record in use.
    Record* same = target;
    Registry::assign(&registry, same, target); // self-assignment
    EXPECT_EQ(target->refCount, 1);

    // The record for key 1 loses its last handle and is deleted, while the one for key 2 goes from
    // one handle to two.
    Registry::assign(&registry, target, source);
    EXPECT_EQ(target, source);
    EXPECT_EQ(source->refCount, 2);
    EXPECT_EQ(registered(1), nullptr);
    EXPECT_EQ(deleted, 1);

    Registry::release(&registry, target);
    Registry::release(&registry, source);
    EXPECT_TRUE(registry.isEmpty());
    EXPECT_EQ(deleted, 2);
}

TEST_F(RegistryProtocol, NewObjectsAreAdoptedAndDisposalUnregistersAtOnce) {
    // Adoption registers the object under the key it already carries and counts the caller as
    // first holder, so the count goes from 0 to 1.
    Record* made = Registry::adopt(&registry, new Record{0, 5, &deleted});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->refCount, 1);
    Record* other = share(5);
    EXPECT_EQ(other, made);

    // Disposed through one handle: a new handle for the key gets a new record, the old one lives on for its holders.
    Registry::unregister(&registry, made);
    Record* fresh = share(5);
    EXPECT_NE(fresh, made);
    Registry::release(&registry, made);
    // The last release of the old record deletes it but must leave the entry for key 5 alone,
    // since that now belongs to the fresh record.
    Registry::release(&registry, other);
    EXPECT_EQ(registered(5), fresh);
    EXPECT_EQ(deleted, 1);
    Registry::release(&registry, fresh);
    EXPECT_EQ(deleted, 2);
}

TEST_F(RegistryProtocol, WithoutARegistryNothingIsFoundOrKept) {
    EXPECT_EQ(Registry::share(nullptr, 3, [this] { return new Record{0, 0, &deleted}; }), nullptr);
    EXPECT_EQ(deleted, 0); // nothing was even made
    // Adoption takes ownership even when it fails: the object handed in is deleted and null comes
    // back.
    EXPECT_EQ(Registry::adopt(nullptr, new Record{0, 3, &deleted}), nullptr);
    EXPECT_EQ(deleted, 1);
}

} // namespace
