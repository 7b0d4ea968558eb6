/*
 * Decides whether text dragged over a widget's window may land there, and passes the drag point
 * and the dropped text on to the widget. An attach call has to come first: it stores the widget
 * and registers the window with OLE, whose enter, over and drop calls then each go through
 * accepts. The widget is held as a plain pointer, so it must stay valid for as long as drags can
 * arrive.
 */
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiWidget.h"

#include <algorithm>
#include <string>

namespace vkc::pui {

WinMfcDragDropTarget::~WinMfcDragDropTarget() = default;

bool WinMfcDragDropTarget::attach(Widget* widget) {
    if (widget == nullptr || widget->nativeControl() == nullptr)
        return false;
    widget_ = widget;
    return registerWindow(widget->nativeControl()) != FALSE;
}

bool WinMfcDragDropTarget::attach(Widget* widget, CWnd* window) {
    if (widget == nullptr || window == nullptr)
        return false;
    widget_ = widget;
    return registerWindow(window) != FALSE;
}

BOOL WinMfcDragDropTarget::registerWindow(CWnd* wnd) {
    return Register(wnd);
}

bool WinMfcDragDropTarget::accepts(CWnd* wnd, COleDataObject* data) const {
    if (widget_ == nullptr || wnd == nullptr)
        return false;
    CWnd* native = widget_->nativeControl();
    // Window handles are compared rather than CWnd pointers, because MFC can wrap one window in
    // more than one CWnd object.
    if (native == nullptr || native->m_hWnd != wnd->m_hWnd)
        return false;
    const auto* droppable = dynamic_cast<const DroppableWidget*>(widget_);
    if (droppable == nullptr || !droppable->isDroppable())
        return false;
    // A disabled widget takes nothing: the user sees no-drop and the source learns nothing was copied.
    if (!widget_->isEnabled())
        return false;
    return data != nullptr && data->IsDataAvailable(CF_UNICODETEXT);
}

DROPEFFECT WinMfcDragDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD, CPoint) {
    return accepts(wnd, data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT WinMfcDragDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD, CPoint point) {
    if (!accepts(wnd, data))
        return DROPEFFECT_NONE;
    // The cast result is used unchecked because accepts has just made the same cast and found it
    // non-null.
    dynamic_cast<DroppableWidget*>(widget_)->fireDragOver(aip::Point(point.x, point.y));
    return DROPEFFECT_COPY;
}

BOOL WinMfcDragDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT, CPoint point) {
    if (!accepts(wnd, data))
        return FALSE;
    HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
    if (block == nullptr)
        return FALSE;
    // Another application's block need not end in a zero: read no further than the block itself.
    std::wstring text;
    // GlobalSize counts bytes, so a block of 9 bytes gives 4 whole units and the odd byte is
    // ignored. If those units hold no zero, find returns the end and all 4 become the text.
    const size_t units = GlobalSize(block) / sizeof(WCHAR);
    if (const auto* p = static_cast<const WCHAR*>(GlobalLock(block))) {
        text.assign(p, static_cast<size_t>(std::find(p, p + units, L'\0') - p));
        GlobalUnlock(block);
    }
    // The text has been copied by now, so the block is released before the callback runs.
    GlobalFree(block);
    dynamic_cast<DroppableWidget*>(widget_)->fireDrop(plat::wstringToUTF8(text), aip::Point(point.x, point.y));
    return TRUE;
}

} // namespace vkc::pui
