// The control of a hierarchical column view: a tree control whose rows are painted after its own drawing, cell by
// cell in columns that line up with a header control of its own (a sibling just above the tree), and whose
// selection, expansions and cell releases go back to the owning view.
//
// A callback run from a handler (value changed, expansion, cell click) may delete the owner and with it this
// control, so no handler touches the control after one.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

#include <memory>

namespace vkc::pui {

class HierColumnView;

// The column tree's header: while the owner keeps the widths fixed, dividers cannot be dragged, show no sizing
// pointer and do not size their column on a double click. Without an owner it behaves as with the flag clear.
class __WinMfcHCVHeader : public CHeaderCtrl {
public:
    explicit __WinMfcHCVHeader(HierColumnView* owner);
    ~__WinMfcHCVHeader() override;

protected:
    void OnBeginTrack(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    bool fixed() const;

    HierColumnView* owner_;
};

class WinMfcHierColumnView : public __WinMfcRoutedControl<CTreeCtrl> {
public:
    // `owner` (not owned; null allowed) creates the window and deletes this object; `headerHeight` in pixels.
    WinMfcHierColumnView(HierColumnView* owner, int headerHeight);
    // The header goes first, with its window.
    ~WinMfcHierColumnView() override;

    // The tree, then its header in the strip above it: (left + 1, top - h - 1, right - 1, top - 1), identifier + 1,
    // under the same parent. The header is made whether or not the tree was; the result is the tree's.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    virtual __WinMfcHCVHeader* header() const;

    HierColumnView* owner() const { return owner_; }

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    void OnSelChanged(NMHDR* header, LRESULT* result);
    // The user cannot choose a disabled node, by mouse or keys; Up and Down pass over it.
    void OnSelChanging(NMHDR* header, LRESULT* result);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    // The release, then the cell under the point reports its click.
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void makeHeader(const RECT& rect, CWnd* parent, UINT id);
    bool paintRow(const NMTVCUSTOMDRAW& draw);
    // The column of the cell at `point` of a row; false when no cell has it. `node` gets the row's node.
    bool cellAt(CPoint point, void*& node, int32_t& column) const;

    HierColumnView* owner_;
    std::unique_ptr<__WinMfcHCVHeader> header_;
    int headerHeight_;
};

} // namespace vkc::pui
