// The host's alert titles: a new host answers as alerts the windows titled with its own name only, whatever titles an
// earlier host's tests had answered so.
#include <string>

#include "Host.h"
#include "afxwin.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <gtest/gtest.h>

namespace {

// A window that ends its loop when its OK button is clicked, as an alert does.
class Asking : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            EndModalLoop(IDOK);
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST(HostAlertTitles, ANewHostAnswersAlertsOfItsOwnTitleOnly) {
    struct Case {
        const wchar_t* title;
        const char* name;
        bool answered;
    } const cases[] = {
        {L"Adobe Illustrator", "the host's own", true},
        {L"Offset", "an earlier host's test's", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::answerAlertsTitled("Offset");
        hostsim::Host host;
        Asking window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, c.title, WS_POPUP, 100, 100, 200, 100, nullptr, nullptr));
        ASSERT_NE(CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 50, 80, 24,
                                  window.m_hWnd, reinterpret_cast<HMENU>(intptr_t(IDOK)), nullptr, nullptr),
                  nullptr);
        const int result = window.RunModalLoop(MLF_SHOWONIDLE);
        EXPECT_EQ(result == IDOK, c.answered) << result;
        EXPECT_EQ(host.alerts().size(), c.answered ? 1u : 0u);
        EXPECT_EQ(win32sim::modalFaults().empty(), c.answered);
        win32sim::clearModalFaults();
        window.DestroyWindow();
    }
}

} // namespace
