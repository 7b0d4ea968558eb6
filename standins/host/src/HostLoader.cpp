// Loading plug-ins: the library, its resource table, its property list, its entry point.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "HostState.h"

namespace hostsim {

namespace {

// Loads a plug-in from a shared library and unloads it again. Host::load opens the library, gets
// its resource table, has parsePropertyList check the property list found there, and looks up the
// entry point which that list names. The plug-in's record is created only after all these steps
// succeed, so a refused load leaves no record behind. Host::unload closes the library but keeps
// the record, marked as no longer alive. Failures are reported through fail, which fills the
// caller's optional error string.
constexpr uint32_t kVendorAdobe = hostFourCC("ADBE");
constexpr uint32_t kKeyKind = hostFourCC("kind");
constexpr uint32_t kKeyInterfaceVersion = hostFourCC("ivrs");
constexpr uint32_t kKeyEntryPoint = hostFourCC("wx86");
constexpr uint32_t kKeyName = hostFourCC("pinm");
constexpr uint32_t kKindPlugin = hostFourCC("SPEA");
constexpr int32_t kInterfaceVersion = 2;

// Codes are stored as little-endian numbers, which puts their characters in reverse order.
uint32_t readU32(const uint8_t* p) {
    // Building the number byte by byte works at any alignment and on any host byte order. The
    // bytes 41 45 50 53 give 0x53504541, which codeText shows as 'SPEA'. The caller must make sure
    // that four bytes can be read.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string codeText(uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((code >> shift) & 0xFF);
        // One unprintable byte turns the whole code into hex, so 2 is shown as 0x00000002. Where
        // char is signed, bytes from 0x80 up are negative and are caught by the first test.
        if (c < 0x20 || c > 0x7E) {
            char hex[16];
            std::snprintf(hex, sizeof(hex), "0x%08X", code);
            return hex;
        }
        text += c;
    }
    return "'" + text + "'";
}

// Returns false in every case, so a caller can report and return in one statement. A null error
// just drops the message.
bool fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    return false;
}

// Text up to its first zero, which must lie inside the property's data.
bool readName(const uint8_t* data, uint32_t length, std::string* out) {
    // The search stops at length, so a missing zero cannot lead it into the next property. A
    // length of 0 finds nothing and fails too.
    const void* end = std::memchr(data, 0, length);
    if (!end)
        return false;
    out->assign(reinterpret_cast<const char*>(data), static_cast<const uint8_t*>(end) - data);
    return true;
}

} // namespace

// Reads a 10-byte header (marker, version, count) and then the properties, each 16 bytes plus its
// data. Values are gathered in a local object and moved to *out at the very end, so a failure
// leaves *out as it was.
bool parsePropertyList(const uint8_t* data, size_t size, PluginProperties* out, std::string* error) {
    if (!data || size < 10)
        return fail(error, "the property list is shorter than its header");
    if ((data[0] | data[1] << 8) != 1)
        return fail(error, "the property list does not start with the marker 1");
    if (readU32(data + 2) != 0)
        return fail(error, "the property list has version " + std::to_string(readU32(data + 2)) + ", expected 0");
    uint32_t count = readU32(data + 6);
    PluginProperties props;
    bool haveKind = false, haveVersion = false, haveEntry = false;
    size_t pos = 10;
    for (uint32_t i = 0; i < count; ++i) {
        // pos never passes size, so this subtraction cannot wrap around. With size 30 and pos 10,
        // 20 bytes are left: the 16-byte header fits, with up to 4 bytes of data.
        if (size - pos < 16)
            return fail(error, "property " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                   " runs past the end of the property list");
        uint32_t vendor = readU32(data + pos);
        uint32_t key = readU32(data + pos + 4);
        uint32_t length = readU32(data + pos + 12);
        const uint8_t* value = data + pos + 16;
        // Comparing with what is left, instead of adding length to pos, keeps a huge length from
        // overflowing the sum.
        if (length > size - pos - 16)
            return fail(error, "the data of property " + codeText(key) + " runs past the end of the property list");
        // The position moves on before the vendor test, so a skipped property still leads to the
        // next one. No padding is added: a length of 5 advances by exactly 21.
        pos += 16 + size_t(length);
        if (vendor != kVendorAdobe)
            continue;
        if (key == kKeyKind || key == kKeyInterfaceVersion) {
            if (length < 4)
                return fail(error, "property " + codeText(key) + " holds fewer than 4 bytes");
            if (key == kKeyKind) {
                props.kind = readU32(value);
                haveKind = true;
            } else {
                props.interfaceVersion = int32_t(readU32(value));
                haveVersion = true;
            }
        } else if (key == kKeyEntryPoint || key == kKeyName) {
            if (!readName(value, length, key == kKeyEntryPoint ? &props.entryPoint : &props.name))
                return fail(error, "property " + codeText(key) + " is not zero-terminated within its length");
            // A name property must not clear the flag set by an earlier entry point. If a key is
            // repeated, its last value wins.
            haveEntry = haveEntry || key == kKeyEntryPoint;
        }
    }
    // Required properties are checked after the loop because they may come in any order. The name
    // is not required and stays empty if absent.
    if (!haveKind)
        return fail(error, "the property list has no kind");
    if (props.kind != kKindPlugin)
        return fail(error, "the plug-in kind is " + codeText(props.kind) + ", expected 'SPEA'");
    if (!haveVersion)
        return fail(error, "the property list has no interface version");
    if (props.interfaceVersion != kInterfaceVersion)
        return fail(error, "the interface version is " + std::to_string(props.interfaceVersion) + ", expected 2");
    if (!haveEntry || props.entryPoint.empty())
        return fail(error, "the property list names no entry point");
    if (out)
        *out = std::move(props);
    return true;
}

HostPluginRef Host::load(const std::string& path, std::string* error) {
    // Closes the library if one is already open, so every refusal after dlopen must pass the
    // handle. The message is a string of its own and outlives the library.
    auto refuse = [&](const std::string& message, void* library) -> HostPluginRef {
        if (library)
            dlclose(library);
        fail(error, "cannot load plug-in \"" + path + "\": " + message);
        return nullptr;
    };
    if (path.empty())
        return refuse("no file given", nullptr);
    // The loader searches the library path for a name without a slash, and could load a system library of that name
    // instead of the file here: it gets the file's absolute name.
    std::string file = path;
    if (file.front() != '/') {
        std::error_code failed;
        std::filesystem::path here = std::filesystem::current_path(failed);
        if (failed)
            return refuse("the working directory cannot be read: " + failed.message(), nullptr);
        file = (here / path).string();
    }
    // Clears any older error, so that the dlerror call below reports on this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here and not in a later call. RTLD_LOCAL keeps one
    // plug-in's symbols from being used to resolve another's.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return refuse(why ? why : "the library could not be opened", nullptr);
    }
    auto tableProc = reinterpret_cast<HostResourceTableProc>(dlsym(library, kHostResourceTableSymbol));
    if (!tableProc)
        return refuse(std::string("not a plug-in: it exports no resource table (") + kHostResourceTableSymbol + ")",
                      library);
    const HostResourceTable* table = tableProc();
    const HostResourceEntry* pipl = hostFindResource(table, kHostPropertyListType, kHostPropertyListId);
    if (!pipl)
        return refuse("not a plug-in: it has no property list (PIPL 16000)", library);
    if (pipl->language != kHostLanguageEnglishUS)
        return refuse("its property list has language " + std::to_string(pipl->language) + ", expected 1033", library);
    PluginProperties props;
    std::string why;
    if (!parsePropertyList(pipl->data, pipl->size, &props, &why))
        return refuse("bad property list: " + why, library);
    auto main = reinterpret_cast<HostPluginMainProc>(dlsym(library, props.entryPoint.c_str()));
    if (!main)
        return refuse("the entry point \"" + props.entryPoint + "\" named by its property list is not exported",
                      library);

    // Nothing below refuses the load. Loading one file twice makes two records with one reference
    // each to the same library, as dlopen counts its references.
    uint64_t id = newHandleId();
    __PluginRecord& p = state_->plugins[id];
    p.library = library;
    p.main = main;
    p.resources = table;
    p.path = file;
    // realpath resolves links and allocates the result, which must be freed. If it fails, the
    // absolute name set above stays.
    if (char* full = realpath(file.c_str(), nullptr)) {
        p.path = full;
        std::free(full);
    }
    p.name = props.name;
    p.names.push_back(props.name);
    return handleRef<HostPluginRef>(id);
}

bool Host::unload(HostPluginRef plugin, std::string* error) {
    __PluginRecord* p = state_->plugin(plugin);
    if (!p)
        return fail(error, "not a loaded plug-in");
    if (p->locks > 0)
        return fail(error, "plug-in \"" + p->name + "\" holds " + std::to_string(p->locks) +
                               " lock(s) and cannot be unloaded");
    // Closing the library now would remove code that is still running and has to return.
    if (p->sending > 0)
        return fail(error, "plug-in \"" + p->name + "\" is handling a message and cannot be unloaded");
    // If closing fails, the record is still unchanged and the plug-in stays loaded.
    if (p->library && dlclose(p->library) != 0)
        return fail(error, std::string("unloading \"") + p->name + "\" failed: " + dlerror());
    // These pointers came from the library just closed and must not be used again.
    p->library = nullptr;
    p->main = nullptr;
    p->resources = nullptr;
    state_->forgetHeldBy(handleId(plugin));
    p->alive = false;
    if (state_->ambient == handleId(plugin))
        state_->ambient = 0;
    return true;
}

} // namespace hostsim
