// The last handle of a tree view, with or without columns, going while the core globals are gone: like every other
// handle it releases nothing, so the view keeps its entries for whoever holds its container once they are back.
#include "UiFixture.h"

#include "vkccoreHierarchicalColumnView.h"
#include "vkccoreHierarchicalView.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::EntryValue;
using vkc::core::HierarchicalColumnView;
using vkc::core::HierarchicalView;
using vkc::core::Rect;
using vkc::core::TreeColumnEntry;
using vkc::core::TreeEntry;

const Rect kReleaseFrame(10, 10, 180, 200);

class TreeViewReleaseTest : public UiFixture {
protected:
    // A view showing entry "A", which the test holds too, loses its only handle without the core globals; once they
    // are back a new handle takes the container over and must still be able to change the entries.
    template <class MakeView, class MakeEntry, class RegistrySize>
    void releaseWithoutGlobals(MakeView makeView, MakeEntry makeEntry, RegistrySize registrySize) {
        const size_t before = registrySize();
        {
            const auto held = makeEntry("A");
            auto view = makeView();
            view->setEntries({held});
            using View = typename decltype(view)::element_type;
            vkc::core::__IntWidgetContainer* container = vkc::core::__widgetContainer(*view);
            ASSERT_NE(container, nullptr);
            detachCoreGlobals();
            view.reset();
            reattachCoreGlobals();
            ASSERT_EQ(container->refCount, 1) << "the release without globals gave up the container";
            View taken;
            delete vkc::core::__containerOf(taken);
            vkc::core::__containerOf(taken) = container;
            EXPECT_TRUE(taken.hasEntry({"A"}));
            taken.setEntries({makeEntry("B")});
            EXPECT_TRUE(taken.hasEntry({"B"}));
            EXPECT_FALSE(taken.hasEntry({"A"}));
        }
        EXPECT_EQ(registrySize(), before) << "an entry was left alive";
    }
};

TEST_F(TreeViewReleaseTest, TheLastHandleReleasesNothingWithoutTheCoreGlobals) {
    {
        SCOPED_TRACE("tree view");
        releaseWithoutGlobals([] { return std::make_unique<HierarchicalView>(kReleaseFrame); },
                              [](const std::string& id) { return TreeEntry(id, EntryValue(id), nullptr, true, false); },
                              [this] { return coreGlobals()->treeEntryRegistry.size(); });
    }
    {
        SCOPED_TRACE("tree view with columns");
        releaseWithoutGlobals(
            [] {
                return std::make_unique<HierarchicalColumnView>(kReleaseFrame, std::vector<std::string>{"Name"}, true);
            },
            [](const std::string& id) { return TreeColumnEntry(id, {EntryValue(id)}, {}, true, false); },
            [this] { return coreGlobals()->treeColumnEntryRegistry.size(); });
    }
}

} // namespace
} // namespace vkctest
