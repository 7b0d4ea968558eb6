// The public list view over its native list control: the background it takes from the host's interface colours,
// selections made by the program and by the user, its text, copies and entries.
#include "UiFixture.h"

#include "vkcpuiListView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__RowBackground.h"

#include "commctrl.h"

#include <memory>

namespace vkctest {
namespace {

class ListBackgroundTest : public UiFixture {};

// The colours: a host panel grey of 0.25 and a dialog grey of 0.3 give these plain-row greys.
TEST_F(ListBackgroundTest, ThePlainRowColourFollowsTheWindowKindAndTheme) {
    struct Case {
        const char* name;
        bool dark;
        int windowType;
        COLORREF expected;
    };
    const Case cases[] = {
        {"light panel", false, 1, RGB(255, 255, 255)},
        {"light modal dialog", false, 2, RGB(255, 255, 255)},
        {"dark panel", true, 1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark control bar", true, 3, RGB(0xA9, 0xA9, 0xA9)},
        {"dark borderless panel", true, -1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark modal dialog", true, 2, RGB(0x9F, 0x9F, 0x9F)},
        {"dark floating dialog", true, 4, RGB(0x9F, 0x9F, 0x9F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(c.windowType);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        host.setThemeColor(true, 0, HostThemeColor{1.0f, 0.25f, 0.25f, 0.25f});
        host.setThemeColor(false, 0, HostThemeColor{1.0f, 0.3f, 0.3f, 0.3f});
        auto* list = add(std::make_unique<vkc::pui::ListView>(vkc::aip::Rect(10, 10, 120, 80),
                                                              vkc::pui::EntryVector(), std::string()));
        ASSERT_NE(hwndOf(list), nullptr);
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(hwndOf(list), LVM_GETBKCOLOR, 0, 0)), c.expected);
        EXPECT_EQ(vkc::pui::__plainRowColor(list).toCOLORREF(), c.expected);
    }
}

} // namespace
} // namespace vkctest
