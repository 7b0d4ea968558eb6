// The one tooltip window the widgets share: a small pop-up from dialog template 20 that paints, on erasing, a pale
// box with a dark one-pixel frame and the tooltip text of one widget, wrapped at word breaks inside a 6 by 4 pixel
// inset. The interface layer creates it hidden with the first control, sets the widget, sizes, places and shows it.
#pragma once

#include "afxwin.h"

namespace vkc::pui {

class Widget;

class WinMfcTooltip : public CDialog {
public:
    // Template 20 with `parent` as the owner window; the caller creates the window.
    explicit WinMfcTooltip(CWnd* parent);
    WinMfcTooltip(const WinMfcTooltip&) = delete;
    WinMfcTooltip& operator=(const WinMfcTooltip&) = delete;
    ~WinMfcTooltip() override;

    // The widget whose tooltip is painted (not owned; null paints the empty box). Kept while hidden; a widget
    // being destroyed takes itself off.
    void setWidget(Widget* widget) { widget_ = widget; }
    Widget* widget() const { return widget_; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    Widget* widget_ = nullptr;
};

} // namespace vkc::pui
