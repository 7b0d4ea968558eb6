// The control of a box: a titled etched frame, or a one- or two-pixel divider line, painted in the box colours of
// the window it sits in. It fills nothing else, so what lies behind it shows through.
#pragma once

#include "afxwin.h"

namespace vkc::pui {

class Box;

class WinMfcBox : public CWnd {
public:
    // `owner` (not owned; null allowed: then it paints nothing) creates the window and deletes this object.
    explicit WinMfcBox(Box* owner);
    ~WinMfcBox() override;

    Box* owner() const { return owner_; }

protected:
    // The box answers every hit test with HTTRANSPARENT, as a group box does: presses and moves reach the widgets
    // it frames, whichever of them was added first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The box is painted here, over the background the parent left.
    BOOL OnEraseBkgnd(CDC* dc);
    // A press that reaches the box anyway (one sent to it) closes the open borderless panels outside a borderless
    // panel, as one on the view does.
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    Box* owner_;
};

} // namespace vkc::pui
