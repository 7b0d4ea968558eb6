/*
 * Keeps a multi-line text with uniform CR LF line breaks and shows it in a native edit control.
 * Text is converted on its way in, by the constructor and setText, and again when text reads it
 * back. Creation, label linking and value events follow one pattern: replace or unlink the old
 * state first, and touch members after a callback only if the view is still alive.
 */
#include "vkcpuiTextView.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiLabel.h"
#include "vkcpuiWindow.h"
#include "vkcpui__EditSelection.h"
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

std::string crlfLineBreaks(const std::string& text) {
    // CR LF is reduced first, or its CR and LF would count as two breaks. "a\r\nb\rc" becomes
    // "a\nb\nc" here and "a\r\nb\r\nc" below; text already in CR LF form comes out unchanged.
    const std::string lf = plat::replaceAll(plat::replaceAll(text, "\r\n", "\n"), "\r", "\n");
    return plat::replaceAll(lf, "\n", "\r\n");
}

TextView::TextView(const aip::Rect& frame, const std::string& text, bool editable)
    : Widget(kTextViewWidget, frame, crlfLineBreaks(text)), editable_(editable) {}

TextView::TextView(const TextView& other)
    : Widget(other, const_cast<TextView&>(other).text()), editable_(other.editable_) {
    if (const core::Callback* changing = other.valueChangingCallback())
        setValueChangingCallback(changing->clone());
    if (const core::Callback* changed = other.valueChangedCallback())
        setValueChangedCallback(changed->clone());
}

TextView::~TextView() {
    // The control is discarded before the label link and the members go.
    discardNativeControlQuietly();
    if (label_ && label_->textView() == this)
        label_->setTextView(nullptr);
    label_ = nullptr;
}

Widget* TextView::clone() const {
    return new TextView(*this);
}

std::string TextView::text() {
    return crlfLineBreaks(Widget::text());
}

void TextView::setText(const std::string& text) {
    Widget::setText(crlfLineBreaks(text));
}

void TextView::refresh() {}

bool TextView::isEditable() const {
    return editable_;
}

void TextView::create(Window* window) {
    if (!window)
        return;
    // Creating the view again replaces its earlier control. This happens even if the checks below
    // then stop the creation, which leaves the view without one.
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
        // The flag is set for this block only, so that edits made later count as the user's.
        const __FlagScope setting(&__PluginGlobals::settingTextByProgram, true);
        SetWindowTextW(edit->GetSafeHwnd(), plat::utf8ToWString(Widget::text()).c_str());
    }
    setCreated(true);
}

std::string TextView::lastKeyText() const {
    return lastKeyText_;
}

Label* TextView::label() const {
    return label_;
}

void TextView::setLabel(Label* label) {
    if (label) {
        label->setTextView(this);
        return;
    }
    // A label that has moved on to another view keeps its new link; only the link back to this
    // view is cleared.
    if (label_ && label_->textView() == this)
        label_->setTextView(nullptr);
    label_ = nullptr;
}

bool TextView::selection(int32_t& start, int32_t& length) const {
    return __editSelection(*this, start, length);
}

void TextView::setSelection(int32_t start, int32_t length) {
    __setEditSelection(*this, start, length);
}

void TextView::fireValueChanged() {
    if (valueChangingRunning())
        return;
    // The callback may destroy the view, so the life record is fetched beforehand and checked
    // before lastKeyText_ is cleared.
    const auto life = valueChangedLife();
    ValueChangedWidget::fireValueChanged();
    if (life->alive)
        lastKeyText_.clear();
}

void TextView::fireValueChanging() {
    if (valueChangedRunning())
        return;
    const auto life = valueChangingLife();
    ValueChangingWidget::fireValueChanging();
    if (life->alive)
        lastKeyText_.clear();
}

} // namespace vkc::pui
