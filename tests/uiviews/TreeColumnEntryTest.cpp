// Tree-column entries on their own: the cells a node keeps and gives back, empty entries, children, popping, the
// refusal of cycles, sharing and the registry that lists live entries.
#include "PluginFixture.h"

#include "vkccoreTreeColumnEntry.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiTreeColumnEntryData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::EntryValue;
using vkc::core::ImageIDs;
using vkc::core::SVGIDs;
using vkc::core::TreeColumnEntry;

// Exercises column entries as handles onto shared nodes: entries are built mostly with leaf,
// changed through one handle, then read back through another handle, through the node that
// treeColumnEntryData returns, or as a count of the registry. Cell lists are compared as strings
// from describe, so a mismatch prints readable lists on both sides. The registry sits in the core
// globals, which one test detaches for a while. A test has to drop its handles before TearDown,
// which expects the registry to be empty.
EntryValue kindless(const std::string& text) {
    EntryValue value(text);
    value.__setType(40);
    return value;
}

// A readable form of a list of cells: kind, then its text or identifiers.
std::string describe(const std::vector<EntryValue>& values) {
    // A cell holding SVGIDs(7, 8) ends in " 7 8]", while a kind outside the three known ones gives
    // just its number, so kindless reads as "[40]".
    std::string out;
    for (const EntryValue& v : values) {
        out += "[" + std::to_string(v.type());
        if (v.type() == EntryValue::kText)
            out += " '" + v.text() + "'";
        if (v.type() == EntryValue::kImage)
            for (size_t i = 0; i < ImageIDs::kCount; ++i)
                out += " " + std::to_string(v.imageIDs().id(i));
        if (v.type() == EntryValue::kSvg)
            out += " " + std::to_string(v.svgIDs().id(0)) + " " + std::to_string(v.svgIDs().id(1));
        out += "]";
    }
    return out;
}

TreeColumnEntry leaf(const std::string& id) {
    // The identifier doubles as the text of the single cell. The entry has no user data and starts
    // enabled and collapsed.
    return TreeColumnEntry(id, {EntryValue(id)}, {}, true, false);
}

class TreeColumnEntryTest : public PluginFixture {
protected:
    void TearDown() override {
        // Tests for null because a test may end with the globals still detached. The count is read
        // before the base TearDown, while the fixture's state is still up.
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->treeColumnEntryRegistry.size(), 0u) << "an entry was left alive";
        }
        PluginFixture::TearDown();
    }
    // Dereferences the globals unchecked, so call it only while they are attached.
    size_t live() const { return coreGlobals()->treeColumnEntryRegistry.size(); }
};

TEST_F(TreeColumnEntryTest, CellsComeBackAsTheyWereGivenExceptWhereTheNodeCannotKeepThem) {
    const ImageIDs picture(100, 0, 0, 0, 0, 103, 0, 0, 0, 0);
    const ImageIDs blank(0, 7, 7, 7, 7, 0, 7, 7, 7, 7); // the light and dark 100 % slots empty
    // The made and replaced lists differ for one case alone, the picture beside an SVG.
    struct Case {
        const char* name;
        std::vector<EntryValue> given;
        std::vector<EntryValue> made;     // `values` of a new entry
        std::vector<EntryValue> replaced; // `values` after `setValues(given)`
    };
    const Case cases[] = {
        {"text, picture, text",
         {EntryValue("a"), EntryValue(picture), EntryValue("c")},
         {EntryValue("a"), EntryValue(picture), EntryValue("c")},
         {EntryValue("a"), EntryValue(picture), EntryValue("c")}},
        // A new node keeps either PNG or SVG records; replacing the cells keeps both.
        {"picture and SVG",
         {EntryValue(picture), EntryValue(SVGIDs(7, 8))},
         {EntryValue(""), EntryValue(SVGIDs(7, 8))},
         {EntryValue(picture), EntryValue(SVGIDs(7, 8))}},
        {"empty text, picture without its first slots",
         {EntryValue(""), EntryValue(blank)},
         {EntryValue(""), EntryValue("")},
         {EntryValue(""), EntryValue("")}},
        {"an unknown kind adds no column",
         {EntryValue("x"), kindless("y"), EntryValue("z")},
         {EntryValue("x"), EntryValue("z")},
         {EntryValue("x"), EntryValue("z")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One entry serves both checks. Because it already holds cells when setValues runs, the
        // second comparison also proves that cells are replaced, not appended: three given cells
        // come back as three, not six.
        TreeColumnEntry entry("row", c.given, {}, true, false);
        EXPECT_EQ(describe(entry.values()), describe(c.made));
        entry.setValues(c.given);
        EXPECT_EQ(describe(entry.values()), describe(c.replaced));
    }
}

TEST_F(TreeColumnEntryTest, TheNodeHoldsTheIdentifierFlagsAndUserData) {
    // 0xFFFFFFFF is the largest 32-bit unsigned value, so narrowing it on the way in or out would
    // show. The flags are false then true, the reverse of leaf, which would expose a swap.
    TreeColumnEntry entry("id", {EntryValue("t")}, {7u, 0xFFFFFFFFu}, false, true);
    // The node is fetched once and read again after the setters, so they must write to this same
    // node and not put a new one in its place.
    const vkc::pui::TreeColumnEntryData* node = vkc::core::treeColumnEntryData(entry);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->id(), "id");
    EXPECT_FALSE(node->isEnabled());
    EXPECT_TRUE(node->isExpanded());
    EXPECT_EQ(entry.userData(), (TreeColumnEntry::UserData{7u, 0xFFFFFFFFu}));
    entry.setUserData({1u});
    entry.setID("other");
    entry.setEnabled(true);
    entry.setExpanded(false);
    EXPECT_EQ(entry.userData(), TreeColumnEntry::UserData{1u});
    EXPECT_EQ(node->id(), "other");
    EXPECT_TRUE(node->isEnabled());
    EXPECT_FALSE(node->isExpanded());
}

TEST_F(TreeColumnEntryTest, AnEmptyIdentifierMakesAnEmptyUnregisteredEntry) {
    // Cells, user data and both flags are given non-default values, so the blank answers below can
    // come only from the entry being empty.
    TreeColumnEntry empty("", {EntryValue("t")}, {1u}, true, true);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(live(), 0u);
    EXPECT_EQ(empty.id(), "");
    EXPECT_TRUE(empty.values().empty());
    EXPECT_FALSE(empty.isEnabled());
    EXPECT_FALSE(empty.isExpanded());
    EXPECT_TRUE(empty.userData().empty());
    EXPECT_EQ(empty.childCount(), 0u);
    EXPECT_FALSE(empty.pushChild(leaf("c")));
    EXPECT_EQ(empty.childCount(), 0u);

    TreeColumnEntry parent = leaf("p");
    // The refusal works both ways: an empty entry takes no child and is not taken as one.
    EXPECT_FALSE(parent.pushChild(empty));
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(TreeColumnEntryTest, ChildrenArePositionsAndTheLastOnePops) {
    TreeColumnEntry parent = leaf("p");
    ASSERT_TRUE(parent.pushChild(leaf("a")));
    ASSERT_TRUE(parent.pushChild(leaf("b")));
    ASSERT_EQ(parent.childCount(), 2u);
    // childAt hands back a new handle that the caller must delete, hence the unique_ptr. Valid
    // positions run from 0 to childCount() - 1, so with two children position 2 gives null.
    const std::unique_ptr<TreeColumnEntry> first(parent.childAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), "a");
    EXPECT_EQ(parent.childAt(2), nullptr);

    // Starts as a different entry, so reading "b" afterwards proves that the pop re-pointed the
    // handle.
    TreeColumnEntry out = leaf("untouched");
    ASSERT_TRUE(parent.popChild(out));
    EXPECT_EQ(out.id(), "b");
    EXPECT_EQ(parent.childCount(), 1u);

    TreeColumnEntry lone = leaf("lone");
    TreeColumnEntry kept = leaf("kept");
    // A second handle on the same entry. Equality goes by entry, not by identifier, so a fresh
    // leaf("kept") could not serve for this comparison.
    TreeColumnEntry probe = kept;
    EXPECT_FALSE(lone.popChild(kept));
    EXPECT_EQ(kept, probe) << "a failed pop changed its out-parameter";
}

TEST_F(TreeColumnEntryTest, AnEntryNeverBecomesItsOwnDescendant) {
    TreeColumnEntry a = leaf("a");
    TreeColumnEntry b = leaf("b");
    TreeColumnEntry c = leaf("c");
    EXPECT_FALSE(a.pushChild(a));
    ASSERT_TRUE(a.pushChild(b));
    EXPECT_FALSE(b.pushChild(a));
    ASSERT_TRUE(b.pushChild(c));
    // The chain is now a, b, c. Taking a here would close a loop two levels long, so looking at
    // direct children alone would not catch it.
    EXPECT_FALSE(c.pushChild(a)) << "a grandchild took its grandparent";
    // A new handle on the same entry is refused too: the check goes by the entry, not by the
    // handle object passed in.
    EXPECT_FALSE(c.pushChild(TreeColumnEntry(a)));
    // A separate entry with the same identifier is no cycle.
    EXPECT_TRUE(c.pushChild(leaf("a")));
}

TEST_F(TreeColumnEntryTest, HandlesShareOneEntryAndTheLastOneFreesIt) {
    TreeColumnEntry a = leaf("same");
    TreeColumnEntry other = leaf("same");
    EXPECT_NE(a, other) << "two entries with one identifier compared equal";
    TreeColumnEntry copy(a);
    EXPECT_EQ(copy, a);
    copy.setID("renamed");
    EXPECT_EQ(a.id(), "renamed");
    EXPECT_EQ(live(), 2u);
    // Assignment gives up the last handle on the second entry, so the live count falls from 2 to
    // 1.
    other = a;
    EXPECT_EQ(other, a);
    EXPECT_EQ(live(), 1u) << "the entry given up by assignment is still listed";
    // The flags differ on purpose: empty handles compare equal whatever they were built with.
    EXPECT_EQ(TreeColumnEntry("", {}, {}, true, false), TreeColumnEntry("", {}, {}, false, true));
    EXPECT_NE(TreeColumnEntry("", {}, {}, true, false), a);
}

TEST_F(TreeColumnEntryTest, ChildrenLiveAsLongAsTheirParent) {
    {
        TreeColumnEntry parent = leaf("p");
        {
            TreeColumnEntry child = leaf("c");
            // The temporary handle on g dies with this statement, and the one on c at the end of
            // the block. From then on p keeps c alive and c keeps g, which makes the three live
            // entries.
            ASSERT_TRUE(child.pushChild(leaf("g")));
            ASSERT_TRUE(parent.pushChild(child));
        }
        EXPECT_EQ(live(), 3u);
        // These handles are declared after parent and so are destroyed before it. They no longer
        // hold anything when the parent lets its subtree go.
        const std::unique_ptr<TreeColumnEntry> child(parent.childAt(0));
        const std::unique_ptr<TreeColumnEntry> grandchild(child->childAt(0));
        ASSERT_NE(grandchild, nullptr);
        EXPECT_EQ(grandchild->id(), "g");
    }
    EXPECT_EQ(live(), 0u) << "the parent's release left a child alive";
}

TEST_F(TreeColumnEntryTest, WithoutTheGlobalsEntriesAreEmpty) {
    detachCoreGlobals();
    // Built while detached, this stays empty. The globals must come back before live() is called,
    // and the count of 0 shows that reattaching does not register the entry late.
    TreeColumnEntry entry = leaf("x");
    EXPECT_TRUE(entry.isEmpty());
    reattachCoreGlobals();
    EXPECT_EQ(live(), 0u);
}

} // namespace
} // namespace vkctest
