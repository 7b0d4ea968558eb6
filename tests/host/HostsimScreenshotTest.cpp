// hostsim --screenshot: one picture per showing of a top-level window, named by its order and title, painted; a
// folder that cannot hold them stops the run before the plug-in loads.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "windows.h"

using vkctest::exists;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

namespace {

const std::string kPlugin = std::string("--plugin '") + HOST_TEST_PLUGIN + "'";
const std::string kClient = std::string("--plugin '") + HOST_TEST_LIFECYCLE_CLIENT + "'";

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Picture {
    int width = 0, height = 0;
    uint32_t centre = 0; // ARGB
};

Picture readPng(const std::string& path) {
    Picture p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        const unsigned char* row = cairo_image_surface_get_data(s) + (p.height / 2) * cairo_image_surface_get_stride(s);
        p.centre = reinterpret_cast<const uint32_t*>(row)[p.width / 2];
    }
    cairo_surface_destroy(s);
    return p;
}

TEST(HostsimScreenshots, EachShowingOfATopLevelWindowIsWrittenPaintedUnderItsTitle) {
    struct Case {
        const char* title;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"Hello World!", {"01-Hello_World_.png", "02-Hello_World_.png"}},
        {"", {"01-untitled.png", "02-untitled.png"}},
        {"a-b_c.d", {"01-a-b_c_d.png", "02-a-b_c_d.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const vkctest::TempFolder dirFolder;
        const std::string dir = dirFolder.dir().string() + "/shots/new";
        Outcome run = runHostsim(kPlugin + " --screenshot " + quoted(dir),
                                 std::string("HOST_TEST_PLUGIN_SHOW_WINDOW=") + quoted(c.title));
        EXPECT_EQ(run.status, 0) << run.output;
        // The host's main window and the message-only window are left out; showing a shown window shows nothing.
        ASSERT_EQ(filesIn(dir), c.files) << run.output;
        EXPECT_NE(run.output.find("hostsim: screenshot \"" + dir + "/" + c.files[0] + "\""), std::string::npos)
            << run.output;
        for (const std::string& file : c.files) {
            const Picture p = readPng(dir + "/" + file);
            EXPECT_EQ(p.width, 40);
            EXPECT_EQ(p.height, 30);
            EXPECT_EQ(p.centre, 0xFFFF0000u) << "painted before it was pictured";
        }
    }
}

// An alert of the framework is a window like any other: pictured when it shows, under the host's name, with the
// alert picture in its icon square.
TEST(HostsimScreenshots, EachAlertShownIsWrittenWithItsIcon) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    Outcome run = runHostsim(kClient + " --menu Client --screenshot " + quoted(dir), "LIFECYCLE_CLIENT=menu-alerts");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(filesIn(dir), std::vector<std::string>{"01-Adobe_Illustrator.png"}) << run.output;
    EXPECT_NE(run.output.find("alert: Client chose\\nits item [OK] -> OK\n"), std::string::npos) << run.output;

    cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/01-Adobe_Illustrator.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(s);
    const int height = cairo_image_surface_get_height(s);
    // The client area is 496 wide and two message lines plus the margins and the button strip high; the frame
    // around it is even left and right and holds the caption above.
    ASSERT_GT(width, 496);
    const int side = (width - 496) / 2;
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The badge's centre, (31, 31) of the client area, whatever the caption's height: the first row down the
    // column at client x 31 that is the badge's orange.
    bool badge = false;
    for (int y = 0; y < height && !badge; ++y) {
        const uint32_t argb = reinterpret_cast<const uint32_t*>(data + y * stride)[side + 31];
        const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        badge = r > 200 && g > 100 && g < 180 && b < 80;
    }
    EXPECT_TRUE(badge) << "the alert picture shows in the icon square";
    cairo_surface_destroy(s);
}

// The dialog comes from template 20 of the plug-in's own resources, found through its application object's module.
TEST(HostsimScreenshots, AShownDialogIsWrittenUnderItsTemplatesTitle) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    Outcome run = runHostsim(kPlugin + " --screenshot " + quoted(dir), "HOST_TEST_PLUGIN_SHOW_DIALOG=1");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(filesIn(dir), std::vector<std::string>{"01-Dialog.png"}) << run.output;
    const Picture p = readPng(dir + "/01-Dialog.png");
    RECT units{0, 0, 100, 100};
    MapDialogRect(nullptr, &units);
    EXPECT_GE(p.width, units.right) << "at least the template's client area";
    EXPECT_GE(p.height, units.bottom);
}

// Panels start hidden; the one the plug-in shows is pictured with its content, under the panel's title.
TEST(HostsimScreenshots, AShownPanelIsWrittenWithItsContentUnderItsTitle) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    Outcome run = runHostsim(kPlugin + " --screenshot " + quoted(dir), "HOST_TEST_PLUGIN_SHOW_PANEL=Orthix");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(filesIn(dir), std::vector<std::string>{"01-Orthix.png"}) << run.output;
    const Picture p = readPng(dir + "/01-Orthix.png");
    EXPECT_EQ(p.width, 240);
    EXPECT_EQ(p.height, 56);
    EXPECT_EQ(p.centre, 0xFFFF0000u) << "the plug-in's window on the panel's content";
}

TEST(HostsimScreenshots, AFolderThatCannotHoldPicturesStopsTheRunBeforeLoading) {
    const vkctest::TempFolder baseFolder;
    const std::string base = baseFolder.dir().string();
    const std::string file = base + "/file";
    std::ofstream(file) << "x";
    struct Case {
        std::string dir;
        std::string reason;
    };
    std::vector<Case> cases = {
        {file, "not a folder"},
        {file + "/below", "not a folder"},
    };
    // Permissions hold nobody back who runs as root.
    if (geteuid() != 0) {
        const std::string locked = base + "/locked";
        mkdir(locked.c_str(), 0555);
        cases.push_back({locked, "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        Outcome run = runHostsim(kPlugin + " --screenshot " + quoted(c.dir), "HOST_TEST_PLUGIN_SHOW_WINDOW=x");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("hostsim: --screenshot: " + c.dir + ": " + c.reason + "\n"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("hostsim: loaded"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(exists(file + "/below"));
    Outcome empty = runHostsim(kPlugin + " --screenshot ''");
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.output.find("usage: hostsim"), std::string::npos) << empty.output;
}

} // namespace
