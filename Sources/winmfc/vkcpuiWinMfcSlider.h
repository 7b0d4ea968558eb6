// The control of a slider: a trackbar whose background, channel and thumb the framework paints in the host's
// interface colours once the trackbar has finished (its own parts are all skipped). Every scroll notification
// fires value changing; a left release fires the click.
#pragma once

#include "afxcmn.h"
#include "vkcaipColor.h"

namespace vkc::pui {

class Slider;

class WinMfcSlider : public CSliderCtrl {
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
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();

    DECLARE_MESSAGE_MAP()

private:
    // Background, channel and thumb over the whole client area of `dc`.
    void paint(HDC dc);
    // False when the owner or this control went away meanwhile.
    bool press(UINT flags, CPoint point);
    bool release(UINT flags);

    Slider* owner_;
};

} // namespace vkc::pui
