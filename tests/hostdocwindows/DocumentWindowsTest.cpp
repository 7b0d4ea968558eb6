/*
 * Opens documents in a simulated host and checks the window each one gets: its class, parent or
 * owner, visibility and whether it is Unicode. Without a plan a document's window is a visible
 * child of the host's MDI client window. A plan set just before opening a document changes that
 * for the next one only, so each planned open is followed by a plain one.
 */
#include "HostDocumentWindows.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring classOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// GWL_HWNDPARENT holds the parent of a child window and the owner of a top-level one, so this one
// read serves both kinds.
HWND parentValue(HWND hwnd) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, GWL_HWNDPARENT));
}

TEST(DocumentWindowsTest, EveryOpenDocumentHasAVisibleWindowUnderTheClientArea) {
    hostsim::Host host;
    HostDocumentRef a = host.openDocument();
    HostDocumentRef b = host.openDocument();
    HWND mdi = hostsim::mdiClientWindow(host);
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(classOf(mdi), L"MDIClient");
    EXPECT_EQ(GetParent(mdi), host.mainWindow());
    EXPECT_TRUE(IsWindowVisible(mdi));

    for (HostDocumentRef doc : {a, b}) {
        HWND window = hostsim::documentWindow(doc);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(classOf(window), L"OWL.Document");
        EXPECT_EQ(GetParent(window), mdi);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(IsWindowUnicode(window));
    }
    HWND aWindow = hostsim::documentWindow(a);
    EXPECT_NE(aWindow, hostsim::documentWindow(b));
    EXPECT_TRUE(host.closeDocument(a));
    // Closing has to destroy the window as well as forget it, while the other document keeps its
    // own.
    EXPECT_FALSE(IsWindow(aWindow));
    EXPECT_EQ(hostsim::documentWindow(a), nullptr);
    EXPECT_NE(hostsim::documentWindow(b), nullptr);
}

TEST(DocumentWindowsTest, TestsPlaceTheNextDocumentsWindow) {
    hostsim::Host host;
    HWND other = hostsim::addHostWindow(host, {nullptr, false, true});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(parentValue(other), nullptr);

    struct Case {
        hostsim::DocumentWindowPlan plan;
        HWND parent; // GWL_HWNDPARENT of the window made
        BOOL visible;
        BOOL unicode;
    };
    const Case cases[] = {
        {{host.mainWindow(), false}, host.mainWindow(), TRUE, TRUE}, // floating, owned by the main window
        {{other, true}, other, TRUE, TRUE},
        {{nullptr, true, false}, hostsim::mdiClientWindow(host), FALSE, TRUE},
        {{nullptr, true, true, true}, hostsim::mdiClientWindow(host), TRUE, FALSE},
    };
    // In the plans a false second value gives an owned window instead of a child, a false third a
    // hidden one, and a true fourth one that is not Unicode.
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        hostsim::planNextDocumentWindow(host, c.plan);
        HostDocumentRef doc = host.openDocument();
        HWND window = hostsim::documentWindow(doc);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(parentValue(window), c.parent);
        EXPECT_EQ(IsWindowVisible(window), c.visible);
        EXPECT_EQ(IsWindowUnicode(window), c.unicode);
        EXPECT_EQ(classOf(window), L"OWL.Document");
        // The plan is used once.
        HostDocumentRef next = host.openDocument();
        EXPECT_EQ(GetParent(hostsim::documentWindow(next)), hostsim::mdiClientWindow(host));
    }

    // The fifth value leaves the document without a window.
    hostsim::planNextDocumentWindow(host, {nullptr, true, true, false, true});
    EXPECT_EQ(hostsim::documentWindow(host.openDocument()), nullptr);
    DestroyWindow(other);
}

} // namespace
