#include "vkcpui__NativeWindow.h"

#include "afxwin.h"
#include "vkcmath.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

#include <string>

namespace vkc::pui {

int __roundInt(double value) {
    return static_cast<int>(math::roundToInt(value));
}

HFONT __interfaceFont(int points, const wchar_t* face, bool italic) {
    return CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

bool __createDialog(std::unique_ptr<CDialog>& dialog, CDialog* made, CWnd* owner) {
    dialog.reset(made);
    if (dialog && dialog->Create(kDialogTemplate, owner))
        return true;
    // Nothing will show, and the caller has no one to tell: the debugger output says why, for the plug-in's author.
    if (dialog) {
        const std::string number = std::to_string(kDialogTemplate);
        const bool missing = !FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDialogTemplate), RT_DIALOG);
        // What to do names the build's option, since the template is the framework's and the author writes none.
        const std::string line =
            missing ? "vkc: no dialog template " + number +
                          " in the plug-in's resources: the dialog cannot be shown; the framework's template comes "
                          "with vkc_resource_table(... WINDOW_RESOURCES)\n"
                    : "vkc: the dialog could not be made from dialog template " + number + "\n";
        OutputDebugStringA(line.c_str());
    }
    dialog.reset();
    return false;
}

HFONT __setDialogFont(HWND dialog) {
    HFONT font = __interfaceFont(__largeInterfaceText() ? 10 : 9);
    if (font)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return font;
}

std::unique_ptr<Window> __makeViewWindow(CWnd* parent, const RECT& rect, int32_t type, void* owner) {
    __NativeControls* controls = __nativeControls();
    CWnd* view = controls && __liveWindow(parent) ? controls->newView() : nullptr;
    // A control parent, so that the dialog manager of a dialog or pop-up walks the controls on the view in its tab
    // order: without it the view is one child that takes no focus, and Tab from a button reaches nothing.
    if (view && !view->CreateEx(WS_EX_COMPOSITED | WS_EX_CONTROLPARENT, nullptr, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0)) {
        // Never made a window, so nothing will delete it but us.
        delete view;
        view = nullptr;
    }
    if (view && owner)
        SetPropW(view->GetSafeHwnd(), kWindowProperty, reinterpret_cast<HANDLE>(owner));
    auto window = std::make_unique<Window>(view);
    window->setType(type);
    if (view)
        controls->setViewWindow(view, window.get());
    return window;
}

} // namespace vkc::pui
