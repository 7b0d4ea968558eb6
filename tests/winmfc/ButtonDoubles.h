// Buttons for the control tests: a button that writes what its control reports into a trail, and callbacks that
// count or run a piece of test code.
#pragma once

#include "UiFixture.h"

#include "vkcaipPoint.h"
#include "vkccoreCallback.h"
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

// A text button control that counts the WM_MOUSELEAVE messages it gets.
class LeaveCountingTextButton : public vkc::pui::WinMfcTextButton {
public:
    LeaveCountingTextButton(vkc::pui::Button* owner, int& leaves) : WinMfcTextButton(owner), leaves_(leaves) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSELEAVE)
            ++leaves_;
        return WinMfcTextButton::WindowProc(message, wParam, lParam);
    }

private:
    int& leaves_;
};

// The controls' makers, but text buttons count their leave messages into `leaves`.
class LeaveCountingControls : public vkc::pui::__WinMfcNativeControls {
public:
    CButton* newTextButton(vkc::pui::Button* owner) override { return new LeaveCountingTextButton(owner, leaves); }
    int leaves = 0;
};

// The fixture with the pointer parked away from every window, so no control starts out hovered.
class ControlFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        parkPointer();
    }
    static void parkPointer() {
        win32sim::mouseMove(POINT{2, 2});
        win32sim::pumpMessages();
    }
};

} // namespace vkctest
