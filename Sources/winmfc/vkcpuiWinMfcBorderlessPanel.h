// The pop-up window of a vkc::pui::BorderlessPanel: a frameless window that paints its own one-pixel border, runs
// modally again and again on the same window or shows modelessly, and closes itself shortly after a modeless showing
// loses activation, unless something asked it to stay open once.
#pragma once

#include "afxwin.h"

#include <cstdint>

namespace vkc::pui {

class BorderlessPanel;

class WinMfcBorderlessPanel : public CDialog {
public:
    // Before the close that follows a loss of activation, so that a click elsewhere has finished its own work.
    static constexpr double kCloseDelaySeconds = 0.05;

    // Template 20 with `parent` as the owner window; the owner's window builder creates the window.
    WinMfcBorderlessPanel(BorderlessPanel* owner, CWnd* parent);
    WinMfcBorderlessPanel(const WinMfcBorderlessPanel&) = delete;
    WinMfcBorderlessPanel& operator=(const WinMfcBorderlessPanel&) = delete;
    // Cancels a close still pending: it would otherwise run on a deleted window.
    ~WinMfcBorderlessPanel() override;

    // The end code given to EndDialog, or -1 when an exception left the loop.
    INT_PTR DoModal() override;
    // Tab and Shift+Tab pass by controls out of sight; the rest is the dialog manager's.
    BOOL PreTranslateMessage(MSG* msg) override;

    // The scheduled close: hides the owner and its parent panel with one close time, unless the owner asked to stay
    // open once or is no longer a listed borderless panel.
    void deferredClose();

    BorderlessPanel* owner() const { return owner_; }
    // The scheduler's id of the pending close; 0 when none.
    uint32_t pendingCloseId() const { return closeId_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    // The owner window of the run (see __winMfcPreModal); also rearms the loop, which an earlier EndDialog or a
    // modeless showing may have disarmed.
    virtual HWND PreModal();
    virtual void PostModal();

    DECLARE_MESSAGE_MAP()

private:
    void paintBorder();
    void onNcActivate(bool active);

    BorderlessPanel* owner_; // not owned; may be null
    uint32_t closeId_ = 0;
};

} // namespace vkc::pui
