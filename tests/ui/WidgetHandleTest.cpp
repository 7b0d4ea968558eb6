/*
 * Checks how public handles share one widget through a counted container that the core globals
 * register by the widget's identifier. Copies and clones raise the count, and the last release
 * destroys the widget and frees its identifier, while a duplicate gets a widget of its own. Empty
 * handles answer with defaults. Other tests take away the identifiers or the globals, or wrap an
 * existing interface-layer widget, to pin down who owns it then.
 */
#include "HandlesFixture.h"

#include "vkccore__WrapPlatformWidget.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>
#include <utility>
#include <vector>

using vkc::core::Rect;
using vkc::core::Widget;

namespace vkctest {
namespace {

using WidgetHandles = HandlesFixture;

TEST_F(WidgetHandles, EqualityFollowsTheWidgetNotTheHandle) {
    PlainHandle emptyA, emptyB;
    PlainHandle made(20, Rect(0, 0, 10, 10), "a");
    PlainHandle other(20, Rect(0, 0, 10, 10), "a");
    PlainHandle copy(made);
    std::unique_ptr<Widget> clone(made.clone());
    // The cases hold references, so the handles above must outlive the table. Each pair is
    // compared both ways round to show that equality is symmetric.
    struct Case {
        const char* name;
        const Widget& a;
        const Widget& b;
        bool equal;
    } cases[] = {
        {"two empty handles", emptyA, emptyB, true},
        {"empty and made", emptyA, made, false},
        {"made and its copy", made, copy, true},
        {"made and its clone", made, *clone, true},
        {"two made with the same settings", made, other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_NE(dynamic_cast<PlainHandle*>(clone.get()), nullptr);
    // made, copy and clone each hold one reference; other has a container of its own.
    EXPECT_EQ(countOf(made), 3);
}

TEST_F(WidgetHandles, CopiesKeepTheWidgetAndTheLastOneFreesItsIdentifier) {
    auto first = std::make_unique<PlainHandle>(20, Rect(0, 0, 10, 10), "kept");
    const int32_t id = idOf(*first);
    ASSERT_GT(id, 0);
    EXPECT_EQ(registered(id), vkc::core::__widgetContainer(*first));
    bool destroyed = false;
    // The callback writes to a local, so destroyed is declared before the widget can go.
    platformOf(*first)->onDestroy = [&] { destroyed = true; };

    auto last = std::make_unique<PlainHandle>(*first);
    first.reset();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(last->text(), "kept");
    // The registry entry belongs to the container, not to the handle that created it, so it
    // outlives the first handle.
    EXPECT_EQ(registered(id), vkc::core::__widgetContainer(*last));

    last.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(registered(id), nullptr);
    PlainHandle next(20, Rect(), "");
    // A freed identifier is handed out again, so an old number may later name a different widget.
    EXPECT_EQ(idOf(next), id);
    EXPECT_EQ(registered(id), vkc::core::__widgetContainer(next));
}

// Unlike a clone, a duplicate copies the settings into a new widget with its own identifier and
// registry entry, so later changes to one don't show in the other.
TEST_F(WidgetHandles, DuplicateIsAnIndependentRegisteredWidget) {
    PlainHandle source(90, Rect(1, 2, 30, 40), "source");
    std::unique_ptr<Widget> copy(source.duplicate());
    ASSERT_NE(dynamic_cast<PlainHandle*>(copy.get()), nullptr);
    EXPECT_NE(idOf(*copy), idOf(source));
    EXPECT_NE(*copy, source);
    EXPECT_EQ(registered(idOf(*copy)), vkc::core::__widgetContainer(*copy));
    EXPECT_EQ(copy->text(), "source");
    EXPECT_EQ(copy->frame(), Rect(1, 2, 30, 40));
    EXPECT_EQ(copy->type(), vkc::core::kLabelWidgetType);

    copy->setText("changed");
    EXPECT_EQ(copy->text(), "changed");
    EXPECT_EQ(source.text(), "source");

    PlainHandle empty;
    EXPECT_EQ(empty.duplicate(), nullptr);
}

TEST_F(WidgetHandles, TypeMapsTheInterfaceKindToThePublicOne) {
    struct Case {
        int32_t platform;
        vkc::core::WidgetType expected;
    } cases[] = {
        {110, vkc::core::kPopupMenuWidgetType},       {75, vkc::core::kHierarchicalColumnViewWidgetType},
        {999, vkc::core::kUnknownWidgetType},         {10, vkc::core::kBoxWidgetType},
        {80, vkc::core::kHierarchicalViewWidgetType}, {90, vkc::core::kLabelWidgetType},
        {100, vkc::core::kListViewWidgetType},        {150, vkc::core::kTextFieldWidgetType},
        {160, vkc::core::kTextViewWidgetType},        {180, vkc::core::kWebViewWidgetType},
        {0, vkc::core::kUnknownWidgetType},
    };
    // Kinds without a public counterpart, such as 999 and 0, give the unknown type, as an empty
    // handle does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        PlainHandle handle(c.platform, Rect(), "");
        EXPECT_EQ(handle.type(), c.expected);
    }
    EXPECT_EQ(PlainHandle().type(), vkc::core::kUnknownWidgetType);
}

TEST_F(WidgetHandles, OperationsReachTheWidgetAndAnEmptyHandleAnswersEmpty) {
    PlainHandle handle(20, Rect(10, 10, 100, 20), "text");
    // The offset is added to the position and leaves the size alone: 10 + 5 = 15 and 10 - 5 = 5.
    handle.offset(5, -5);
    EXPECT_EQ(handle.frame(), Rect(15, 5, 100, 20));
    handle.setPosition(vkc::core::Point(1, 2));
    handle.setSize(vkc::core::Size(30, 40));
    EXPECT_EQ(handle.frame(), Rect(1, 2, 30, 40));
    handle.setWidth(7);
    handle.setHeight(8);
    EXPECT_EQ(handle.frame(), Rect(1, 2, 7, 8));
    handle.setFrame(Rect(3, 4, 5, 6));
    // Read from the interface-layer widget itself, so a value merely kept in the handle would not
    // pass.
    EXPECT_EQ(platformOf(handle)->frame().origin.x, 3);
    handle.setText("other");
    handle.setTooltip("tip");
    handle.setEnabled(false);
    handle.setVisible(false);
    EXPECT_EQ(platformOf(handle)->text(), "other");
    EXPECT_EQ(handle.tooltip(), "tip");
    EXPECT_FALSE(handle.isEnabled());
    EXPECT_FALSE(handle.isVisible());
    handle.setEnabled(true);
    EXPECT_TRUE(handle.isEnabled());
    EXPECT_FALSE(handle.isEmpty());

    PlainHandle empty;
    // Setters on an empty handle do nothing: the getters below still give defaults.
    empty.setText("x");
    empty.setFrame(Rect(1, 1, 1, 1));
    empty.focus();
    empty.update();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(empty.tooltip(), "");
    EXPECT_EQ(empty.frame(), Rect());
    EXPECT_FALSE(empty.isEnabled());
    EXPECT_FALSE(empty.isVisible());
    EXPECT_FALSE(empty.hasFocus());
    EXPECT_EQ(empty.window(), nullptr);
    EXPECT_EQ(empty.platformWidget(), nullptr);
    EXPECT_EQ(vkc::core::widgetImpl(empty), nullptr);
}

TEST_F(WidgetHandles, AssignmentSharesTheOtherWidgetAndGivesUpItsOwn) {
    PlainHandle target(20, Rect(), "target");
    PlainHandle source(20, Rect(), "source");
    bool targetGone = false;
    platformOf(target)->onDestroy = [&] { targetGone = true; };
    // Taken before the assignment, after which target answers with source's identifier.
    const int32_t oldId = idOf(target);

    // Self-assignment must not release first: target holds the only reference, so its widget would
    // be destroyed.
    target = std::as_const(target);
    EXPECT_FALSE(targetGone);
    // Through the base nothing is shared.
    static_cast<Widget&>(target) = source;
    EXPECT_NE(target, source);

    // target gives up the last reference to its old widget, which is destroyed and unregistered,
    // and then shares source's.
    target = source;
    EXPECT_TRUE(targetGone);
    EXPECT_EQ(registered(oldId), nullptr);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.text(), "source");
    EXPECT_EQ(countOf(source), 2);

    PlainHandle empty;
    empty = source;
    EXPECT_EQ(empty, source);
    EXPECT_EQ(countOf(source), 3);
}

TEST_F(WidgetHandles, TheLastReleaseLowersTheEntryFlagsAndPutsThemBack) {
    vkc::pui::__PluginGlobals* ui = uiGlobals();
    ui->listEntriesOwned() = false; // a caller that lowered one already gets it back lowered
    std::vector<bool> seen;
    {
        PlainHandle handle(100, Rect(), "");
        // The flags are down only while the widget is being destroyed, so they have to be read
        // inside this callback; after the block they have their earlier values again.
        platformOf(handle)->onDestroy = [&] {
            seen = {ui->columnEntriesOwned(), ui->listEntriesOwned(), ui->treeEntriesOwned(),
                    ui->treeColumnEntriesOwned()};
        };
    }
    EXPECT_EQ(seen, std::vector<bool>({false, false, false, false}));
    EXPECT_TRUE(ui->columnEntriesOwned());
    EXPECT_FALSE(ui->listEntriesOwned());
    EXPECT_TRUE(ui->treeEntriesOwned());
    EXPECT_TRUE(ui->treeColumnEntriesOwned());
    ui->listEntriesOwned() = true;
}

TEST_F(WidgetHandles, WithoutIdentifiersLeftAWidgetIsUnregisteredAndEqualOnlyToItself) {
    std::vector<std::unique_ptr<PlainWidget>> holders;
    // Uses up the identifiers: widgets are kept until one gets 0, which means none was left. The
    // holders must stay alive, since destroying them would free their identifiers.
    while (true) {
        auto widget = std::make_unique<PlainWidget>(20, vkc::aip::Rect(), "");
        if (widget->controlID() == 0)
            break;
        holders.push_back(std::move(widget));
    }
    const size_t before = coreGlobals()->widgetRegistry.size();
    {
        PlainHandle a(20, Rect(), "a");
        PlainHandle b(20, Rect(), "b");
        PlainHandle copyOfA(a);
        EXPECT_EQ(idOf(a), 0);
        EXPECT_EQ(idOf(b), 0);
        // 0 is not used as a registry key, otherwise a and b would collide on it.
        EXPECT_EQ(registered(0), nullptr);
        EXPECT_EQ(coreGlobals()->widgetRegistry.size(), before);
        // Both identifiers are 0, so equality can't rest on the number alone; a still equals its
        // own copy.
        EXPECT_NE(a, b);
        EXPECT_EQ(a, copyOfA);
        std::unique_ptr<Widget> duplicate(a.duplicate());
        ASSERT_NE(duplicate, nullptr);
        EXPECT_NE(*duplicate, a);
    }
    EXPECT_EQ(coreGlobals()->widgetRegistry.size(), before);
    // Frees the identifiers, so the next widget is numbered again.
    holders.clear();
    PlainHandle after(20, Rect(), "");
    EXPECT_EQ(idOf(after), 2);
}

TEST_F(WidgetHandles, WithoutGlobalsHandlesStayEmptyAndReleaseNothing) {
    PlainHandle kept(20, Rect(), "kept");
    bool destroyed = false;
    platformOf(kept)->onDestroy = [&] { destroyed = true; };
    auto* container = vkc::core::__widgetContainer(kept);
    const int32_t id = idOf(kept);
    // Made with new so that it can be deleted at a chosen moment, while the globals are detached.
    auto* copy = new PlainHandle(kept);

    detachCoreGlobals();
    {
        PlainHandle made(20, Rect(), "x");
        EXPECT_TRUE(made.isEmpty());
        EXPECT_EQ(made.text(), "");
        EXPECT_EQ(made.duplicate(), nullptr);
        // Still there, but nothing answers without the globals.
        EXPECT_EQ(kept.text(), "");
        PlainHandle empty;
        // Assigning while detached takes no reference, so the count below stays at 2.
        empty = kept;
        EXPECT_TRUE(empty.isEmpty());
        delete copy;
    }
    EXPECT_FALSE(destroyed);
    // kept and the deleted copy are both still counted, because a release without globals leaves
    // the count alone.
    EXPECT_EQ(container->refCount, 2);
    reattachCoreGlobals();

    EXPECT_EQ(kept.text(), "kept");
    EXPECT_EQ(registered(id), container);
    --container->refCount; // the copy released while detached let nothing go
}

// Rows for the wrapping tests: kind 20 becomes a PlainHandle; kind 30 is refused by its maker.
const vkc::core::__WrapRow kRows[] = {
    {20, [](vkc::pui::Widget&) -> Widget* { return new PlainHandle(); }},
    {30, [](vkc::pui::Widget&) -> Widget* { return nullptr; }},
};

TEST_F(WidgetHandles, WrappingARegisteredWidgetSharesItsContainer) {
    PlainHandle owner(20, Rect(), "owned");
    auto* widget = vkc::core::widgetImpl(owner);

    Widget* handle = nullptr;
    vkc::core::__IntWidgetContainer* container = nullptr;
    // On success the caller gets an empty handle, which it must delete, and the registered
    // container, with no reference added yet.
    ASSERT_TRUE(vkc::core::__wrapPlatformWidget(kRows, widget, handle, container));
    EXPECT_EQ(container, vkc::core::__widgetContainer(owner));
    EXPECT_EQ(countOf(owner), 1);
    EXPECT_TRUE(handle->isEmpty());
    delete handle;

    // This call goes further: it attaches the container to the handle and counts it, so the count
    // is 2 until wrapped is reset.
    std::unique_ptr<PlainHandle> wrapped(vkc::core::__wrapAs<PlainHandle>(widget, kRows));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(*wrapped, owner);
    EXPECT_EQ(countOf(owner), 2);
    EXPECT_EQ(wrapped->text(), "owned");
    wrapped.reset();
    EXPECT_EQ(countOf(owner), 1);
    EXPECT_EQ(owner.text(), "owned");

    // A handle of another class takes nothing; the registered container keeps its count.
    EXPECT_EQ(vkc::core::__wrapAs<OtherHandle>(widget, kRows), nullptr);
    EXPECT_EQ(countOf(owner), 1);
}

// A widget missing from the registry gets a container of its own that is counted but not
// registered. Its last release leaves the widget alone, because the widget still belongs to
// whoever made it, here the unique_ptr.
TEST_F(WidgetHandles, WrappingAnUnregisteredWidgetNeverDeletesIt) {
    bool destroyed = false;
    auto widget = std::make_unique<PlainWidget>(20, vkc::aip::Rect(), "loose");
    widget->onDestroy = [&] { destroyed = true; };
    const size_t before = coreGlobals()->widgetRegistry.size();
    {
        std::unique_ptr<PlainHandle> wrapped(vkc::core::__wrapAs<PlainHandle>(widget.get(), kRows));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->text(), "loose");
        EXPECT_EQ(countOf(*wrapped), 1);
        EXPECT_EQ(coreGlobals()->widgetRegistry.size(), before);
        PlainHandle copy(*wrapped);
        EXPECT_EQ(countOf(copy), 2);
    }
    EXPECT_FALSE(destroyed);
    // A failed wrap must not delete the widget either.
    EXPECT_EQ(vkc::core::__wrapAs<OtherHandle>(widget.get(), kRows), nullptr);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(widget->text(), "loose");
}

TEST_F(WidgetHandles, WrappingRefusesWhatNoRowTakes) {
    auto refused = std::make_unique<PlainWidget>(30, vkc::aip::Rect(), "");
    auto unknown = std::make_unique<PlainWidget>(999, vkc::aip::Rect(), "");
    auto plain = std::make_unique<PlainWidget>(20, vkc::aip::Rect(), "");
    struct Case {
        const char* name;
        vkc::pui::Widget* widget;
        bool detached;
    } cases[] = {
        {"null", nullptr, false},
        {"maker refuses", refused.get(), false},
        {"no row", unknown.get(), false},
        {"no globals", plain.get(), true},
    };
    // Whatever the reason for the refusal, both results are null, so a caller has nothing to
    // delete.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Detached for this case alone and reattached at the end of the pass, since the fixture
        // and later handles need the globals.
        if (c.detached)
            detachCoreGlobals();
        Widget* handle = nullptr;
        vkc::core::__IntWidgetContainer* container = nullptr;
        EXPECT_FALSE(vkc::core::__wrapPlatformWidget(kRows, c.widget, handle, container));
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(container, nullptr);
        if (c.detached)
            reattachCoreGlobals();
    }
}

} // namespace
} // namespace vkctest
