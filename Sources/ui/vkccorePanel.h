// The public handle of a host panel: a window whose record owns the platform panel. Widgets added to it appear on
// the panel's view; it shows and hides the panel, sizes it within the host's limits, gives it a flyout menu and keeps
// the callbacks for shown, hidden and resized. The core globals map each platform panel to the window container
// that owns it, so code holding only the platform panel can make a handle sharing that container.
#pragma once

#include "vkccoreImageIDs.h"
#include "vkccoreWindow.h"

#include <string>

namespace vkc::pui {
class Panel;
}

namespace vkc::core {

class Callback;
class Flyout;

class Panel : public Window {
public:
    // The default picture of each of the first three scales, shown where a panel's icon names none.
    static constexpr uint16_t kDefaultIcons[3] = {2501, 2502, 2503};

    // An empty handle.
    Panel();
    // A new host panel titled `title`, of `size` (also its minimum), resizable as the flags say, with the light
    // (index 0) and dark (index 5) icons of `icon`; empty without the plug-in and its globals.
    Panel(const std::string& title, const Size& size, bool resizableWidth, bool resizableHeight, const ImageIDs& icon);
    // A handle sharing the container that owns `panel`; empty when no panel handle owns it.
    explicit Panel(pui::Panel* panel);
    Panel(const Panel& other);
    // The last handle unmaps the platform panel, then the window release deletes it with the host panel.
    ~Panel() override;

    Window* clone() const override;
    bool isVisible() const override;
    void show() override;
    // Also makes the widget's control on the panel's view; false without a platform panel.
    bool addWidget(const Widget& widget) override;
    // Destroys the widget's control first; false without a platform panel.
    bool removeWidget(const Widget& widget) override;
    // Redraws the widgets, then rebuilds the flyout menu keeping its marks.
    void update() override;

    virtual Panel& operator=(const Panel& other);
    // Takes the platform panel and the host panel down now; every handle stays and answers as empty.
    virtual void destroy();
    // The host's panel reference, opaque; null without a panel.
    virtual void* platformWindow() const;
    virtual void hide();
    virtual void setVisible(bool visible);
    // The view's rectangle on the screen; all zero without a panel.
    virtual Rect frame() const;
    virtual void setFrame(const Rect& frame);
    virtual void setSize(const Size& size);
    virtual void setHeight(double height);
    virtual Size minimumSize() const;
    virtual void setMinimumSize(const Size& size);
    virtual Size maximumSize() const;
    virtual void setMaximumSize(const Size& size);
    // The panel's own copy of the flyout it was given; null when none.
    virtual Flyout* flyout() const;
    // Keeps a copy of `flyout` (the previous copy goes), builds the host menu from its entries and applies the
    // check states set on it last. A flyout is on one panel at a time: another panel showing it loses it, its menu
    // button then showing no menu. When the host refuses the menu the panel stays as it was, previous copy kept.
    virtual void setFlyout(const Flyout& flyout);
    virtual Callback* shownCallback() const;
    // The panel keeps a copy.
    virtual void setShownCallback(const Callback& callback);
    virtual Callback* hiddenCallback() const;
    virtual void setHiddenCallback(const Callback& callback);
    virtual Callback* resizedCallback() const;
    virtual void setResizedCallback(const Callback& callback);

private:
    pui::Panel* platformPanel() const;
    // The panel shows no flyout any more and lets its copy go.
    void takeFlyoutOff();
    // Takes the platform panel out of the panel map when this is its last handle.
    void unmapIfLast();
};

// A new handle, owned by the caller, sharing the container that owns `panel`; empty when no panel handle owns it.
Panel* wrapPanel(pui::Panel* panel);

} // namespace vkc::core
