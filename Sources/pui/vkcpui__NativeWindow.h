// What the panel, the modal dialog, the borderless pop-up and the widgets share in making their native windows: the
// dialog template, the property naming a view's owner, the interface font, whole-pixel rounding and the view that
// carries a Window's widgets.
#pragma once

#include "windows.h"

#include <cstdint>
#include <memory>

class CDialog;
class CWnd;

namespace vkc::pui {

class Window;

// The template the modal dialogs, the borderless pop-ups and the tooltip window are made from.
inline constexpr UINT kDialogTemplate = 20;
// The property of a view naming the object it belongs to (a panel or a modal dialog); the window's type says which.
inline constexpr wchar_t kWindowProperty[] = L"VKC_PUI_WINDOW_ID";

// The nearest whole pixel.
int __roundInt(double value);

// `face` at `points` points on the 96-dpi screen, italic by the flag; the caller deletes it. Null when none can be
// made.
HFONT __interfaceFont(int points, const wchar_t* face = L"Tahoma", bool italic = false);
// Holds `made` in `dialog` and creates its window from the dialog template under `owner`. The object is held before
// its window is made, so its owner finds it while the creation runs; false, with `dialog` emptied, when nothing was
// made or the window could not be.
bool __createDialog(std::unique_ptr<CDialog>& dialog, CDialog* made, CWnd* owner);
// Gives `dialog` the font of the dialogs and pop-ups, "Tahoma" at 9 points (10 while interface text takes its larger
// size), and returns it for the caller to delete with the dialog; null when none could be made.
HFONT __setDialogFont(HWND dialog);

// A Window of `type` on a new view, created over `rect` of `parent`'s client area, with `owner` (when given) as the
// view's window property. Without the controls' table or a live parent, or when the view's window cannot be made,
// the Window has no view.
std::unique_ptr<Window> __makeViewWindow(CWnd* parent, const RECT& rect, int32_t type, void* owner);

} // namespace vkc::pui
