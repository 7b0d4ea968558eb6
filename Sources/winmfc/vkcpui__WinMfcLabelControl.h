// What the two label controls share: the owner, the drop target that the window's creation makes and its
// destruction revokes, and the text drag of the label's drag data (or its text when it has none).
#pragma once

#include "vkcpui__WinMfcRoutedButton.h"

#include <memory>

namespace vkc::pui {

class Label;
class WinMfcDragDropTarget;

class __WinMfcLabelControl : public __WinMfcRoutedButton {
public:
    ~__WinMfcLabelControl() override;

    // Creates the button window, then makes the drop target and attaches it to the owner, so the window takes
    // drops whenever the label is droppable. Answers the button's creation.
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    Label* owner() const { return owner_; }
    // Tells the dialog manager and any reader that it is a label (DLGC_STATIC), whatever it draws.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Null before the window exists and after it is gone.
    WinMfcDragDropTarget* dropTarget() const { return target_.get(); }

protected:
    __WinMfcLabelControl(Label* owner, unsigned repaints);

    // Drags the label's text when the label is draggable. The drag loop takes the button's release, so the owner
    // gets it here instead once the drop is over (no click follows). The control may be gone afterwards.
    void dragIfDraggable();

    // The target goes with the window.
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    Label* owner_;
    std::unique_ptr<WinMfcDragDropTarget> target_;
};

} // namespace vkc::pui
