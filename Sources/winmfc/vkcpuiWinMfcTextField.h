// The control of a one-line text field: its line of text centred vertically inside a two-pixel frame and a band in
// the host's interface colours, dropped text handed to the owner, and keys of its own. In a modal dialog Enter and
// Escape act as the dialog's default and cancel buttons; elsewhere Enter commits the value. Tab moves through the
// owner's tab order, or through the view's tab stops when the owner has none.
#pragma once

#include "vkcpui__WinMfcTextEdit.h"

namespace vkc::pui {

class TextField;
class WinMfcDragDropTarget;

class WinMfcTextField : public __WinMfcTextEdit {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcTextField(TextField* owner);
    // Revokes and deletes the drop target.
    ~WinMfcTextField() override;

    // The edit control's creation, then a drop target for the owner; the creation's result.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintBorder(HDC dc, const RECT& rect) override;

    TextField* owner() const { return owner_; }
    WinMfcDragDropTarget* dropTarget() const { return dropTarget_; }

protected:
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // One line of the owner's text centred in the proposed window rectangle.
    void placeClientArea(RECT& rect) override;
    LRESULT onChar(WPARAM wParam, LPARAM lParam) override;
    void dropTargetGone();

    TextField* owner_;
    WinMfcDragDropTarget* dropTarget_ = nullptr; // made by Create, deleted with the window
};

} // namespace vkc::pui
