/*
 * Runs the native window behind a borderless panel, both as a repeatable modal dialog and as a
 * modeless pop-up that closes on losing activation. Deactivation does not hide the panel at once:
 * it schedules a callback, whose id is kept so that only one close is pending and the destructor
 * can cancel it. When the callback runs, it hides the owner and then the owner's parent panel.
 * Hiding can delete panels, so each pointer is checked against the global panel list again before
 * further use.
 */
#include "vkcpuiWinMfcBorderlessPanel.h"

#include "vkcaipColor.h"
#include "vkcaipIllustrator.h"
#include "vkcplatScheduler.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcDialogKeys.h"
#include "vkcpui__WinMfcModalRun.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcutils__Callback.h"

namespace vkc::pui {

namespace {

constexpr UINT kDialogTemplate = 20;

// A panel may be deleted while its close is pending or running: only one still listed is touched.
bool isListed(BorderlessPanel* panel) {
    __PluginGlobals* globals = __uiGlobals();
    return panel && globals && globals->borderlessPanels.contains(panel);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcBorderlessPanel, CDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

WinMfcBorderlessPanel::WinMfcBorderlessPanel(BorderlessPanel* owner, CWnd* parent)
    : CDialog(kDialogTemplate, parent), owner_(owner) {}

WinMfcBorderlessPanel::~WinMfcBorderlessPanel() {
    if (closeId_)
        plat::cancelScheduledCallback(closeId_);
}

// The run object lives on the stack, so its result can still be read when the window object did
// not outlive the loop. In that case PostModal and the flag restore are skipped, since both work
// on this dialog.
INT_PTR WinMfcBorderlessPanel::DoModal() {
    const HWND ownerWindow = PreModal();
    __WinMfcModalRun run(*this, ownerWindow);
    run.loop();
    run.restoreWindows();
    if (!run.dialogAlive())
        return run.result();
    PostModal();
    run.restoreFlags();
    return run.result();
}

HWND WinMfcBorderlessPanel::PreModal() {
    const HWND owner = __winMfcPreModal(*this);
    m_nFlags |= WF_CONTINUEMODAL;
    return owner;
}

void WinMfcBorderlessPanel::PostModal() {
    __winMfcPostModal(*this);
}

void WinMfcBorderlessPanel::OnOK() {
    CDialog::OnOK();
}

void WinMfcBorderlessPanel::OnCancel() {
    CDialog::OnCancel();
}

// The border is painted before the base class sees WM_PAINT, while activation is handled after the
// base class has processed the message, whose answer is returned unchanged.
LRESULT WinMfcBorderlessPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT)
        paintBorder();
    const LRESULT answer = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_NCACTIVATE)
        onNcActivate(wParam != 0);
    return answer;
}

void WinMfcBorderlessPanel::paintBorder() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (dc) {
        // The window rectangle is in screen coordinates, so it is moved to the origin: a window
        // from (100, 50) to (300, 150) gives a frame of 0, 0, 200, 100.
        RECT outer{};
        ::GetWindowRect(m_hWnd, &outer);
        const aip::Illustrator* app = aip::Illustrator::instance();
        const aip::Color ink = app && app->isDarkTheme() ? aip::Color::black() : aip::Color::darkGray();
        __frameRect(dc, RECT{0, 0, outer.right - outer.left, outer.bottom - outer.top}, ink);
    }
    EndPaint(m_hWnd, &paint);
}

void WinMfcBorderlessPanel::onNcActivate(bool active) {
    if (!owner_ || !owner_->isVisible() || owner_->isModal())
        return;
    // Either kind of activation change uses up the request, a gain as well as a loss. A hidden or
    // modal owner has already returned above and keeps it.
    if (owner_->keepOpenOnce) {
        owner_->keepOpenOnce = false;
        return;
    }
    // One pending close does for any number of deactivations before it runs.
    if (active || closeId_)
        return;
    closeId_ = plat::scheduleCallback(
        new utils::__Callback<WinMfcBorderlessPanel>(this, &WinMfcBorderlessPanel::deferredClose), kCloseDelaySeconds);
}

void WinMfcBorderlessPanel::deferredClose() {
    // Cleared first, so that a later deactivation can schedule again and the destructor does not
    // cancel a callback that has already run.
    closeId_ = 0;
    if (!isListed(owner_))
        return;
    if (owner_->keepOpenOnce) {
        owner_->keepOpenOnce = false;
        return;
    }
    const double now = currentTime();
    // A local copy, because hiding may also delete this window object, after which owner_ could
    // not be read.
    BorderlessPanel* owner = owner_;
    owner->setLastCloseTime(now);
    owner->hide();
    // Hiding ends a loop or runs window messages: the owner may be gone afterwards.
    if (!isListed(owner))
        return;
    if (BorderlessPanel* parent = owner->parentPanel()) {
        if (isListed(parent)) {
            parent->setLastCloseTime(now);
            parent->hide();
        }
        // Hiding the parent may in turn have removed the owner, hence another look at the list
        // before unlinking the two.
        if (isListed(owner))
            owner->setParentPanel(nullptr);
    }
}

BOOL WinMfcBorderlessPanel::PreTranslateMessage(MSG* msg) {
    if (__dialogTabKey(m_hWnd, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

} // namespace vkc::pui
