// The mode panel's picture: a host panel of the application's size holding a pop-up menu and a button, drawn through
// the host's frame and content windows. The background is the theme's panel colour; the controls' texts leave ink
// inside their rectangles, and the same layout without texts leaves none there.
#include "HostPanels.h"
#include "TempFolder.h"
#include "UiFixture.h"
#include "panelLayout.h"

#include "vkccoreButton.h"
#include "vkccoreImageIDs.h"
#include "vkccoreListEntry.h"
#include "vkccorePopupMenu.h"
#include "vkcpuiPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vkctest {
namespace {

class PanelPictureTest : public UiFixture {
protected:
    PanelPictureTest() { windowType = 0; }

    static constexpr panel::layout::Place kMenu = panel::layout::modeMenu();
    static constexpr panel::layout::Place kButton = panel::layout::go();
    static constexpr int kWidth = int(panel::layout::kWidth);
    static constexpr int kHeight = int(panel::layout::kHeight);
    // The controls' rectangles on the panel (left, top, right, bottom), each with its control's own height.
    static constexpr RECT kMenuFrame{int(kMenu.left), int(kMenu.top), int(kMenu.right()), int(kMenu.top) + 22};
    static constexpr RECT kButtonFrame{int(kButton.left), int(kButton.top), int(kButton.right()),
                                       int(kButton.top) + 21};

    // The panel as the application builds it, shown and pictured.
    win32sim::Image picture(const std::string& initialID, const std::string& buttonTitle) {
        const vkc::core::ImageIDs icons(16700, 0, 16701, 16704, 0, 16705);
        auto panel = std::make_unique<vkc::pui::Panel>("Orthix", vkc::aip::Size(kWidth, kHeight), false, false, &icons);
        const std::vector<vkc::core::ListEntry> entries = {
            {"OX1_ID", "Vertical and horizontal", nullptr, true},
            {"OX2_ID", "Preferences constrain angle", nullptr, true},
            {"OX3_ID", "Object's dominant axis", nullptr, true},
            {"OX4_ID", "Just collapse control handles", nullptr, true},
        };
        vkc::core::PopupMenu menu(vkc::core::Point(kMenu.left, kMenu.top), kMenu.width, entries, initialID);
        vkc::core::Button go(vkc::core::Point(kButton.left, kButton.top), buttonTitle, kButton.width);
        go.setStyle(vkc::core::kPlainButtonStyle);
        panel->addWidget(vkc::core::widgetImpl(menu));
        panel->addWidget(vkc::core::widgetImpl(go));
        panel->show();

        const std::optional<hostsim::HostPanelRecord> record = hostsim::panelRecord(host, panel->hostPanel());
        EXPECT_TRUE(record && record->shown);
        win32sim::Image image = record ? win32sim::render(record->frame) : win32sim::Image();

        panel->removeWidget(vkc::core::widgetImpl(go));
        panel->removeWidget(vkc::core::widgetImpl(menu));
        return image;
    }

    // The colour most pixels of the rectangle have: the control's face.
    static COLORREF dominant(const win32sim::Image& image, const RECT& rect) {
        std::map<COLORREF, size_t> counts;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                ++counts[image.pixel(x, y)];
        COLORREF best = CLR_INVALID;
        size_t most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most)
                best = colour, most = count;
        return best;
    }

    // Pixels well apart from the face inside the control's text area: its frame without border and, for the menu,
    // without the drop-down arrow.
    static size_t textInk(const win32sim::Image& image, RECT frame, int arrow) {
        const RECT text{frame.left + 4, frame.top + 4, frame.right - 4 - arrow, frame.bottom - 4};
        return image.inkCount(text, differsFrom(dominant(image, text), 60));
    }
};

TEST_F(PanelPictureTest, ThePanelShowsItsBackgroundAndTheTextsOfItsControls) {
    struct Case {
        const char* what;
        std::string initialID;
        std::string buttonTitle;
        bool ink;
    };
    const Case cases[] = {
        {"with texts", "OX1_ID", "Go", true},
        {"without texts", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const win32sim::Image image = picture(c.initialID, c.buttonTitle);
        ASSERT_EQ(image.width(), kWidth);
        ASSERT_EQ(image.height(), kHeight);

        TempFolder folder;
        const std::string path = folder.path("panel.png");
        ASSERT_TRUE(win32sim::writePng(image, path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);

        const COLORREF background = themeColorRef(10, 10);
        for (const POINT at : {POINT{2, 2}, POINT{kWidth / 2, 8}, POINT{kWidth - 3, kHeight - 3},
                               POINT{int(kMenu.right() + panel::layout::kGap / 2), 30}}) {
            SCOPED_TRACE(testing::Message() << "at (" << at.x << ", " << at.y << ")");
            EXPECT_EQ(image.pixel(at.x, at.y), background);
        }
        const size_t menuInk = textInk(image, kMenuFrame, 20);
        const size_t buttonInk = textInk(image, kButtonFrame, 0);
        if (c.ink) {
            EXPECT_GT(menuInk, 20u) << "\"Vertical and horizontal\"";
            EXPECT_GT(buttonInk, 5u) << "\"Go\"";
        } else {
            EXPECT_EQ(menuInk, 0u);
            EXPECT_EQ(buttonInk, 0u);
        }
    }
}

} // namespace
} // namespace vkctest
