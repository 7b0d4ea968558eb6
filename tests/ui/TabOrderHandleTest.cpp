/*
 * Checks the public tab order against the interface-layer order beneath it, using plain widget
 * handles. The two keep separate records: the list of handles can still hold a widget that the
 * interface layer has dropped or given to another order. A take succeeds only while both agree on
 * the widget at that end, and it hands the caller a clone to delete. Copies of an order share one
 * state, and with the core globals detached an order stays empty.
 */
#include "HandlesFixture.h"

#include "vkccoreTabOrder.h"
#include "vkcpuiTabOrder.h"

#include <memory>

using vkc::core::Rect;
using vkc::core::TabOrder;
using vkc::core::Widget;

namespace vkctest {
namespace {

using TabOrders = HandlesFixture;

// The interface-layer widgets an order lists, in order.
std::vector<vkc::pui::Widget*> platformList(const TabOrder& order, const std::vector<const Widget*>& probes) {
    // The result follows the sequence of the probes, and a widget appears once per matching probe
    // however often it was appended. It shows membership, not position.
    std::vector<vkc::pui::Widget*> listed;
    for (const Widget* probe : probes)
        if (order.contains(*probe))
            listed.push_back(vkc::core::widgetImpl(*probe));
    return listed;
}

TEST_F(TabOrders, TakeFirstAndTakeLastHandOutAClone) {
    PlainHandle a(20, Rect(), "a"), b(20, Rect(), "b"), c(20, Rect(), "c");
    TabOrder order;
    // Appending b, prepending a and appending c gives a, b, c, so both ends are known before the
    // takes.
    order.append(b);
    order.prepend(a);
    order.append(c);
    ASSERT_EQ(order.widgets().size(), 3u);
    EXPECT_EQ(*order.first(), a);
    EXPECT_EQ(*order.last(), c);

    Widget* out = new PlainHandle(b); // replaced, and deleted, by the take
    ASSERT_TRUE(order.takeFirst(out));
    // The clone now belongs to the test. It is wrapped only after the take succeeded, because the
    // take has already deleted what out pointed to before.
    std::unique_ptr<Widget> taken(out);
    EXPECT_EQ(*taken, a);
    // The clone must keep the derived class and not be cut down to a plain widget.
    EXPECT_NE(dynamic_cast<PlainHandle*>(taken.get()), nullptr);
    EXPECT_FALSE(order.contains(a));
    EXPECT_EQ(platformOf(a)->tabOrder(), nullptr);
    EXPECT_EQ(*order.first(), b);
    // One share is the test's own b and the other is the order's. A replaced handle that had not
    // been deleted would make it 3.
    EXPECT_EQ(countOf(b), 2);

    // The unique pointer owns the first clone now. Passing the old pointer again would let the
    // take delete it a second time.
    out = nullptr;
    ASSERT_TRUE(order.takeLast(out));
    taken.reset(out);
    EXPECT_EQ(*taken, c);
    ASSERT_EQ(order.widgets().size(), 1u);
    EXPECT_EQ(*order.last(), b);
    EXPECT_TRUE(order.contains(b));
}

// The handle list accepts the duplicate, so it has two entries, but the first take removes the
// widget from the interface layer. The entry left over matches nothing there, and the second take
// fails without changing it.
TEST_F(TabOrders, AWidgetListedTwiceIsTakenOnce) {
    PlainHandle a(20, Rect(), "a");
    TabOrder order;
    order.append(a);
    order.append(a);
    EXPECT_EQ(order.widgets().size(), 2u);
    EXPECT_EQ(platformList(order, {&a}).size(), 1u);

    Widget* out = nullptr;
    ASSERT_TRUE(order.takeFirst(out));
    delete out;
    out = nullptr;
    EXPECT_FALSE(order.takeFirst(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(order.widgets().size(), 1u);
    EXPECT_FALSE(order.contains(a));
}

// After a moves to the other order, this one still lists a, b while its interface layer has only
// b. The first entries differ, so takeFirst refuses; the last is b in both, so takeLast works and
// leaves one entry.
TEST_F(TabOrders, OrdersOutOfStepTakeNothing) {
    PlainHandle a(20, Rect(), "a"), b(20, Rect(), "b");
    TabOrder order, other;
    order.append(a);
    order.append(b);
    // A widget belongs to one interface-layer order at a time: `other` takes a away from `order`'s.
    other.append(a);
    EXPECT_FALSE(order.contains(a));
    EXPECT_TRUE(other.contains(a));

    Widget* out = nullptr;
    EXPECT_FALSE(order.takeFirst(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(order.widgets().size(), 2u);
    EXPECT_TRUE(order.contains(b));

    ASSERT_TRUE(order.takeLast(out));
    std::unique_ptr<Widget> taken(out);
    EXPECT_EQ(*taken, b);
    EXPECT_EQ(order.widgets().size(), 1u);
}

TEST_F(TabOrders, HandlesShareOneOrder) {
    PlainHandle a(20, Rect(), "");
    TabOrder order, other;
    // A copy and its source are one order: what is appended through the copy shows in the source,
    // and assignment joins the third handle to it too.
    TabOrder copy(order);
    EXPECT_EQ(copy, order);
    EXPECT_NE(other, order);
    copy.append(a);
    EXPECT_TRUE(order.contains(a));
    other = order;
    EXPECT_EQ(other, order);
    EXPECT_EQ(other.widgets().size(), 1u);

    TabOrder empty;
    Widget* out = nullptr;
    EXPECT_FALSE(empty.takeFirst(out));
    EXPECT_FALSE(empty.takeLast(out));
    EXPECT_EQ(empty.first(), nullptr);
    EXPECT_EQ(empty.last(), nullptr);
}

TEST_F(TabOrders, WithoutGlobalsAnOrderHoldsNothing) {
    PlainHandle a(20, Rect(), "");
    const size_t before = coreGlobals()->tabOrderRegistry.size();
    detachCoreGlobals();
    {
        // The inner block ends the order's life while the globals are still detached, so its
        // destruction is covered as well as its creation.
        TabOrder order;
        order.append(a);
        EXPECT_TRUE(order.widgets().empty());
        EXPECT_FALSE(order.contains(a));
    }
    reattachCoreGlobals();
    // The registry must have neither gained nor lost an entry, and the count of 1 below shows that
    // the append took no share of the widget.
    EXPECT_EQ(coreGlobals()->tabOrderRegistry.size(), before);
    EXPECT_EQ(countOf(a), 1);
    EXPECT_EQ(platformOf(a)->tabOrder(), nullptr);
}

} // namespace
} // namespace vkctest
