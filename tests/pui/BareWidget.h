// A widget kind of the tests' own: its native control is a bare child window of the MFC default class, made the way
// every kind makes its control (an earlier control is thrown away first, then the font, the common part and the
// created flag), so the base's protocol can be watched without any control's painting.
#pragma once

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <string>

namespace puitest {

// The default window procedure keeps no font; this control keeps the one it was sent, as real controls do. It also
// notes whether each text it is given arrives while the interface flags say the framework sets it.
class FontKeepingWnd : public CWnd {
public:
    HFONT font = nullptr;
    int texts = 0;
    int textsByProgram = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETFONT) {
            font = reinterpret_cast<HFONT>(wParam);
            return 0;
        }
        if (message == WM_GETFONT)
            return reinterpret_cast<LRESULT>(font);
        if (message == WM_SETTEXT) {
            ++texts;
            const auto* globals = vkc::pui::__uiGlobals();
            if (globals && globals->flags[3] && globals->flags[4])
                ++textsByProgram;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class BareWidget : public vkc::pui::Widget {
public:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE;

    // The inset is set after construction, as the kinds that need one do; the frame is then given again.
    BareWidget(int32_t type, const vkc::aip::Rect& frame, const std::string& text = std::string(),
               const vkc::aip::Rect& inset = vkc::aip::Rect(0, 0, 0, 0))
        : Widget(type, frame, text) {
        setInset(inset);
        setFrame(frame);
    }

    Widget* clone() const override {
        auto* self = const_cast<BareWidget*>(this);
        return new BareWidget(type(), frame(), self->text(), inset());
    }

    void create(vkc::pui::Window* window) override {
        if (!window)
            return;
        discardNativeControl();
        CWnd* view = window->nativeView();
        if (!view)
            return;
        auto* control = new FontKeepingWnd();
        adoptNativeControl(control);
        const std::wstring caption = vkc::plat::utf8ToWString(Widget::text());
        if (!control->CreateEx(0, nullptr, caption.c_str(), kStyle, creationRect(window), view, controlID())) {
            discardNativeControl();
            return;
        }
        ++creations;
        applyFont();
        Widget::create(window);
        setCreated(true);
    }

    HWND control() const { return nativeWindow(); }
    // The live control; null without one.
    FontKeepingWnd* keeper() const { return nativeWindow() ? dynamic_cast<FontKeepingWnd*>(nativeControl()) : nullptr; }
    HFONT font() const { return keeper() ? keeper()->font : nullptr; }

    int creations = 0;
};

} // namespace puitest
