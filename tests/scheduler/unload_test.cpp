/*
 * Loads the scheduler plug-in into the simulated host, starts it, and checks that unloading
 * removes its window and its pending callback. Everything that needs the plug-in's code mapped is
 * read first; after the unload only plain values such as the window handle are used. The debug
 * output serves as the record of what the callback did, since it survives the module.
 */
#include "Host.h"

#include <win32sim.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>

namespace {

// Counts entries equal to the whole text; a partial match does not count.
int countEntries(const std::string& text) {
    const auto out = win32sim::debugOutput();
    return static_cast<int>(std::count(out.begin(), out.end(), text));
}

// The plug-in's window and timer would call into code that is no longer mapped; unloading must take them along.
TEST(SchedulerUnload, PendingCallbackAndWindowGoWithTheModule) {
    hostsim::Host host;
    std::string error;
    const HostPluginRef plugin = host.load(SCHEDULER_TEST_PLUGIN, &error);
    ASSERT_NE(plugin, nullptr) << error;
    win32sim::clearDebugOutput();
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);

    // RTLD_NOLOAD only finds a library that is already mapped, but still adds a reference. The
    // dlclose below gives it back; otherwise the unload could not unmap the plug-in.
    void* library = dlopen(SCHEDULER_TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto windowOf = reinterpret_cast<HWND (*)()>(dlsym(library, "SchedulerPluginHiddenWindow"));
    ASSERT_NE(windowOf, nullptr);
    const HWND window = windowOf();
    HMODULE pluginModule = nullptr;
    // The flag leaves the module's reference count alone, for the same reason.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(windowOf), &pluginModule);
    dlclose(library);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));
    // The class belongs to the plug-in's module, not to the program that loaded it.
    EXPECT_NE(pluginModule, GetModuleHandleW(nullptr));
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), pluginModule);

    ASSERT_TRUE(host.unload(plugin, &error)) << error;
    EXPECT_EQ(dlopen(SCHEDULER_TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-in stayed mapped";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(countEntries("scheduler plug-in: callback deleted"), 1);

    win32sim::advanceClock(120);
    EXPECT_EQ(countEntries("scheduler plug-in: callback ran"), 0);
    for (const auto& timer : win32sim::timers())
        EXPECT_NE(timer.hwnd, window);
}

} // namespace
