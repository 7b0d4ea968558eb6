// A minimal plug-in that, at start-up, creates the framework's hidden window and leaves a callback pending on it
// for one second. Its callback reports to the debugger output, which outlives the plug-in.
#include "HostResources.h"
#include "vkcplatScheduler.h"
#include "vkcutilsCallback.h"

#include <windows.h>

#include <cstring>
#include <vector>

// C linkage keeps the exported names unmangled, so a lookup by plain text such as dlsym(library,
// "SchedulerPluginHiddenWindow") finds them.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class AnnouncingCallback : public vkc::utils::Callback {
public:
    ~AnnouncingCallback() override { OutputDebugStringA("scheduler plug-in: callback deleted"); }
    void execute() override { OutputDebugStringA("scheduler plug-in: callback ran"); }
    vkc::utils::Callback* clone() const override { return new AnnouncingCallback(); }
};

// Appends the value least significant byte first, whatever the machine's own order: 0x01020304
// goes out as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The array reference of five accepts only a four-character literal with its terminator, so a key
// of another length does not compile.
void putProperty(std::vector<uint8_t>& out, const char (&key)[5], const void* data, uint32_t size) {
    putU32(out, hostFourCC("ADBE"));
    putU32(out, hostFourCC(key));
    putU32(out, 0);
    putU32(out, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

std::vector<uint8_t> propertyList() {
    std::vector<uint8_t> out = {1, 0};
    putU32(out, 0);
    // This 4 is the number of putProperty calls below and has to change with them.
    putU32(out, 4);
    const uint32_t kind = hostFourCC("SPEA");
    const uint32_t interfaceVersion = 2;
    uint8_t kindBytes[4], versionBytes[4];
    for (int i = 0; i < 4; ++i) {
        kindBytes[i] = static_cast<uint8_t>(kind >> (8 * i));
        versionBytes[i] = static_cast<uint8_t>(interfaceVersion >> (8 * i));
    }
    putProperty(out, "kind", kindBytes, 4);
    putProperty(out, "ivrs", versionBytes, 4);
    // sizeof counts the terminating zero, so 11 bytes go out here. The text has to equal the name
    // of the exported entry function.
    putProperty(out, "wx86", "PluginMain", sizeof("PluginMain"));
    putProperty(out, "pinm", "Scheduler Test", sizeof("Scheduler Test"));
    return out;
}

// Has to stand before kEntries, which takes its address and size during the same in-order
// initialisation. Being const, it never reallocates and the pointer stays good.
const std::vector<uint8_t> kPropertyList = propertyList();
const HostResourceEntry kEntries[] = {
    {kHostPropertyListType, kHostPropertyListId, nullptr, kHostLanguageEnglishUS, kPropertyList.data(),
     static_cast<uint32_t>(kPropertyList.size())},
};
const HostResourceTable kTable = {1, kEntries};

} // namespace

// Any other caller or selector does nothing and still answers 0.
PLUGIN_EXPORT HostErr PluginMain(const char* caller, const char* selector, void*) {
    if (std::strcmp(caller, "SP Interface") == 0 && std::strcmp(selector, "Startup") == 0) {
        vkc::plat::createHiddenWindow();
        vkc::plat::scheduleCallback(new AnnouncingCallback(), 1.0);
    }
    return 0;
}

PLUGIN_EXPORT const HostResourceTable* VkcResourceTable() {
    return &kTable;
}

PLUGIN_EXPORT HWND SchedulerPluginHiddenWindow() {
    return vkc::plat::hiddenWindowHandle.load();
}
