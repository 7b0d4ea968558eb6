// What the text field and the text view share: an edit control whose owner hears of every change of its text, that
// fills its client area and draws its own frame in the host's interface colours, and that keeps tooltips and
// mouse-leave tracking for its owner.
//
// Messages reach the owner only with a plug-in object and its interface globals; otherwise every message gets the
// edit control's own processing. A callback run from a handler may delete the owner and with it this control, so
// after every owner call a handler checks the control's life token.
#pragma once

#include "afxwin.h"
#include "vkcaipColor.h"
#include "vkcpui__WinMfcTypedUnits.h"

namespace vkc::pui {

class ValueChangedWidget;
class ValueChangingWidget;
class Widget;

// The colours of a text control's client area and band: the background, and for a disabled control the text.
struct __WinMfcTextColours {
    aip::Color background{1.0, 1.0, 1.0, 1.0};
    bool disabledText = false;
    aip::Color text;

    // Dark interfaces take a grey from the window's background; a disabled control is darker and its text greyed.
    static __WinMfcTextColours of(const Widget& widget);
};

class __WinMfcTextEdit : public CEdit {
public:
    __WinMfcTextEdit(const __WinMfcTextEdit&) = delete;
    __WinMfcTextEdit& operator=(const __WinMfcTextEdit&) = delete;
    // Deletes the last background brush.
    ~__WinMfcTextEdit() override;

    // Draws the control's frame over `rect` of `dc` (window coordinates); nothing without an owner or a DC.
    virtual void paintBorder(HDC dc, const RECT& rect) = 0;
    // While the interface layer runs: characters through `onChar`, the focus loss, printing and, with an owner, the
    // client area the kind places; then the edit control's own processing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    Widget* ownerWidget() const { return widget_; }

protected:
    // `owner` (null allowed) is a widget kind with the value-changing and value-changed parts.
    template <class Owner>
    explicit __WinMfcTextEdit(Owner* owner) : widget_(owner), changing_(owner), changed_(owner) {}

    // Whether the interface layer runs: the plug-in object with its interface globals.
    static bool interfaceRuns();

    // The frame of both kinds, with a band of the field's background between it and the client area.
    void paintFrame(HDC dc, const RECT& rect);
    // The client area in the coordinates of `window`, the whole window's rectangle as painted.
    RECT clientInWindow(const RECT& window) const;

    // The kind's client area inside the proposed window rectangle (called only with an owner).
    virtual void placeClientArea(RECT& rect) = 0;
    // A character typed into the control: `wParam` its last UTF-16 unit, `typedCharacter` the whole of it.
    virtual LRESULT onChar(WPARAM wParam, LPARAM lParam) = 0;
    std::wstring typedCharacter() const { return typed_.character(); }
    // The typed character as the last key's text, converted by the host. A conversion the host fails is named on
    // the debugger output and leaves the text empty: the key still types, nothing leaves the message handler.
    std::string typedKeyText() const;
    // The edit control's own processing of the typed character, each of its units in turn.
    LRESULT insertTyped(LPARAM lParam);

    // The shared parts of the kinds' WindowProc.
    // Default processing, then value changed unless the framework is changing a text or selection itself.
    LRESULT killFocus(WPARAM wParam, LPARAM lParam);
    // Default processing, then the frame into the given DC over the whole window.
    LRESULT print(WPARAM wParam, LPARAM lParam);

    // Reflected EN_CHANGE: value changing, unless the framework is setting the text.
    BOOL OnChange();
    // Reflected WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC.
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    // The client area is filled by the edit control in the brush CtlColor answers.
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseLeave();
    void OnMouseMove(UINT flags, CPoint point);
    // The edit control paints its text, then the frame goes over the non-client band.
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    Widget* widget_;
    ValueChangingWidget* changing_;
    ValueChangedWidget* changed_;
    // True while mouse-leave tracking is armed.
    bool hovering_ = false;
    // The last colour answer; replaced at every request.
    HBRUSH brush_ = nullptr;
    __WinMfcTypedUnits typed_;
};

} // namespace vkc::pui
