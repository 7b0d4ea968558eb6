// Flags of the interface layer's globals set for a scope: put back on every exit, nested scopes unwinding in order,
// nothing done without the record or on a record that replaced the one the scope started with.
#include "PluginFixture.h"

#include "vkcaip__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using vkc::pui::__FlagScope;
using vkc::pui::__PluginGlobals;

using FlagScopeTest = vkctest::PluginFixture;

// Puts the flag into its starting state, copies the whole flag set, and compares against that copy
// inside the scope and after it. The copy is taken after the start value is written, so only the
// scope's own effect is counted.
TEST_F(FlagScopeTest, EachFlagIsSetForTheScopeAndPutBack) {
    struct Case {
        const char* name;
        // A pointer to the accessor member; calling it through the record gives something that can
        // be read and assigned.
        __FlagScope::Flag flag;
        bool initial;
        bool value;
    } const cases[] = {
        {"selecting raised", &__PluginGlobals::selectingByProgram, false, true},
        {"setting text raised", &__PluginGlobals::settingTextByProgram, false, true},
        {"list entries lowered", &__PluginGlobals::listEntriesOwned, true, false},
        {"tree-column entries lowered", &__PluginGlobals::treeColumnEntriesOwned, true, false},
        {"alerts kept on", &__PluginGlobals::alertsEnabled, true, true},
        {"an already raised flag stays raised", &__PluginGlobals::expanding, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        __PluginGlobals& globals = *uiGlobals();
        (globals.*c.flag)() = c.initial;
        const auto before = globals.flags;
        {
            const __FlagScope scope(c.flag, c.value);
            EXPECT_EQ((globals.*c.flag)(), c.value);
            // Counts the differing positions. It may be 0, since the last two cases ask for the
            // value the flag already has, but never more than 1.
            int changed = 0;
            for (std::size_t i = 0; i < before.size(); ++i)
                changed += globals.flags[i] != before[i];
            EXPECT_LE(changed, 1) << "one flag only";
        }
        EXPECT_EQ(globals.flags, before);
    }
}

// The flag goes from true to false in the outer scope and to true in the inner one, then back
// through false to true. The final check relies on the fixture's record starting with
// listEntriesOwned true.
TEST_F(FlagScopeTest, NestedScopesUnwindAndAThrowPutsTheFlagBack) {
    __PluginGlobals& globals = *uiGlobals();
    {
        const __FlagScope outer(&__PluginGlobals::listEntriesOwned, false);
        {
            const __FlagScope inner(&__PluginGlobals::listEntriesOwned, true);
            EXPECT_TRUE(globals.listEntriesOwned());
        }
        EXPECT_FALSE(globals.listEntriesOwned()) << "the inner scope puts back what it found";
    }
    EXPECT_TRUE(globals.listEntriesOwned());

    // Stack unwinding destroys the scope before the exception reaches the macro's handler, so the
    // flag can be checked right after.
    EXPECT_THROW(
        {
            const __FlagScope scope(&__PluginGlobals::selectingByProgram, true);
            throw std::runtime_error("callback failed");
        },
        std::runtime_error);
    EXPECT_FALSE(globals.selectingByProgram());
}

// The record the scope started with went away; the scope writes to neither it nor its successor.
TEST_F(FlagScopeTest, AReplacedRecordIsLeftAlone) {
    vkc::aip::__PluginGlobals* host = hostGlobals();
    __PluginGlobals* first = host->uiGlobals;
    __PluginGlobals replacement;
    {
        const __FlagScope scope(&__PluginGlobals::settingTextByProgram, true);
        host->uiGlobals = &replacement;
    }
    // Hooks the first record back in before the local replacement dies, so the host record is not
    // left pointing at a dead object when the fixture is torn down.
    host->uiGlobals = first;
    EXPECT_TRUE(first->settingTextByProgram()) << "left as the scope set it";
    EXPECT_FALSE(replacement.settingTextByProgram());
}

// A plain TEST without the fixture, so no plug-in object exists here. The assertion confirms that
// precondition before the scope is opened.
TEST(FlagScopeWithoutPlugin, DoesNothing) {
    ASSERT_EQ(vkc::pui::__uiGlobals(), nullptr);
    const __FlagScope scope(&__PluginGlobals::selectingByProgram, true);
    EXPECT_EQ(vkc::pui::__uiGlobals(), nullptr);
}

} // namespace
