// Public tree entries on their own: what makes an entry empty, the value it shows, its children, refused cycles and
// the sharing and release of one entry by its handles.
#include "NoPluginFixture.h"
#include "PluginFixture.h"

#include "vkccoreTreeEntry.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiTreeEntryData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vkctest {
namespace {

using vkc::core::EntryValue;
using vkc::core::ImageIDs;
using vkc::core::SVGIDs;
using vkc::core::TreeEntry;

// Exercises tree entries as handles onto a shared node: construction decides whether there is a
// node at all, and setters, pushChild and popChild then act on it. The values built here carry a
// kind that entries do not know; the constructor answers them with an empty entry, and setValue
// ignores them. Registry sizes are compared with a count noted beforehand, so entries must be
// created and dropped in the order shown. The last test runs without the plugin, where even a
// proper identifier and value give an empty entry.
EntryValue ofKind(int kind) {
    EntryValue value("x");
    value.__setType(kind);
    return value;
}

class TreeEntryTest : public PluginFixture {
protected:
    // Dereferences the globals unchecked, so it needs the plugin fixture to be up.
    size_t registered() const { return coreGlobals()->treeEntryRegistry.size(); }
    // The identifier is also the text shown; the entry has null user data and starts enabled and
    // collapsed.
    static TreeEntry text(const std::string& id) { return TreeEntry(id, EntryValue(id), nullptr, true, false); }
};

TEST_F(TreeEntryTest, AnEmptyIdentifierOrAnUnknownKindMakesAnEmptyUnregisteredEntry) {
    struct Case {
        const char* name;
        std::string id;
        EntryValue value;
        bool empty;
    };
    const Case cases[] = {
        {"text", "t", EntryValue("T"), false},
        {"picture", "p", EntryValue(ImageIDs(100, 0, 0, 0, 0, 0)), false},
        {"svg", "s", EntryValue(SVGIDs(7, 8)), false},
        {"empty identifier", "", EntryValue("T"), true},
        {"kind 40", "k", ofKind(40), true},
        {"kind 0", "k", ofKind(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh in each pass, before the entry exists, so the check below sees this one
        // entry: plus 1 when it is registered, plus 0 when it is empty.
        const size_t before = registered();
        // Expanded is passed as true, so a false answer below can come only from the entry being
        // empty.
        TreeEntry entry(c.id, c.value, nullptr, true, true);
        EXPECT_EQ(entry.isEmpty(), c.empty);
        EXPECT_EQ(registered(), before + (c.empty ? 0 : 1));
        EXPECT_EQ(entry.id(), c.empty ? "" : c.id);
        EXPECT_EQ(entry.isExpanded(), !c.empty);
        EXPECT_EQ(entry.childCount(), 0u);
        // Created after the registry check, since it registers an entry of its own and would upset
        // that count.
        TreeEntry parent = text("parent");
        EXPECT_EQ(parent.pushChild(entry), !c.empty);
        EXPECT_EQ(parent.childCount(), c.empty ? 0u : 1u);
        // An empty entry takes no child either.
        EXPECT_EQ(entry.pushChild(text("child")), !c.empty);
    }
}

TEST_F(TreeEntryTest, TheValueShownIsTheSvgThenThePictureThenTheText) {
    // One row gives the value at construction, an optional second value and what value() must then
    // report. Fields of the kinds not shown are expected to be blank: "" for the text and 0 for
    // identifiers.
    struct Case {
        const char* name;
        EntryValue made;
        const EntryValue* set; // then set through `setValue`, when given
        int kind;
        std::string text;
        uint16_t picture0, picture5, svgLight, svgDark;
    };
    const EntryValue text("later");
    // Slot 0 is empty and slot 5 is set, which is enough to count as a picture. The next value is
    // the reverse: the other eight slots are filled but 0 and 5 are not, so setting it leaves the
    // text "a" showing.
    const EntryValue picture(ImageIDs(0, 0, 0, 0, 0, 5, 0, 0, 0, 0));
    const EntryValue noPicture(ImageIDs(0, 1, 2, 3, 4, 0, 6, 7, 8, 9));
    const EntryValue svg(SVGIDs(7, 8));
    const Case cases[] = {
        {"text", EntryValue("a"), nullptr, EntryValue::kText, "a", 0, 0, 0, 0},
        {"light picture", EntryValue(ImageIDs(100, 0, 0, 0, 0, 103, 0, 0, 0, 0)), nullptr, EntryValue::kImage, "", 100,
         103, 0, 0},
        {"svg", svg, nullptr, EntryValue::kSvg, "", 0, 0, 7, 8},
        {"svg keeps showing over a text", svg, &text, EntryValue::kSvg, "", 0, 0, 7, 8},
        {"a picture over a text", EntryValue("a"), &picture, EntryValue::kImage, "", 0, 5, 0, 0},
        {"a picture without either first id is no picture", EntryValue("a"), &noPicture, EntryValue::kText, "a", 0, 0,
         0, 0},
        {"an svg over a picture", EntryValue(ImageIDs(100, 0, 0, 0, 0, 0)), &svg, EntryValue::kSvg, "", 0, 0, 7, 8},
        {"a text over a text", EntryValue("a"), &text, EntryValue::kText, "later", 0, 0, 0, 0},
        {"an unknown kind changes nothing", EntryValue("a"), nullptr, EntryValue::kText, "a", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeEntry entry("e", c.made, nullptr, true, false);
        // What shows depends on rank and not on which value came last: setting "later" over
        // SVGIDs(7, 8) still reports the SVG with an empty text, while setting it over the text
        // "a" reports "later".
        if (c.set)
            entry.setValue(*c.set);
        // Runs in each case after the optional set, so an unknown kind must leave text, picture
        // and SVG alike untouched. The last row sets nothing else and relies on this call alone.
        entry.setValue(ofKind(40));
        const EntryValue shown = entry.value();
        EXPECT_EQ(shown.type(), c.kind);
        EXPECT_EQ(shown.text(), c.text);
        EXPECT_EQ(shown.imageIDs().id(0), c.picture0);
        EXPECT_EQ(shown.imageIDs().id(5), c.picture5);
        EXPECT_EQ(shown.svgIDs().id(0), c.svgLight);
        EXPECT_EQ(shown.svgIDs().id(1), c.svgDark);
    }
}

TEST_F(TreeEntryTest, FieldsGoToTheNodeTheViewsShow) {
    // Only the address matters: the node must return this same pointer, and the value behind it is
    // not read.
    int data = 0;
    TreeEntry entry("id", EntryValue("T"), &data, false, true);
    // Kept across the setters below, so they have to change this node in place.
    vkc::pui::TreeEntryData<void*>* node = vkc::core::treeEntryData(entry);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->userData(), &data);
    EXPECT_FALSE(node->isEnabled());
    EXPECT_TRUE(node->isExpanded());
    entry.setID("other");
    entry.setEnabled(true);
    entry.setExpanded(false);
    entry.setUserData(nullptr);
    EXPECT_EQ(node->id(), "other");
    EXPECT_TRUE(node->isEnabled());
    EXPECT_FALSE(node->isExpanded());
    EXPECT_EQ(entry.userData(), nullptr);
    // An empty entry has no node behind it, so the lookup gives null; callers must check before
    // using the result.
    EXPECT_EQ(vkc::core::treeEntryData(TreeEntry("", EntryValue("T"), nullptr, true, false)), nullptr);
}

TEST_F(TreeEntryTest, ChildrenAreReachedByPositionAndPoppedFromTheEnd) {
    TreeEntry parent = text("p");
    // These handles are kept so that later comparisons can tell the entries themselves from others
    // with the same identifier.
    const TreeEntry a = text("a");
    const TreeEntry b = text("b");
    ASSERT_TRUE(parent.pushChild(a));
    ASSERT_TRUE(parent.pushChild(b));
    // Identifiers may repeat.
    ASSERT_TRUE(parent.pushChild(text("a")));
    EXPECT_EQ(parent.childCount(), 3u);

    // The caller owns the handle childAt returns. It is a new handle on the same entry, so it
    // compares equal to a.
    const std::unique_ptr<TreeEntry> first(parent.childAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(*first == a);
    EXPECT_EQ(parent.childAt(3), nullptr);

    TreeEntry out = text("out");
    // The children are a, b and a second "a". The first pop yields that last one, which has the
    // identifier "a" yet is not equal to the handle a; the next yields b, leaving one child.
    ASSERT_TRUE(parent.popChild(out));
    EXPECT_EQ(out.id(), "a");
    EXPECT_FALSE(out == a);
    ASSERT_TRUE(parent.popChild(out));
    EXPECT_TRUE(out == b);
    EXPECT_EQ(parent.childCount(), 1u);

    TreeEntry leaf = text("leaf");
    TreeEntry untouched = text("untouched");
    // Shares the entry with untouched, so the equality below fails if the failed pop re-points its
    // out-parameter. The identifier check then covers a change made to the entry itself.
    const TreeEntry before = untouched;
    EXPECT_FALSE(leaf.popChild(untouched));
    EXPECT_TRUE(untouched == before);
    EXPECT_EQ(untouched.id(), "untouched");
}

TEST_F(TreeEntryTest, AnEntryNeverBecomesItsOwnDescendant) {
    TreeEntry a = text("a");
    TreeEntry b = text("b");
    TreeEntry c = text("c");
    EXPECT_FALSE(a.pushChild(a));
    // A second handle on the same entry, to show that the self check compares entries and not
    // handle addresses.
    const TreeEntry alsoA = a;
    EXPECT_FALSE(a.pushChild(alsoA));
    ASSERT_TRUE(a.pushChild(b));
    EXPECT_FALSE(b.pushChild(a));
    ASSERT_TRUE(b.pushChild(c));
    EXPECT_FALSE(c.pushChild(a));
    // Refuses the direct parent as well as the grandparent tried just before.
    EXPECT_FALSE(c.pushChild(b));
    // Another entry of the same identifier is no cycle.
    EXPECT_TRUE(c.pushChild(text("a")));
    // Refused pushes must leave no trace: a holds b, b holds c, and c holds just the separate
    // entry that is also called "a".
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(b.childCount(), 1u);
    EXPECT_EQ(c.childCount(), 1u);
}

TEST_F(TreeEntryTest, HandlesShareOneEntryAndTheLastOneFreesItsSubtree) {
    const size_t before = registered();
    {
        TreeEntry a = text("a");
        {
            TreeEntry child = text("child");
            // The temporary handle ends with this statement, so from here the grandchild is held
            // by child alone, and child in turn by a once the block closes.
            child.pushChild(text("grandchild"));
            a.pushChild(child);
        }
        // The child and grandchild live on through their parents.
        EXPECT_EQ(registered(), before + 3);
        TreeEntry copy(a);
        EXPECT_TRUE(copy == a);
        EXPECT_FALSE(copy != a);
        EXPECT_FALSE(a == text("a"));

        // Registers a fourth entry for a moment. The assignment that follows drops its last
        // handle, which brings the count back to three above the start.
        TreeEntry other = text("other");
        other = a;
        EXPECT_TRUE(other == a);
        EXPECT_EQ(registered(), before + 3);
        // Renaming through one handle shows through the others, because the identifier lives in
        // the shared entry.
        other.setID("renamed");
        EXPECT_EQ(a.id(), "renamed");
    }
    // The three handles on the root are gone by now, and its release must take the child and
    // grandchild with it.
    EXPECT_EQ(registered(), before);
}

TEST_F(TreeEntryTest, EmptyHandlesCompareEqualAndAnswerEmptyValues) {
    // The two are built from different texts, so their equality rests on both being empty, not on
    // matching content.
    const TreeEntry empty("", EntryValue("x"), nullptr, true, true);
    const TreeEntry alsoEmpty("", EntryValue("y"), nullptr, true, true);
    EXPECT_TRUE(empty == alsoEmpty);
    EXPECT_FALSE(empty == text("x"));
    // An empty entry still answers with a usable value, a text of "", so callers need no special
    // case before reading it.
    EXPECT_EQ(empty.value().type(), EntryValue::kText);
    EXPECT_EQ(empty.value().text(), "");
    EXPECT_FALSE(empty.isEnabled());
    EXPECT_FALSE(empty.isExpanded());
    EXPECT_EQ(empty.childAt(0), nullptr);
}

// Built on the other fixture instead of TreeEntryTest, so the text helper is not available and
// entries are spelled out in full.
class TreeEntryWithoutPlugin : public NoPluginFixture {};

TEST_F(TreeEntryWithoutPlugin, EntriesAreEmpty) {
    // The same arguments give a registered, non-empty entry under the plugin fixture; here the
    // absent plugin alone makes it empty.
    TreeEntry entry("a", EntryValue("a"), nullptr, true, false);
    EXPECT_TRUE(entry.isEmpty());
    TreeEntry other("b", EntryValue("b"), nullptr, true, false);
    // Both sides are empty here, so the push is refused and must return false without needing the
    // globals.
    EXPECT_FALSE(entry.pushChild(other));
}

} // namespace
} // namespace vkctest
