// The control of a column view: an owner-drawn report list whose rows are painted entirely at their custom-draw
// post-paint, cell by cell from the owner's rows and column widths. A row the user selects is reported as the
// owner's value change; a press on a cell runs the owner's cell-click callback.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

#include <memory>

namespace vkc::pui {

class BaseColumnEntryData;
class ColumnView;
class __WinMfcCVHeader;

class WinMfcColumnView : public __WinMfcRoutedControl<CListCtrl> {
public:
    // `owner` (not owned; null allowed) creates the window and deletes this object.
    explicit WinMfcColumnView(ColumnView* owner);
    // The header object, and its window, go before the list.
    ~WinMfcColumnView() override;

    // The list, then the header object over the list's header window when it has one.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // The subclassed header, else the list's own header window, else null.
    virtual CHeaderCtrl* header() const;

    ColumnView* owner() const { return owner_; }

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    // A press on a row whose entry is disabled does nothing at all: no selection, no cell click.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void adoptHeader();
    // Paints row `dwItemSpec` of the notification; false when it was left unpainted.
    bool paintRow(const NMLVCUSTOMDRAW& draw);
    // Runs the owner's cell click for the cell under `point`, if any. False when the callback destroyed the control.
    bool clickCell(CPoint point);
    // Whether `point` lies on a row whose entry is disabled.
    bool onDisabledRow(CPoint point);

    ColumnView* owner_;
    std::unique_ptr<__WinMfcCVHeader> header_;
};

} // namespace vkc::pui
