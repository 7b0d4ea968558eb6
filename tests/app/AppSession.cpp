/*
 * Drives the plug-in through whole lives on one simulated host and gives tests a user's view of
 * its menus, preferences and panel. start() and quit() send messages to the entry point, and
 * Plugin::instance() tells whether a life is running, so the two have to alternate. Panel calls go
 * from the host's record to a window, then to a simulated click, then to a run of the message
 * queue. Menu, subscription and panel queries keep just what belongs to the plugin handle taken in
 * the constructor.
 */
#include "AppSession.h"

#include "DropDownList.h"
#include "vkccorePlugin.h"
#include "win32sim.h"
#include "win32sim_input.h"
#include "win32sim_resource.h"
#include "win32sim_window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace apptest {

AppSession::AppSession() {
    // Set before any start(), so that the preferences of every life in the test land in the
    // temporary folder.
    dataHome.set(base.dir().string());
    plugin = host.addInProcessPlugin("Orthix", &PluginMain, VkcResourceTable());
    // The plug-in lives in the test program: its resources are the program's, where the dialogs find their template.
    win32sim::setModuleResources(nullptr, VkcResourceTable());
}

AppSession::~AppSession() {
    win32sim::setModuleResources(nullptr, nullptr);
}

// A failed ASSERT leaves only start(); the calling test goes on with its next statement.
void AppSession::start() {
    ASSERT_EQ(vkc::core::Plugin::instance(), nullptr) << "a life is running already";
    // An existing file is left alone, so a second start() in one test finds what the life before
    // it saved.
    if (!firstStart && !std::filesystem::exists(prefsFile()))
        writePrefsFile(R"({"Prefs":{}})");
    EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    ASSERT_NE(vkc::core::Plugin::instance(), nullptr);
    hostsim::broadcast(host, "AI Application Started Notifier");
}

// The reverse of start(): the notifier goes out while the instance still exists, and the instance
// must be gone afterwards or the next start() refuses to run.
void AppSession::quit() {
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
    EXPECT_EQ(vkc::core::Plugin::instance(), nullptr);
}

bool AppSession::running() const {
    return vkc::core::Plugin::instance() != nullptr;
}

void AppSession::TearDown() {
    // Quitting comes first, because what the plug-in holds during a life is no leak until shutdown
    // has had its chance to release it.
    if (running())
        quit();
    for (const std::string& message : takeAlerts())
        ADD_FAILURE() << "alert the test did not look at: " << message;
    // The lambda runs only when the count is wrong, and names the suites still held.
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << [this] {
        std::string all;
        for (const auto& s : host.outstandingSuites(plugin))
            all += s + "; ";
        return all;
    }();
    for (const std::string& fault : host.faults())
        ADD_FAILURE() << "host fault: " << fault;
    for (const hostsim::HostCall& call : host.deadHandleCalls())
        ADD_FAILURE() << "dead-handle call: " << hostsim::describe(call);
    EXPECT_EQ(host.liveBlocks(), 0u) << "host blocks left";
    EXPECT_EQ(host.liveStrings(), 0u) << "host strings left";
    EXPECT_EQ(host.livePaths(), 0u) << "host paths left";
    EXPECT_EQ(host.contextDepth(), 0) << "application contexts left pushed";
}

std::string AppSession::prefsFolder() const {
    return base.path("Quazel/Orthix 16");
}

std::string AppSession::prefsFile() const {
    return prefsFolder() + "/Preferences";
}

// Parsing runs without exceptions: broken text gives a discarded value, and a file whose top level
// is no object contains no "Prefs", so both end as null.
nlohmann::ordered_json AppSession::prefsMembers() const {
    std::ifstream in(prefsFile(), std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (file.is_discarded() || !file.contains("Prefs"))
        return nullptr;
    return file["Prefs"];
}

void AppSession::writePrefsFile(const std::string& text) const {
    std::filesystem::create_directories(prefsFolder());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following start() reads it. Earlier content is replaced.
    std::ofstream(prefsFile(), std::ios::binary) << text;
}

std::vector<std::string> AppSession::takeAlerts() {
    std::vector<std::string> messages;
    for (const hostsim::HostAlert& alert : host.alerts()) {
        EXPECT_EQ(alert.labels.size(), 1u) << alert.message;
        messages.push_back(alert.message);
    }
    host.clearAlerts();
    return messages;
}

std::vector<hostsim::MenuItemInfo> AppSession::ownItems() const {
    std::vector<hostsim::MenuItemInfo> own;
    for (const hostsim::MenuItemInfo& info : hostsim::menuItems(host))
        if (info.owner == plugin)
            own.push_back(info);
    return own;
}

// The list is kept in items_ so that the returned pointer outlives the call. It is a snapshot:
// later changes in the host show only after asking again.
const hostsim::MenuItemInfo* AppSession::item(const std::string& name) const {
    items_ = ownItems();
    for (const hostsim::MenuItemInfo& info : items_)
        if (info.name == name)
            return &info;
    return nullptr;
}

std::vector<std::string> AppSession::ownSubscriptions() const {
    std::vector<std::string> names;
    for (const hostsim::NotifierInfo& info : hostsim::notifiers(host))
        if (info.owner == plugin)
            names.push_back(info.name + " on " + info.type);
    return names;
}

std::optional<hostsim::HostPanelRecord> AppSession::ownPanel() const {
    std::optional<hostsim::HostPanelRecord> found;
    for (HostPanelRef panel : hostsim::panels(host)) {
        std::optional<hostsim::HostPanelRecord> record = hostsim::panelRecord(host, panel);
        if (!record || record->plugin != plugin)
            continue;
        // With two live panels neither is picked, so panel calls fail instead of acting on an
        // arbitrary one.
        if (found)
            return std::nullopt;
        found = record;
    }
    return found;
}

namespace {

// The panel's captions and class names are ASCII.
std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

struct Search {
    std::wstring text;
    bool byClass = false;
    HWND found = nullptr;
};

// The panel's controls sit on a view inside the content window: every descendant is looked at.
BOOL CALLBACK matchChild(HWND child, LPARAM param) {
    Search& search = *reinterpret_cast<Search*>(param);
    wchar_t buffer[256] = {};
    const int length = search.byClass ? GetClassNameW(child, buffer, 256) : GetWindowTextW(child, buffer, 256);
    // Hidden controls never match. The buffer holds 255 characters and the terminator, so a longer
    // text is cut and cannot equal its full caption.
    if (IsWindowVisible(child) && std::wstring(buffer, static_cast<size_t>(std::max(length, 0))) == search.text) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

HWND visibleChild(HWND parent, const std::string& caption, bool byClass) {
    Search search{wide(caption), byClass, nullptr};
    EnumChildWindows(parent, &matchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

HostWindowRef AppSession::panelControl(const std::string& caption) const {
    const std::optional<hostsim::HostPanelRecord> record = ownPanel();
    if (!record)
        return nullptr;
    const HWND content = static_cast<HWND>(record->content);
    HWND found = visibleChild(content, caption, false);
    return found ? found : visibleChild(content, caption, true);
}

bool AppSession::clickPanelControl(const std::string& caption) {
    const HWND control = panelControl(caption);
    RECT client{};
    if (!control || !GetClientRect(control, &client))
        return false;
    // A client area starts at 0,0, so half its right and bottom is the centre: 120 by 24 gives
    // 60,12.
    const bool reached = win32sim::click(control, POINT{client.right / 2, client.bottom / 2});
    win32sim::pumpMessages();
    return reached;
}

bool AppSession::choosePanelEntry(const std::string& text) {
    const HWND combo = panelControl("COMBOBOX");
    if (!combo)
        return false;
    const std::wstring entry = wide(text);
    const LRESULT row =
        SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.c_str()));
    // The row is looked up before the click, so an unknown entry leaves the list closed.
    if (row == CB_ERR || !clickPanelControl("COMBOBOX"))
        return false;
    const HWND list = vkctest::shownDropDown();
    if (!list)
        return false;
    // The panel's lists show their few entries from the first.
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    // The middle of the row: row 2 at height 16 gives 2 * 16 + 8 = 40. A point below the list's
    // client area counts as not reached.
    const int y = static_cast<int>(row) * height + height / 2;
    const bool reached = y >= 0 && y < client.bottom && win32sim::click(list, POINT{client.right / 2, y});
    win32sim::pumpMessages();
    return reached;
}

win32sim::Image AppSession::panelPicture() const {
    const std::optional<hostsim::HostPanelRecord> record = ownPanel();
    return record ? win32sim::render(static_cast<HWND>(record->frame)) : win32sim::Image();
}

} // namespace apptest
