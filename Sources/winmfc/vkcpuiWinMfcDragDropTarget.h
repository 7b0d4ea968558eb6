// The receiving side of one droppable control: text dragged over its window reaches the owning widget's drag-over
// and drop callbacks. Its control makes it with its window and deletes it (which revokes it) when the window goes.
#pragma once

#include <afxole.h>

namespace vkc::pui {

class Widget;

class WinMfcDragDropTarget : public COleDropTarget {
public:
    WinMfcDragDropTarget() = default;
    ~WinMfcDragDropTarget() override;

    // False, with nothing registered, for a null widget or one without a native control; else keeps the widget and
    // registers its native control's window.
    bool attach(Widget* widget);
    // As attach, registering `window`: for a control made inside its own creation, before its owner holds it.
    bool attach(Widget* widget, CWnd* window);
    // Copy when the drag can be dropped here, else none.
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    // As OnDragEnter; an accepted drag also runs the widget's drag-over callback with the point.
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    // Hands the text (UTF-8) and the point to the widget's drop callback; FALSE when refused or no text came.
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    virtual BOOL registerWindow(CWnd* wnd);

    Widget* widget() const { return widget_; }

private:
    // The one test of all three operations, run anew on every call: a droppable widget whose window the call names,
    // and text on offer.
    bool accepts(CWnd* wnd, COleDataObject* data) const;

    Widget* widget_ = nullptr;
};

} // namespace vkc::pui
