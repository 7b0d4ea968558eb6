#include "AppSession.h"

#include "vkccorePlugin.h"
#include "win32sim_resource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace apptest {

AppSession::AppSession() {
    dataHome.set(base.dir().string());
    plugin = host.addInProcessPlugin("Orthix", &PluginMain, VkcResourceTable());
    // The plug-in lives in the test program: its resources are the program's, where the dialogs find their template.
    win32sim::setModuleResources(nullptr, VkcResourceTable());
}

AppSession::~AppSession() {
    win32sim::setModuleResources(nullptr, nullptr);
}

void AppSession::start() {
    ASSERT_EQ(vkc::core::Plugin::instance(), nullptr) << "a life is running already";
    if (!firstStart && !std::filesystem::exists(prefsFile()))
        writePrefsFile(R"({"Prefs":{}})");
    EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    ASSERT_NE(vkc::core::Plugin::instance(), nullptr);
    hostsim::broadcast(host, "AI Application Started Notifier");
}

void AppSession::quit() {
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
    EXPECT_EQ(vkc::core::Plugin::instance(), nullptr);
}

bool AppSession::running() const {
    return vkc::core::Plugin::instance() != nullptr;
}

void AppSession::TearDown() {
    if (running())
        quit();
    for (const std::string& message : takeAlerts())
        ADD_FAILURE() << "alert the test did not look at: " << message;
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

} // namespace apptest
