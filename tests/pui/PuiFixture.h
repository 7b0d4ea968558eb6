// The interface layer's widgets on the simulated host with a stand-in for the Windows controls: the makers hand out
// plain MFC objects (bare buttons, a view that goes with its window, a dialog running its own modal loop) and record
// what was asked of them, so widget code is tested without the controls' painting and routing. A visible host
// window carries a view with a vkc::pui::Window of a chosen kind.
#pragma once

#include "PluginFixture.h"
#include "afxwin.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiComboBox.h"
#include "vkcpuiLabel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim.h"
#include "win32sim_input.h"
#include "windows.h"

#include <memory>
#include <string>
#include <vector>

extern "C" const HostResourceTable* VkcResourceTable();

namespace puitest {

// A view as the controls make it: the object goes with its window.
class FakeView : public CWnd {
protected:
    void PostNcDestroy() override { delete this; }
};

// The dialog window of a modal dialog: shown for the length of its own modal loop.
class FakeDialog : public CDialog {
public:
    FakeDialog(vkc::pui::ModalDialog* owner, CWnd* parent)
        : CDialog(20, parent), owner(owner), parent(parent ? parent->GetSafeHwnd() : nullptr) {}
    INT_PTR DoModal() override {
        ++runs;
        m_nFlags |= WF_CONTINUEMODAL;
        ::ShowWindow(m_hWnd, SW_SHOW);
        const int result = RunModalLoop(0);
        ::ShowWindow(m_hWnd, SW_HIDE);
        return result;
    }
    vkc::pui::ModalDialog* owner;
    HWND parent;
    int runs = 0;
};

// The control the edit and combo-box makers hand out: a plain child window that logs what its owner sends it (redraw
// switches, rows added, texts set and whether the framework's flag said so), keeps its font and answers the current
// row as a combo box does.
class RecordingControl : public CWnd {
public:
    struct Logged {
        UINT message;
        WPARAM wParam;
        std::wstring text; // the row or window text, when the message carries one
        bool settingByProgram;
    };

    std::vector<Logged> log;
    HFONT font = nullptr;
    LRESULT currentRow = -1;

    std::vector<std::wstring> rows() const {
        std::vector<std::wstring> added;
        for (const Logged& entry : log) {
            if (entry.message == kResetContent)
                added.clear();
            else if (entry.message == kAddString)
                added.push_back(entry.text);
            else if (entry.message == kInsertString && entry.wParam <= added.size())
                added.insert(added.begin() + static_cast<std::ptrdiff_t>(entry.wParam), entry.text);
            else if (entry.message == kDeleteString && entry.wParam < added.size())
                added.erase(added.begin() + static_cast<std::ptrdiff_t>(entry.wParam));
        }
        return added;
    }

    static constexpr UINT kAddString = 0x0143;
    static constexpr UINT kDeleteString = 0x0144;
    static constexpr UINT kInsertString = 0x014A;
    static constexpr UINT kGetCurSel = 0x0147;
    static constexpr UINT kResetContent = 0x014B;
    static constexpr UINT kSetCurSel = 0x014E;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const auto* globals = vkc::pui::__uiGlobals();
        const bool byProgram = globals && globals->flags[4];
        switch (message) {
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font);
        case WM_SETREDRAW:
        case kResetContent:
            log.push_back({message, wParam, {}, byProgram});
            return message == kResetContent ? 0 : CWnd::WindowProc(message, wParam, lParam);
        case kAddString:
        case kInsertString:
        case kDeleteString:
        case WM_SETTEXT:
            log.push_back({message, wParam,
                           lParam && message != kDeleteString ? reinterpret_cast<const wchar_t*>(lParam) : L"",
                           byProgram});
            if (message == kAddString)
                return static_cast<LRESULT>(rows().size()) - 1;
            if (message == kInsertString)
                return static_cast<LRESULT>(wParam);
            if (message == kDeleteString)
                return static_cast<LRESULT>(rows().size());
            break;
        case kSetCurSel:
            currentRow = static_cast<LRESULT>(static_cast<int>(wParam));
            return currentRow;
        case kGetCurSel:
            return currentRow;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class FakeControls : public vkc::pui::__NativeControls {
public:
    // One control a maker was asked for; `kind` names the maker ("text label", "combo box", ...).
    struct Made {
        std::string kind;
        vkc::pui::Widget* owner;
        CWnd* control;
        DWORD style; // the edit and combo makers' style; 0 for the button kinds, which their owner creates
        RECT rect;
        UINT id;
    };

    struct MadeButton {
        vkc::pui::Button* owner;
        bool image;
        CButton* control;
    };

    ~FakeControls() override { dropTooltip(); }

    CButton* newTextButton(vkc::pui::Button* owner) override { return button(owner, false); }
    CButton* newImageButton(vkc::pui::Button* owner) override { return button(owner, true); }
    CButton* newTextLabel(vkc::pui::Label* owner) override { return ownerDrawn("text label", toWidget(owner)); }
    CButton* newImageLabel(vkc::pui::Label* owner) override { return ownerDrawn("image label", toWidget(owner)); }
    CButton* newCheckbox(vkc::pui::Checkbox* owner) override { return ownerDrawn("check box", toWidget(owner)); }
    CButton* newTextRadioButton(vkc::pui::RadioButton* owner) override {
        return ownerDrawn("text radio button", toWidget(owner));
    }
    CButton* newImageRadioButton(vkc::pui::RadioButton* owner) override {
        return ownerDrawn("image radio button", toWidget(owner));
    }
    CWnd* createTextField(vkc::pui::TextField* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
        return created("text field", toWidget(owner), style, rect, parent, id);
    }
    CWnd* createTextView(vkc::pui::TextView* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
        return created("text view", toWidget(owner), style, rect, parent, id);
    }
    CWnd* createPopupMenu(vkc::pui::PopupMenu* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
        return created("pop-up menu", toWidget(owner), style, rect, parent, id);
    }
    CWnd* createComboBox(vkc::pui::ComboBox* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
        return created("combo box", toWidget(owner), style, rect, parent, id);
    }
    CWnd* newView() override {
        ++views;
        return new FakeView();
    }
    void setViewWindow(CWnd* view, vkc::pui::Window* window) override { viewWindows.push_back({view, window}); }
    CDialog* newModalDialog(vkc::pui::ModalDialog* owner, CWnd* parent) override {
        auto* dialog = new FakeDialog(owner, parent);
        dialogs.push_back(dialog);
        return dialog;
    }
    CDialog* sharedTooltip() override { return tooltip_.get(); }
    CDialog* makeSharedTooltip(CWnd* parent) override {
        ++tooltipsMade;
        tooltipParent = parent ? parent->GetSafeHwnd() : nullptr;
        tooltip_ = std::make_unique<CDialog>(20, parent);
        return tooltip_.get();
    }
    void setTooltipWidget(vkc::pui::Widget* widget) override { tooltipWidget_ = widget; }
    vkc::pui::Widget* tooltipWidget() override { return tooltipWidget_; }

    HWND tooltipWindow() const { return tooltip_ ? tooltip_->GetSafeHwnd() : nullptr; }
    void dropTooltip() {
        if (tooltip_ && IsWindow(tooltip_->GetSafeHwnd()))
            tooltip_->DestroyWindow();
        tooltip_.reset();
        tooltipWidget_ = nullptr;
    }

    std::vector<MadeButton> buttons;
    std::vector<Made> made;
    // Set: the new makers answer null, as a table that does not make those kinds.
    bool refuse = false;
    std::vector<std::pair<CWnd*, vkc::pui::Window*>> viewWindows;
    std::vector<FakeDialog*> dialogs;
    int views = 0;
    int tooltipsMade = 0;
    HWND tooltipParent = nullptr;

private:
    // The owners are passed as their own kinds; the widget part is reached without naming them here.
    template <class Owner> static vkc::pui::Widget* toWidget(Owner* owner) { return owner; }
    CButton* ownerDrawn(const char* kind, vkc::pui::Widget* owner) {
        if (refuse)
            return nullptr;
        auto* control = new CButton();
        made.push_back({kind, owner, control, 0, RECT{}, 0});
        return control;
    }
    CWnd* created(const char* kind, vkc::pui::Widget* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        if (refuse)
            return nullptr;
        auto* control = new RecordingControl();
        if (!control->CreateEx(0, nullptr, nullptr, style, rect, parent, id)) {
            delete control;
            return nullptr;
        }
        made.push_back({kind, owner, control, style, rect, id});
        return control;
    }
    CButton* button(vkc::pui::Button* owner, bool image) {
        auto* control = new CButton();
        buttons.push_back({owner, image, control});
        return control;
    }

    std::unique_ptr<CDialog> tooltip_;
    vkc::pui::Widget* tooltipWidget_ = nullptr;
};

class PuiFixture : public vkctest::PluginFixture {
protected:
    PuiFixture() {
        withFacade = true;
        resources = VkcResourceTable();
    }

    void SetUp() override {
        PluginFixture::SetUp();
        vkc::pui::__setNativeControls(&controls);
    }

    void TearDown() override {
        window.reset();
        if (host_ && IsWindow(hostWindow))
            host_->DestroyWindow();
        host_.reset();
        vkc::pui::__setNativeControls(nullptr);
        controls.dropTooltip();
        win32sim::clearModalSteps();
        win32sim::resetInput();
        PluginFixture::TearDown();
    }

    // A visible top-level window of 400 x 300 client pixels with a view filling it and a Window of `type`.
    vkc::pui::Window* makeWindow(int type) {
        // The old window goes while its view still exists; the view dies with the old host window.
        window.reset();
        host_ = std::make_unique<CWnd>();
        host_->CreateEx(0, nullptr, L"Host", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 420, 340, nullptr,
                        nullptr);
        hostWindow = host_->GetSafeHwnd();
        CWnd* view = new FakeView();
        RECT client{};
        GetClientRect(hostWindow, &client);
        view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, CWnd::FromHandle(hostWindow), 0);
        window = std::make_unique<vkc::pui::Window>(view);
        window->setType(type);
        return window.get();
    }
    HWND viewWindow() const { return window ? window->nativeView()->GetSafeHwnd() : nullptr; }

    FakeControls controls;
    std::unique_ptr<CWnd> host_;
    HWND hostWindow = nullptr;
    std::unique_ptr<vkc::pui::Window> window;
};

} // namespace puitest
