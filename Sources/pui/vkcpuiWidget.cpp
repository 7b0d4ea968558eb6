/*
 * Implements the part common to the interface's controls: settings are kept in the widget, and a
 * native control exists only while the widget is placed. `attachTo` stores the window and calls
 * the kind's `create`, which builds the control through `placeControl` and then runs
 * `Widget::create` to replay the kept text, frame and flags. Setters write the kept value first
 * and then the live window; several getters prefer the live window and fall back on the kept
 * value. `detach` has to run while the control still exists, since typed text is read from it. The
 * functions at the end supply the host window, window state and interface text size.
 */
#include "vkcpuiWidget.h"

#include "afxwin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcmath.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiTooltips.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <array>
#include <vector>

namespace vkc::pui {

namespace {

// The property's value is the widget's address, set in `Widget::create`, so it can be used only
// while that widget lives.
constexpr wchar_t kWidgetProperty[] = L"VKC_PUI_WIDGET_ID";

// Marks the control identifiers in use: identifier = 2 x index; index 0 is never handed out.
std::array<bool, 16383> gUsedIdentifiers{};

// The control's window rectangle in its parent's client coordinates.
RECT rectInParent(HWND control) {
    // The rectangle arrives in screen coordinates. The null source window in the mapping call
    // stands for the screen, and the count of 2 converts both corners of the rectangle.
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// The kinds whose control the user types into.
bool holdsTypedText(int32_t type) {
    return type == kTextFieldWidget || type == kTextViewWidget || type == kComboBoxWidget;
}

bool isDialogKind(int32_t type) {
    return type == kModalDialogWindow || type == kFloatingDialogWindow;
}

// Made once for the plug-in, hidden, as a bare pop-up without a title.
void makeSharedTooltip(__NativeControls& controls) {
    if (controls.sharedTooltip())
        return;
    CWnd* parent = CWnd::FromHandle(__hostMainWindow());
    CDialog* tooltip = controls.makeSharedTooltip(parent);
    if (!tooltip || !tooltip->Create(kDialogTemplate, parent))
        return;
    const HWND window = tooltip->GetSafeHwnd();
    SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(WS_POPUP));
    SetWindowTextW(window, L"");
    ShowWindow(window, SW_HIDE);
}

} // namespace

Widget::Widget(int32_t type, const aip::Rect& frame, const std::string& text)
    : type_(type), frame_(frame), text_(text),
      tooltips_(std::make_unique<utils::List<std::shared_ptr<_TooltipDataWin>>>()) {
    aip::acquireSuite(aip::sAIContext);
}

// `frameInWindow` answers with the inset still included, which is the form `frame_` is kept in, so
// the inset is copied without being added again. With a kept x of 12 and an inset x of 2, the
// copy's `frame` answers 10, as the source's does. The identifier is not copied: the new widget
// gets its own on first request.
Widget::Widget(const Widget& source, const std::string& text)
    : Widget(source.type_, source.frameInWindow(nullptr), text) {
    inset_ = source.inset_;
}

Widget::~Widget() {
    tooltipWidgetGone(this);
    // A waiting display outlives the widget in its scheduled call; it finds no widget and does nothing.
    for (const auto& request : *tooltips_)
        if (request)
            request->widget = nullptr;
    tooltips_->clear();
    // A widget deleted while its window still lists it leaves the list, so the window never reaches it.
    if (window_ && window_->widgets())
        window_->widgets()->remove(this);
    discardNativeControl();
    // An identifier is twice its index, so halving finds the slot: 6 frees index 3. Zero means
    // none was handed out and must free nothing.
    if (controlID_ != 0)
        gUsedIdentifiers[controlID_ / 2] = false;
    // Its tab order would otherwise focus a dead widget.
    if (tabOrder_)
        tabOrder_->widgets()->remove(this);
    // The font goes after the control, which was drawing with it until its window was destroyed.
    if (font_)
        DeleteObject(font_);
}

int32_t Widget::type() const {
    return type_;
}

CWnd* Widget::nativeControl() const {
    return nativeControl_;
}

Window* Widget::window() const {
    return window_;
}

int32_t Widget::id() {
    // The highest identifier `Widget::controlID` hands out, 32,764, fits a signed 16-bit number,
    // so the cast does not turn it negative.
    return static_cast<int16_t>(controlID());
}

// Reads the field and not the virtual `nativeControl()`, so it also works in the destructor. A
// kind that overrides `nativeControl()` must still have this field set for the common setters and
// getters to reach its window. The `IsWindow` test covers a control object whose handle has
// outlived its window.
HWND Widget::nativeWindow() const {
    if (!nativeControl_)
        return nullptr;
    const HWND window = nativeControl_->GetSafeHwnd();
    return window && IsWindow(window) ? window : nullptr;
}

// Undoes what `setFrame` adds. With an inset of (2, 3, 4, 6), a control at (12, 13) sized 104 by
// 26 answers (10, 10) sized 100 by 20 at scale 1. The live rectangle wins over `frame_`, so a
// control moved by other means is reported where it stands.
aip::Rect Widget::frame() const {
    aip::Rect kept = frame_;
    const HWND control = nativeWindow();
    if (window_ && control) {
        const RECT rect = rectInParent(control);
        const double scale = scaleFactor(window_);
        kept = aip::Rect(math::roundToInt(rect.left / scale), math::roundToInt(rect.top / scale),
                         math::roundToInt((rect.right - rect.left) / scale),
                         math::roundToInt((rect.bottom - rect.top) / scale));
    }
    return aip::Rect(kept.origin.x - inset_.origin.x, kept.origin.y - inset_.origin.y,
                     kept.size.width - inset_.size.width, kept.size.height - inset_.size.height);
}

void Widget::setFrame(const aip::Rect& frame) {
    // The kept frame includes the inset and is stored even when no control exists; `create`
    // applies it later.
    frame_ = aip::Rect(frame.origin.x + inset_.origin.x, frame.origin.y + inset_.origin.y,
                       frame.size.width + inset_.size.width, frame.size.height + inset_.size.height);
    const HWND control = nativeWindow();
    if (window_ && control) {
        const double scale = scaleFactor(window_);
        MoveWindow(control, __roundInt(frame_.origin.x * scale), __roundInt(frame_.origin.y * scale),
                   __roundInt(frame_.size.width * scale), __roundInt(frame_.size.height * scale), TRUE);
    }
}

void Widget::setOrigin(const aip::Point& origin) {
    aip::Rect moved = frame();
    moved.origin = origin;
    setFrame(moved);
}

// Starts from `frame`, which rounds a placed control's rectangle, so fractions do not add up over
// calls: with a whole inset at scale 1, two offsets of 0.4 leave the control where it was.
void Widget::offset(double dx, double dy) {
    aip::Rect moved = frame();
    moved.origin.x += dx;
    moved.origin.y += dy;
    setFrame(moved);
}

std::string Widget::text() {
    const HWND control = nativeWindow();
    // Reading the text sends a message to the control, which from another thread would wait for
    // the thread that owns it. Other threads therefore get the kept text, which may be older than
    // what the control shows.
    if (control && GetCurrentThreadId() == creatingThread_) {
        // The extra element holds the terminating null: a text of 3 characters needs 4. The count
        // returned by the next call excludes it, and is 0 for an empty text or a failure, giving
        // an empty string.
        std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        const int length = GetWindowTextW(control, buffer.data(), static_cast<int>(buffer.size()));
        text_ = plat::wstringToUTF8(std::wstring(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0));
    }
    return text_;
}

void Widget::setText(const std::string& text) {
    text_ = text;
    const HWND control = nativeWindow();
    if (!__uiGlobals() || !control || !window_)
        return;
    // The controls report no value change for a text the framework sets itself.
    const __FlagScope selecting(&__PluginGlobals::selectingByProgram, true);
    const __FlagScope setting(&__PluginGlobals::settingTextByProgram, true);
    SetWindowTextW(control, plat::utf8ToWString(text).c_str());
}

bool Widget::isEnabled() const {
    const HWND control = nativeWindow();
    return control ? __enabledItself(control) : enabled_;
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (const HWND control = nativeWindow()) {
        EnableWindow(control, enabled ? TRUE : FALSE);
        InvalidateRect(control, nullptr, FALSE);
    }
}

bool Widget::isVisible() const {
    const HWND control = nativeWindow();
    // Looks at the control's own style bit, so a control inside a hidden window still answers true
    // if it is itself shown.
    return control ? (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0 : visible_;
}

void Widget::setVisible(bool visible) {
    visible_ = visible;
    // `SW_SHOWNA` shows the control without activating it, so making a widget visible does not
    // take the focus.
    if (const HWND control = nativeWindow())
        ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

void Widget::setPosition(const aip::Point& position) {
    aip::Rect moved = frame();
    moved.origin = position;
    setFrame(moved);
}

void Widget::setSize(const aip::Size& size) {
    aip::Rect resized = frame();
    resized.size = size;
    setFrame(resized);
}

void Widget::setWidth(double width) {
    aip::Rect resized = frame();
    resized.size.width = width;
    setFrame(resized);
}

void Widget::setHeight(double height) {
    aip::Rect resized = frame();
    resized.size.height = height;
    setFrame(resized);
}

// True only when the control itself has the focus; a focused window inside it does not count here,
// although `unfocus` does count it.
bool Widget::hasFocus() const {
    const HWND control = nativeWindow();
    return control && GetFocus() == control;
}

void Widget::focus() {
    if (const HWND control = nativeWindow())
        SetFocus(control);
}

void Widget::unfocus() {
    const HWND control = nativeWindow();
    HWND focus = GetFocus();
    // Climbs from the focused window through its parents until it meets this control. It ends at
    // null when a non-child window is reached first or when there is no control, and then the
    // focus is left alone.
    while (focus && focus != control)
        focus = (GetWindowLongW(focus, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(focus) : nullptr;
    if (!control || !focus)
        return;
    if (const HWND main = __hostMainWindow(); main && IsWindowEnabled(main)) {
        SetFocus(main);
        // `SetFocus` can be refused, so the result is checked before the fallback is skipped.
        if (GetFocus() == main)
            return;
    }
    // The main window cannot take it (a modal dialog disabled it): the focus stays in this window, on no control,
    // a state the window remembers when an alert or another window comes over it.
    HWND top = control;
    while ((GetWindowLongW(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top))
        top = GetParent(top);
    SetFocus(top);
}

void Widget::redraw() {
    if (const HWND control = nativeWindow())
        InvalidateRect(control, nullptr, FALSE);
}

TabOrder* Widget::tabOrder() const {
    return tabOrder_;
}

std::string Widget::tooltip() const {
    return tooltip_;
}

void Widget::setTooltip(const std::string& tooltip) {
    tooltip_ = tooltip;
}

uint16_t Widget::controlID() {
    if (controlID_ != 0 || noControlID_)
        return controlID_;
    for (size_t index = 1; index < gUsedIdentifiers.size(); ++index) {
        if (!gUsedIdentifiers[index]) {
            gUsedIdentifiers[index] = true;
            controlID_ = static_cast<uint16_t>(2 * index);
            return controlID_;
        }
    }
    // Tells a failed search from one not yet made, as both leave the identifier at 0. Later calls
    // return at once, even if an identifier has been freed since.
    noControlID_ = true;
    return controlID_;
}

// Unlike `frame`, this keeps the inset in and does not round: it is the area the control covers.
// The window passed in serves only to choose the scale factor; null falls back on the widget's own
// window.
aip::Rect Widget::frameInWindow(Window* window) const {
    Window* target = window ? window : window_;
    const HWND control = nativeWindow();
    if (!control || !target)
        return frame_;
    const RECT rect = rectInParent(control);
    const double scale = scaleFactor(target);
    return aip::Rect(rect.left / scale, rect.top / scale, (rect.right - rect.left) / scale,
                     (rect.bottom - rect.top) / scale);
}

RECT Widget::creationRect(Window* window) const {
    const aip::Rect frame = frameInWindow(window);
    // Rounds the edges, not the size: x 10.4 with width 20.3 gives left 10 and right 31, a width
    // of 21.
    return RECT{__roundInt(frame.origin.x), __roundInt(frame.origin.y), __roundInt(frame.origin.x + frame.size.width),
                __roundInt(frame.origin.y + frame.size.height)};
}

void Widget::applyFont() {
    applyFontFace(L"Tahoma", false);
}

void Widget::applyFontFace(const wchar_t* face, bool italic) {
    const HWND control = nativeWindow();
    if (!window_ || !control)
        return;
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(control, &paint);
    HFONT font = __interfaceFont(fontSize(), face, italic);
    if (font) {
        // The control receives the new font before the old one is deleted, so it never holds a
        // deleted font. If no new font could be made, the old one stays in use.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (font_)
            DeleteObject(font_);
        font_ = font;
    }
    if (dc)
        EndPaint(control, &paint);
}

void Widget::attachTo(Window* window) {
    if (!window)
        return;
    // The window is stored before `create` because `setText` and `setFrame` touch a live control
    // only when `window_` is set.
    window_ = window;
    create(window);
}

void Widget::detach(Window*) {
    // What the user typed lives only in the control, which goes next: it is read back into the kept text.
    if (holdsTypedText(type_))
        Widget::text();
    tooltipWidgetGone(this);
    // `window_` stays set here; `__clearWindow` forgets it separately.
    created_ = false;
}

void Widget::refresh() {
    redraw();
}

int32_t Widget::fontSize() const {
    return __interfaceFontSize(window_ ? window_->type() : 0);
}

int32_t __interfaceFontSize(int32_t windowType) {
    const bool large = __largeInterfaceText();
    if (isDialogKind(windowType))
        return large ? 10 : 9;
    return large ? 8 : 7;
}

// A kind calls this after its control's window exists; earlier, the replay would reach no window.
// The shared tooltip and the thread are set up even for a null window. The setters are virtual, so
// a kind's overrides take part in the replay.
void Widget::create(Window* window) {
    if (__NativeControls* controls = __nativeControls())
        makeSharedTooltip(*controls);
    creatingThread_ = GetCurrentThreadId();
    if (!window)
        return;
    if (const HWND control = nativeWindow())
        SetPropW(control, kWidgetProperty, reinterpret_cast<HANDLE>(this));
    setText(text_);
    // `setFrame` adds the inset, so it is taken off first; passing `frame_` as it is would enlarge
    // the control by the inset at every placement.
    setFrame(aip::Rect(frame_.origin.x - inset_.origin.x, frame_.origin.y - inset_.origin.y,
                       frame_.size.width - inset_.size.width, frame_.size.height - inset_.size.height));
    setEnabled(enabled_);
    setVisible(visible_);
    setTooltip(tooltip_);
}

// At 1.0 kept units equal pixels. An override must not return 0, because `frame` and
// `frameInWindow` divide by it.
double Widget::scaleFactor(Window*) const {
    return 1.0;
}

bool Widget::placeButtonControl(Window* window, const std::function<CButton*(__NativeControls&)>& make, bool picture,
                                std::uint32_t style) {
    // Read before `placeNativeControl` drops an earlier control, whose window may hold the current
    // text.
    const std::wstring caption = picture ? std::wstring() : plat::utf8ToWString(Widget::text());
    CButton* button = placeNativeControl<CButton>(
        window, [&make](__NativeControls& controls, CWnd&) { return make(controls); },
        [&](CButton& control, CWnd& view) {
            // The new control has no window yet, so `creationRect` works from the kept frame.
            return control.Create(caption.c_str(), style, creationRect(window), &view, controlID()) != FALSE;
        });
    if (!button)
        return false;
    if (!picture)
        applyFont();
    Widget::create(window);
    return true;
}

CWnd* Widget::placeControl(Window* window, const std::function<CWnd*(__NativeControls&, CWnd&)>& make,
                           const std::function<bool(CWnd&, CWnd&)>& create) {
    if (!window)
        return nullptr;
    // Dropped before the checks, so each null result leaves the widget with no control at all.
    discardNativeControl();
    __NativeControls* controls = __nativeControls();
    CWnd* view = window->nativeView();
    if (!controls || !view)
        return nullptr;
    CWnd* control = make(*controls, *view);
    if (!control)
        return nullptr;
    // Taken over before its window is made, so that a failure below can delete it through the same
    // path as any other control.
    adoptNativeControl(control);
    if (create && !create(*control, *view)) {
        discardNativeControl();
        return nullptr;
    }
    return control;
}

void Widget::discardNativeControl() {
    if (!nativeControl_)
        return;
    // The window is destroyed while its object still exists, so the messages sent during
    // destruction find their handler.
    if (const HWND control = nativeWindow())
        DestroyWindow(control);
    delete nativeControl_;
    nativeControl_ = nullptr;
}

void Widget::discardNativeControlQuietly() {
    const __FlagScope quiet(&__PluginGlobals::selectingByProgram, true);
    discardNativeControl();
}

void Widget::adoptNativeControl(CWnd* control) {
    // Taking over the control already held must not destroy it.
    if (control == nativeControl_)
        return;
    discardNativeControl();
    nativeControl_ = control;
}

void Widget::cancelTooltips() {
    for (auto it = tooltips_->begin(); it != tooltips_->end();) {
        // Finished and empty records leave the list. Waiting ones are only marked and stay listed,
        // so the destructor can still clear their widget pointer. `erase` hands back the following
        // position in `next`, as the erased one cannot be advanced.
        if (!*it || (*it)->done) {
            utils::List<std::shared_ptr<_TooltipDataWin>>::iterator next;
            tooltips_->erase(it, next);
            it = next;
        } else {
            (*it)->cancelled = true;
            ++it;
        }
    }
}

bool uiFontSizeOverride(bool& large) {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals)
        return false;
    // `large` is written only while the override is on, so a caller's default survives otherwise.
    if (globals->fontSizeOverride)
        large = globals->fontSizeLarge;
    return globals->fontSizeOverride;
}

bool __largeInterfaceText() {
    bool large = false;
    if (uiFontSizeOverride(large))
        return large;
    const aip::Illustrator* app = aip::Illustrator::instance();
    // Without an application object the code counts as 0, which selects the smaller text.
    const int32_t language = app ? app->uiLanguageCode() : 0;
    return language == 8 || language == 9 || language == 10;
}

HWND __hostMainWindow() {
    // Acquires the suite itself, so the call does not depend on a widget having been constructed
    // before.
    if (!aip::acquireSuite(aip::sAIContext))
        return nullptr;
    HostWindowRef window = nullptr;
    if (aip::sAIContext->getPlatformAppWindow(&window) != kHostNoErr)
        return nullptr;
    return window;
}

bool __enabledItself(HWND control) {
    // A null or destroyed window answers false, the same as a disabled one.
    return IsWindow(control) && (GetWindowLongW(control, GWL_STYLE) & WS_DISABLED) == 0;
}

HWND __liveWindow(CWnd* wnd) {
    const HWND window = wnd ? wnd->GetSafeHwnd() : nullptr;
    return window && IsWindow(window) ? window : nullptr;
}

} // namespace vkc::pui
