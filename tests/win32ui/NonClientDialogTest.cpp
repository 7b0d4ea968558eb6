// A dialog made from template 20 and run modally shows its frame and caption while its loop runs: the title in the
// active caption colours, then the inactive ones once it loses the activation.
#include "MfcFixture.h"

#include <vector>

namespace {

class NonClientDialogTest : public MfcFixture {};

TEST_F(NonClientDialogTest, ARunningModalDialogShowsItsTitleInACaptionColouredByItsActivation) {
    // Filled in while the dialog is up, because its window is gone once DoModal returns. The
    // colours start as CLR_INVALID, which matches no system colour.
    struct Seen {
        bool active = false;
        COLORREF bar = CLR_INVALID;
        COLORREF frame = CLR_INVALID;
        size_t titleInk = 0;
        size_t inkAboveClient = 0;
    };
    std::vector<Seen> seen;
    CDialog dialog(20, &hostWindow());
    // One offer takes both pictures, active first, and then closes the dialog; hence exactly two
    // entries afterwards.
    win32sim::onModal([&](HWND h) {
        for (bool active : {true, false}) {
            if (!active)
                SetActiveWindow(nullptr);
            RECT window{};
            GetWindowRect(h, &window);
            const int width = window.right - window.left;
            const int f = GetSystemMetrics(SM_CXDLGFRAME);
            // In window coordinates: with a frame of 3, a caption of 18 and a width of 200 this is
            // 3,3 to 197,21.
            const RECT bar{f, f, width - f, f + GetSystemMetrics(SM_CYCAPTION)};
            const COLORREF text = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
            const win32sim::Image image = win32sim::render(h);
            auto isText = [&](COLORREF c) { return c == text; };
            // The bar is sampled near its top right corner, away from a title starting at the
            // left, and the frame at the left edge below the caption.
            seen.push_back({GetActiveWindow() == h, image.pixel(bar.right - 2, bar.top + 1), image.pixel(1, 40),
                            image.inkCount(bar, isText), image.inkCount({0, 0, width, bar.bottom}, isText)});
        }
        return win32sim::closeWindow(h);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(seen.size(), 2u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "active" : "inactive");
        const bool active = i == 0;
        EXPECT_EQ(seen[i].active, active);
        EXPECT_EQ(seen[i].bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        EXPECT_EQ(seen[i].frame, GetSysColor(COLOR_BTNFACE));
        EXPECT_GT(seen[i].titleInk, 20u) << "no title";
        // The wider count also takes in the frame above and beside the caption, so equal counts
        // mean no title pixel fell there.
        EXPECT_EQ(seen[i].inkAboveClient, seen[i].titleInk) << "title ink outside the caption";
    }
}

} // namespace
