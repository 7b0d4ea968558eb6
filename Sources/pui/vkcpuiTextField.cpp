#include "vkcpuiTextField.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

// Edit control messages, until the stand-in's edit control names them.
#ifndef EM_SETSEL
#define EM_SETSEL 0x00B1
#endif
#ifndef EM_SCROLLCARET
#define EM_SCROLLCARET 0x00B7
#endif

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, left aligned; ES_CENTER and ES_RIGHT added by alignment.
constexpr DWORD kFieldStyle = 0x50010080;
constexpr DWORD kCentredStyle = 0x0001;
constexpr DWORD kRightStyle = 0x0002;
// The larger dialog font needs the room.
constexpr double kDialogGrowth = 3.0;

} // namespace

TextField::TextField(const aip::Rect& frame, const std::string& text) : Widget(kTextFieldWidget, frame, text) {}

TextField::~TextField() = default;

Widget* TextField::clone() const {
    auto* copy = new TextField(frameInWindow(nullptr), const_cast<TextField*>(this)->text());
    copy->setTooltip(tooltip());
    return copy;
}

void TextField::create(Window* window) {
    if (!window || !__uiGlobals())
        return;
    discardNativeControl();
    const int32_t kind = window->type();
    if (!grownForDialog_ && (kind == kModalDialogWindow || kind == kFloatingDialogWindow)) {
        grownForDialog_ = true;
        setHeight(frame().size.height + kDialogGrowth);
    }
    __NativeControls* controls = __nativeControls();
    CWnd* view = window->nativeView();
    if (!controls || !view)
        return;
    DWORD style = kFieldStyle;
    if (alignment() == 2)
        style |= kCentredStyle;
    else if (alignment() == 3)
        style |= kRightStyle;
    CWnd* field = controls->createTextField(this, style, creationRect(window), view, controlID());
    if (!field)
        return;
    adoptNativeControl(field);
    applyFont();
    Widget::create(window);
    {
        const __FlagScope setting(&__PluginGlobals::settingTextByProgram, true);
        SetWindowTextW(field->GetSafeHwnd(), plat::utf8ToWString(Widget::text()).c_str());
    }
    setCreated(true);
}

void TextField::setSelection(int32_t start, int32_t length) {
    const HWND field = nativeWindow();
    if (!field)
        return;
    focus();
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
}

} // namespace vkc::pui
