// The control of a slider: a trackbar whose background, channel and thumb the framework paints in the host's
// interface colours once the trackbar has finished (its own parts are all skipped). Every scroll notification
// fires value changing; the mouse goes to the owner through the shared routing, where a left release clicks.
#pragma once

#include "afxcmn.h"
#include "vkcaipColor.h"
#include "vkcpui__WinMfcRoutedControl.h"

namespace vkc::pui {

class Slider;

class WinMfcSlider : public __WinMfcRoutedControl<CSliderCtrl> {
public:
    // `owner` (not owned; null allowed: then only default processing) creates the window and deletes this object.
    explicit WinMfcSlider(Slider* owner);
    ~WinMfcSlider() override;

    Slider* owner() const { return owner_; }

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void HScroll(UINT code, UINT position);
    void VScroll(UINT code, UINT position);
    BOOL OnEraseBkgnd(CDC* dc);
    // The thumb's drag ends wherever the pointer is, and its release still clicks.
    bool clicksWhereverReleased() const override { return true; }

    DECLARE_MESSAGE_MAP()

private:
    // Background, channel and thumb over the whole client area of `dc`.
    void paint(HDC dc);

    Slider* owner_;
};

} // namespace vkc::pui
