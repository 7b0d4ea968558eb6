#include "vkcpuiTextView.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_WANTRETURN | ES_MULTILINE.
constexpr DWORD kViewStyle = 0x50211004;
constexpr DWORD kReadOnlyStyle = 0x0800;
constexpr DWORD kCentredStyle = 0x0001;
constexpr DWORD kRightStyle = 0x0002;

} // namespace

TextView::TextView(const aip::Rect& frame, const std::string& text, bool editable)
    : Widget(kTextViewWidget, frame, text), editable_(editable) {}

TextView::~TextView() = default;

Widget* TextView::clone() const {
    auto* copy = new TextView(frameInWindow(nullptr), const_cast<TextView*>(this)->text(), editable_);
    copy->setInset(inset());
    if (const core::Callback* changing = valueChangingCallback())
        copy->setValueChangingCallback(changing->clone());
    if (const core::Callback* changed = valueChangedCallback())
        copy->setValueChangedCallback(changed->clone());
    return copy;
}

bool TextView::isEditable() const {
    return editable_;
}

void TextView::create(Window* window) {
    if (!window)
        return;
    discardNativeControl();
    __NativeControls* controls = __nativeControls();
    CWnd* view = window->nativeView();
    if (!controls || !view)
        return;
    DWORD style = kViewStyle;
    if (!editable_)
        style |= kReadOnlyStyle;
    if (alignment() == 2)
        style |= kCentredStyle;
    else if (alignment() == 3)
        style |= kRightStyle;
    CWnd* edit = controls->createTextView(this, style, creationRect(window), view, controlID());
    if (!edit)
        return;
    adoptNativeControl(edit);
    applyFont();
    Widget::create(window);
    {
        const __FlagScope setting(&__PluginGlobals::settingTextByProgram, true);
        SetWindowTextW(edit->GetSafeHwnd(), plat::utf8ToWString(Widget::text()).c_str());
    }
    setCreated(true);
}

} // namespace vkc::pui
