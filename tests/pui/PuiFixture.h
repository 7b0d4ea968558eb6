// The interface layer's widgets on the simulated host with a stand-in for the Windows controls: the makers hand out
// plain MFC objects (bare buttons, a view that goes with its window, a dialog running its own modal loop) and record
// what was asked of them, so widget code is tested without the controls' painting and routing. A visible host
// window carries a view with a vkc::pui::Window of a chosen kind.
#pragma once

#include "PluginFixture.h"
#include "afxwin.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "win32sim.h"
#include "win32sim_input.h"
#include "windows.h"

#include <memory>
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

class FakeControls : public vkc::pui::__NativeControls {
public:
    struct MadeButton {
        vkc::pui::Button* owner;
        bool image;
        CButton* control;
    };

    ~FakeControls() override { dropTooltip(); }

    CButton* newTextButton(vkc::pui::Button* owner) override { return button(owner, false); }
    CButton* newImageButton(vkc::pui::Button* owner) override { return button(owner, true); }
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
    std::vector<std::pair<CWnd*, vkc::pui::Window*>> viewWindows;
    std::vector<FakeDialog*> dialogs;
    int views = 0;
    int tooltipsMade = 0;
    HWND tooltipParent = nullptr;

private:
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
