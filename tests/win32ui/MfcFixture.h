// MFC windows for the stand-in's tests: the program's resources (dialog template 20) are handed to FindResourceW,
// a top-level window of the default class hosts children, and the logging windows of InputFixture stand for
// windows the MFC layer did not make.
#pragma once

#include "InputFixture.h"
#include "afxwin.h"
#include "win32sim_input.h"
#include "win32sim_resource.h"

#include <string>

extern "C" const HostResourceTable* VkcResourceTable();

class MfcFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        win32sim::setModuleResources(nullptr, VkcResourceTable());
    }

    void TearDown() override {
        host.reset();
        InputFixture::TearDown();
        win32sim::setModuleResources(nullptr, nullptr);
    }

    // A visible pop-up of the default class, 400 x 300 at (100, 100), made once per test.
    CWnd& hostWindow() {
        if (!host) {
            host = std::make_unique<CWnd>();
            EXPECT_TRUE(
                host->CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
            win32sim::pumpMessages();
        }
        return *host;
    }

    static std::string text(HWND hwnd) {
        wchar_t buffer[256] = {};
        GetWindowTextW(hwnd, buffer, 256);
        return std::string(buffer, buffer + wcslen(buffer));
    }

    std::unique_ptr<CWnd> host;
};
