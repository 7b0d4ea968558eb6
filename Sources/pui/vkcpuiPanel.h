// A dockable panel of the host. The host owns the frame (title, tab, dock, size grip, flyout menu button); the
// panel fills it with a native view whose interface window carries the widgets, keeps the view's size in step with
// the host, builds the host's flyout menu from a pop-up menu's entries and turns the host's notifications into the
// callbacks the public panel stores. Every live panel is listed in the interface layer's record.
#pragma once

#include "HostPanelSuites.h"
#include "vkcaipRect.h"
#include "vkcaipSize.h"
#include "vkcutilsList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CWnd;

namespace vkc::core {
class Callback;
class ImageIDs;
} // namespace vkc::core

namespace vkc::pui {

class PopupMenu;
class Widget;
class Window;

class Panel {
public:
    // The item that starts the flyout menu; an entry's item is its position plus this.
    static constexpr int32_t kFirstFlyoutItem = 1;
    // How close the view's size must be to another to count as the same.
    static constexpr double kSizeTolerance = 0.01;
    // How long the size protocol waits before it looks at the view again.
    static constexpr double kRecheckDelay = 0.02;
    // A host that has not resized the view after this many looks never will: the protocol gives up.
    static constexpr int32_t kMaxRechecks = 50;

    // Creates the host panel (hidden until shown), its view and the interface window on it, and places the panel
    // 30 units below and right of the previous one. With null `icons` nothing is created. Only the light (0) and
    // dark (5) identifiers of `icons` reach the host.
    Panel(const std::string& title, const aip::Size& size, bool resizableWidth, bool resizableHeight,
          const core::ImageIDs* icons);
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    // Unlists the panel, cancels a pending size look, destroys the host flyout menu and the host panel, then the
    // window. The flyout entries are not the panel's: the menu they came from outlives it.
    virtual ~Panel();

    virtual void show();
    // The host is asked twice: it notifies only on a change.
    virtual void hide();
    virtual bool isShown() const;
    virtual void setShown(bool shown);
    virtual void toggle();
    // The window's widgets; null without a window.
    virtual utils::List<Widget*>* widgets() const;
    // Marks of the items as the menu was last built, found through the entry each item shows (an index names the
    // entry now at that position). False without flyout entries, host menu or an entry of that identifier or
    // position.
    virtual bool isFlyoutItemChecked(const std::string& id);
    virtual bool isFlyoutItemCheckedAt(int32_t index);
    // Whether the host took the mark; false in the cases above and for a separator.
    virtual bool setFlyoutItemChecked(const std::string& id, bool checked);
    virtual bool setFlyoutItemCheckedAt(int32_t index, bool checked);

    // The host's panel reference, opaque to callers; null when none was made.
    HostPanelRef hostPanel() const { return hostPanel_; }
    // The host menu built from the flyout entries; null without one.
    HostPanelFlyoutMenuRef hostFlyoutMenu() const { return hostFlyoutMenu_; }
    Window* window() const { return window_.get(); }
    CWnd* view() const;

    // The view's rectangle on the screen; without a window the requested size at (0, 0).
    aip::Rect frame() const;
    // Makes the widget's control on the panel's view; a widget already listed, or null, is left alone.
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void redrawWidgets();
    // The panel's window widgets' `refresh` (brightness change).
    void refreshWidgets();

    // The host's limits, or the size of `frame` when there is no host panel or the host refuses.
    aip::Size minimumSize() const;
    aip::Size maximumSize() const;
    // Only for a panel the user can resize.
    void setMinimumSize(const aip::Size& size);
    void setMaximumSize(const aip::Size& size);

    // Asks the host for the size; the view follows when the host resizes, at once or later.
    void setSize(const aip::Size& size);
    // The width of `frame` with `height`.
    void setHeight(double height);
    // The size as `setSize`, then moves the panel to the rectangle's corner.
    void setFrame(const aip::Rect& frame);
    // The size last asked for, or the view's size after the user resized a shown panel.
    const aip::Size& requestedSize() const { return requestedSize_; }
    // True while a size look waits on the scheduler.
    bool recheckPending() const { return recheckTimer_ != 0; }

    // Each takes the callback over; the previous one is deleted unless it is the same object.
    void setShownCallback(core::Callback* callback);
    void setHiddenCallback(core::Callback* callback);
    void setResizedCallback(core::Callback* callback);
    // The same, but only while the panel has flyout entries; otherwise the callback is deleted unused.
    void setFlyoutItemCallback(core::Callback* callback);
    void setFlyoutOpenCallback(core::Callback* callback);
    core::Callback* shownCallback() const { return shownCallback_.get(); }
    core::Callback* hiddenCallback() const { return hiddenCallback_.get(); }
    core::Callback* resizedCallback() const { return resizedCallback_.get(); }
    core::Callback* flyoutItemCallback() const { return flyoutItemCallback_.get(); }
    core::Callback* flyoutOpenCallback() const { return flyoutOpenCallback_.get(); }

    // Builds a new host flyout menu from the menu's entries (the previous host menu is destroyed) and attaches it;
    // null attaches no menu. The panel only refers to `menu`: its owner keeps it alive while it is attached. False,
    // the panel unchanged, when the host refused the menu or there is no host panel.
    bool setFlyoutMenu(PopupMenu* menu);
    PopupMenu* flyoutEntries() const { return flyoutEntries_; }
    // Rebuilds the host items after the entries changed; each check mark stays with its entry's identifier.
    void updateFlyoutMenu();

    // What the host's notifications run; public so the host-facing functions can reach them.
    void flyoutItemChosen(int32_t item);
    void flyoutOpening();
    void sizeChanged();
    void visibilityChanged(bool shown);

private:
    // The first three steps of every size change: remember, look at the view, ask the host.
    void requestSize(const aip::Size& size);
    void scheduleRecheck();
    void recheckSize();
    void moveView(const aip::Size& size);
    // Appends one item per entry of `source` to `menu`; which entry identifier each appended item shows.
    static std::map<int32_t, std::string> appendFlyoutItems(HostPanelFlyoutMenuRef menu, PopupMenu* source);
    // The host's content size; the requested size when the host cannot say.
    aip::Size hostSize() const;
    aip::Size frameSize() const;

    HostPanelRef hostPanel_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<core::Callback> flyoutOpenCallback_;
    std::unique_ptr<core::Callback> flyoutItemCallback_;
    PopupMenu* flyoutEntries_ = nullptr; // not owned
    HostPanelFlyoutMenuRef hostFlyoutMenu_ = nullptr;
    std::unique_ptr<core::Callback> shownCallback_;
    std::unique_ptr<core::Callback> hiddenCallback_;
    std::unique_ptr<core::Callback> resizedCallback_;
    bool resizableWidth_ = false;
    bool resizableHeight_ = false;
    aip::Size requestedSize_;
    aip::Size viewSize_;
    // The item of the host menu as last built that shows the entry with the identifier; 0 when none does.
    int32_t builtItemOf(const std::string& id) const;

    // The items of the host menu as last built, by item, with the identifier of the entry each shows.
    std::map<int32_t, std::string> builtItems_;
    uint32_t recheckTimer_ = 0;
    int32_t rechecks_ = 0;
};

} // namespace vkc::pui
