// The control of a hierarchical view: a tree control whose rows are painted after its own drawing, each node's text
// or picture in the row colours, and whose selection and expansions go back to the owning view.
//
// A callback run from a handler (value changed, expansion) may delete the owner and with it this control, so no
// handler touches the control after one.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

namespace vkc::pui {

class HierarchicalView;

class WinMfcHierarchicalView : public __WinMfcRoutedControl<CTreeCtrl> {
public:
    // `owner` (not owned; null allowed: then only default processing) creates the window and deletes this object.
    explicit WinMfcHierarchicalView(HierarchicalView* owner);
    ~WinMfcHierarchicalView() override;

    HierarchicalView* owner() const { return owner_; }

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    void OnSelChanged(NMHDR* header, LRESULT* result);
    // The user cannot choose a disabled node, by mouse or keys; Up and Down pass over it.
    void OnSelChanging(NMHDR* header, LRESULT* result);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    // A release reaches the owner only while it is in a window.
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The row of a post-paint notification; false when nothing was painted.
    bool paintRow(const NMTVCUSTOMDRAW& draw);

    HierarchicalView* owner_;
};

} // namespace vkc::pui
