/*
 * Couples a stored text, a native edit control and an optional label. create makes the control,
 * applies the font and the common set-up, and only then writes the text, under a flag that marks
 * the change as the program's. Value events pass through overrides that keep the two kinds from
 * nesting and forget the last key afterwards. The link to the label is held at both ends, so each
 * side has to be cleared when it breaks.
 */
#include "vkcpuiTextField.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiLabel.h"
#include "vkcpuiWindow.h"
#include "vkcpui__EditSelection.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, left aligned; ES_CENTER and ES_RIGHT added by alignment.
constexpr DWORD kFieldStyle = 0x50010080;
constexpr DWORD kCentredStyle = 0x0001;
constexpr DWORD kRightStyle = 0x0002;
// The larger dialog font needs the room.
constexpr double kDialogGrowth = 3.0;

} // namespace

const aip::Rect TextField::kInset(0, 0, 2, 2);

// The inset's size is added to the width: a width of 100 gives a control 102 wide, while the
// height stays at kHeight.
TextField::TextField(const aip::Point& position, double width, const std::string& text)
    : Widget(kTextFieldWidget,
             aip::Rect(position.x + kInset.origin.x, position.y + kInset.origin.y, width + kInset.size.width, kHeight),
             text) {
    setInset(kInset);
    setText(text);
}

TextField::TextField(const aip::Rect& frame, const std::string& text) : Widget(kTextFieldWidget, frame, text) {
    setInset(kInset);
}

TextField::TextField(const TextField& other) : Widget(other, const_cast<TextField&>(other).text()) {
    if (const core::Callback* changing = other.valueChangingCallback())
        setValueChangingCallback(changing->clone());
    if (const core::Callback* changed = other.valueChangedCallback())
        setValueChangedCallback(changed->clone());
    if (const core::Callback* drop = other.dropCallback())
        setDropCallback(drop->clone());
}

TextField::~TextField() {
    // The control goes first, while the field it refers to still has all its members.
    discardNativeControlQuietly();
    // The label is told only if it still points here; it may have been linked to another field
    // meanwhile.
    if (label_ && label_->textField() == this)
        label_->setTextField(nullptr);
    label_ = nullptr;
}

Widget* TextField::clone() const {
    return new TextField(*this);
}

void TextField::refresh() {}

void TextField::create(Window* window) {
    if (!window || !__uiGlobals())
        return;
    discardNativeControl();
    const int32_t kind = window->type();
    // Must come before creationRect is read below. A field 20 high becomes 23 in its first dialog
    // and stays 23 when it is created again, because the flag is never reset.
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
        // Setting the text makes a one-line edit control send its change notification before the
        // call returns, so the flag needs to cover just this call.
        const __FlagScope setting(&__PluginGlobals::settingTextByProgram, true);
        SetWindowTextW(field->GetSafeHwnd(), plat::utf8ToWString(Widget::text()).c_str());
    }
    setCreated(true);
}

std::string TextField::lastKeyText() const {
    return lastKeyText_;
}

int32_t TextField::lastKeyModifiers() const {
    return lastKeyModifiers_;
}

Label* TextField::label() const {
    return label_;
}

void TextField::setLabel(Label* label) {
    if (label) {
        label->setTextField(this);
        return;
    }
    if (label_ && label_->textField() == this)
        label_->setTextField(nullptr);
    label_ = nullptr;
}

bool TextField::selection(int32_t& start, int32_t& length) const {
    return __editSelection(*this, start, length);
}

void TextField::setSelection(int32_t start, int32_t length) {
    __setEditSelection(*this, start, length);
}

void TextField::focus() {
    Widget::focus();
    if (const HWND edit = nativeWindow()) {
        // The range 0 to -1 selects everything, whatever the length.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
}

void TextField::fireValueChanged() {
    // Returning here also keeps the last key readable for the changing callback that is still
    // running.
    if (valueChangingRunning())
        return;
    // Taken before the callback, which may destroy the field; afterwards this local record tells
    // whether the members can still be touched.
    const auto life = valueChangedLife();
    ValueChangedWidget::fireValueChanged();
    if (!life->alive)
        return;
    lastKeyText_.clear();
    lastKeyModifiers_ = 0;
}

void TextField::fireValueChanging() {
    if (valueChangedRunning())
        return;
    const auto life = valueChangingLife();
    ValueChangingWidget::fireValueChanging();
    if (!life->alive)
        return;
    lastKeyText_.clear();
    lastKeyModifiers_ = 0;
}

void TextField::setLastKey(const std::string& text, int32_t modifiers) {
    lastKeyText_ = text;
    lastKeyModifiers_ = modifiers;
}

} // namespace vkc::pui
