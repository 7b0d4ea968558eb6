// Public handles over widgets that a window has placed: the handle reaches the live native control, and a duplicate
// is a detached copy of it.
#include "UiFixture.h"
#include "WidgetHandleDouble.h"

#include "vkcaipRect.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vkc::core::Rect;
using vkc::core::Widget;

namespace vkctest {
namespace {

std::string windowText(HWND window) {
    wchar_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    std::string out;
    for (const wchar_t* c = buffer; *c; ++c)
        out.push_back(static_cast<char>(*c));
    return out;
}

class HandleOnWindow : public UiFixture {
protected:
    void TearDown() override {
        // The interface-layer window lists what it placed: take those off, then let the handles go, while the
        // globals still exist.
        for (vkc::pui::Widget* placed : attached_)
            window()->removeWidget(placed);
        attached_.clear();
        handles_.clear();
        UiFixture::TearDown();
    }
    // A handle the fixture keeps until teardown, its widget placed on the window.
    WidgetHandleDouble& placed(int32_t type, const Rect& frame, const std::string& text) {
        handles_.push_back(std::make_unique<WidgetHandleDouble>(type, frame, text));
        vkc::pui::Widget* widget = vkc::core::widgetImpl(*handles_.back());
        window()->addWidget(widget);
        attached_.push_back(widget);
        return *handles_.back();
    }

private:
    std::vector<vkc::pui::Widget*> attached_;
    std::vector<std::unique_ptr<WidgetHandleDouble>> handles_;
};

TEST_F(HandleOnWindow, OperationsReachThePlacedControl) {
    WidgetHandleDouble detached(20, Rect(10, 10, 80, 20), "first");
    EXPECT_EQ(detached.platformWidget(), nullptr);
    WidgetHandleDouble& handle = placed(20, Rect(10, 10, 80, 20), "first");
    vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
    const HWND control = hwndOf(widget);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(handle.platformWidget(), static_cast<void*>(widget->nativeControl()));

    handle.setText("second");
    EXPECT_EQ(windowText(control), "second");
    handle.setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(control));
    EXPECT_FALSE(handle.isEnabled());
    handle.setFrame(Rect(20, 30, 40, 10));
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, viewWindow(), reinterpret_cast<LPPOINT>(&rect), 2);
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right, 60);
    EXPECT_EQ(handle.frame(), Rect(20, 30, 40, 10));
    // A disabled control refuses the focus.
    handle.focus();
    EXPECT_FALSE(handle.hasFocus());
    handle.setEnabled(true);
    handle.focus();
    EXPECT_TRUE(handle.hasFocus());
}

TEST_F(HandleOnWindow, ADuplicateIsADetachedCopy) {
    WidgetHandleDouble& handle = placed(90, Rect(10, 10, 80, 20), "shown");
    vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
    std::unique_ptr<Widget> copy(handle.duplicate());
    ASSERT_NE(dynamic_cast<WidgetHandleDouble*>(copy.get()), nullptr);
    vkc::pui::Widget* copied = vkc::core::widgetImpl(*copy);
    ASSERT_NE(copied, widget);
    EXPECT_EQ(copied->nativeControl(), nullptr);
    EXPECT_EQ(copied->window(), nullptr);
    EXPECT_EQ(copy->text(), "shown");
    EXPECT_EQ(copy->frame(), handle.frame());
    EXPECT_NE(*copy, handle);

    copy->setText("copy");
    EXPECT_EQ(handle.text(), "shown");
    EXPECT_EQ(windowText(hwndOf(widget)), "shown");
}

} // namespace
} // namespace vkctest
