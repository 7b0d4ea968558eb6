// Buttons for the control tests: a button that writes what its control reports into a trail, and callbacks that
// count or run a piece of test code.
#pragma once

#include "UiFixture.h"

#include "vkcaipPoint.h"
#include "vkccoreCallback.h"
#include "vkcplatScheduler.h"
#include "vkcpuiButton.h"
#include "vkcpuiWinMfcTextButton.h"
#include "vkcpui__WinMfcNativeControls.h"

#include <functional>
#include <string>
#include <vector>

namespace vkctest {

// Runs a piece of test code; its clones share it.
class RunCallback : public vkc::core::Callback {
public:
    explicit RunCallback(std::function<void()> run) : run_(std::move(run)) {}
    void execute() override { run_(); }
    Callback* clone() const override { return new RunCallback(*this); }

private:
    std::function<void()> run_;
};

// A 100 x 21 text button at (20, 30) whose presses, releases, moves, clicks and double clicks land in `trail`
// ("down 5", "up 0", "move 12,7 1", "click", "double"), the click and double click through real callbacks.
class TrailButton : public vkc::pui::Button {
public:
    explicit TrailButton(std::vector<std::string>& trail, const std::string& title = "Go")
        : Button(vkc::aip::Point(20, 30), 98, title, new RunCallback([&trail] { trail.push_back("click"); })),
          trail_(trail) {
        setDoubleClickCallback(new RunCallback([&trail] { trail.push_back("double"); }));
    }

    void mouseDown(const vkc::aip::Point& point, int32_t modifiers) override {
        trail_.push_back("down " + std::to_string(modifiers));
        Button::mouseDown(point, modifiers);
    }
    void mouseUp(int32_t modifiers) override {
        trail_.push_back("up " + std::to_string(modifiers));
        Button::mouseUp(modifiers);
    }
    void mouseMove(const vkc::aip::Point& point, int32_t modifiers) override {
        trail_.push_back("move " + std::to_string(static_cast<int>(point.x)) + "," +
                         std::to_string(static_cast<int>(point.y)) + " " + std::to_string(modifiers));
        Button::mouseMove(point, modifiers);
    }

private:
    std::vector<std::string>& trail_;
};

// A text button control that counts the WM_MOUSELEAVE messages it gets and the times it paints.
class CountingTextButton : public vkc::pui::WinMfcTextButton {
public:
    CountingTextButton(vkc::pui::Button* owner, int& leaves, int& paints)
        : WinMfcTextButton(owner), leaves_(leaves), paints_(paints) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSELEAVE)
            ++leaves_;
        return WinMfcTextButton::WindowProc(message, wParam, lParam);
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ++paints_;
        WinMfcTextButton::DrawItem(item);
    }

private:
    int& leaves_;
    int& paints_;
};

// The controls' makers, but text buttons count their leave messages and paints.
class CountingControls : public vkc::pui::__WinMfcNativeControls {
public:
    CButton* newTextButton(vkc::pui::Button* owner) override { return new CountingTextButton(owner, leaves, paints); }
    int leaves = 0;
    int paints = 0;
};

// The fixture with the pointer parked away from every control, so none starts out hovered.
class ControlFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The scheduler's window, which the plug-in's start-up makes: tooltips wait on its timers.
        vkc::plat::createHiddenWindow();
        parkPointer();
    }
    void TearDown() override {
        drainTooltips();
        UiFixture::TearDown();
    }
    // Lets every queued tooltip display run (or find itself cancelled) while its widget still exists.
    static void drainTooltips() { win32sim::advanceClock(120); }
    static void parkPointer() {
        win32sim::mouseMove(POINT{2, 2});
        win32sim::pumpMessages();
    }
};

// The fixture with counting makers installed in place of the fixture's own.
class CountingFixture : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        vkc::pui::__setNativeControls(&counting);
    }
    void TearDown() override {
        drainTooltips();
        // The widgets go first, while the tooltip window they may be shown on still exists.
        makeWindow(windowType);
        vkc::pui::__setNativeControls(nativeControls());
        ControlFixture::TearDown();
    }
    HWND tooltipWindow() {
        CDialog* tooltip = counting.sharedTooltip();
        return tooltip ? tooltip->GetSafeHwnd() : nullptr;
    }

    CountingControls counting;
};

} // namespace vkctest
