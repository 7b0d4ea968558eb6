#include "win32_module.h"
#include "win32_ascii.h"
#include "win32_error.h"
#include "win32_loader.h"
#include "win32_text.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <unistd.h>

namespace {

std::string programPath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::wstring widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(LPCWSTR wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}

// Load address of the module holding `address`, or null when no loaded module holds it.
void* moduleBaseOf(const void* address) {
    // Not the loader's _dl_find_object: for the program itself it can answer a start that is not the program's load
    // address (seen as a window's instance differing from GetModuleHandle(nullptr)).
    Dl_info info{};
    if (dladdr(address, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

void* findProgramBase() {
    void* base = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    *static_cast<void**>(data) =
                        moduleBaseOf(reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
                    return 1; // the first object listed is the program
                }
            }
            return 1;
        },
        &base);
    return base;
}

// The program is mapped once and never moves: its base is found once.
void* programBase() {
    static void* const base = findProgramBase();
    return base;
}

struct NameSearch {
    std::string wanted;
    void* base = nullptr;
};

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void* moduleByName(const std::string& name) {
    NameSearch search{name};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<NameSearch*>(data);
            const char* path = info->dlpi_name;
            const std::string file = baseName(path != nullptr && path[0] != 0 ? std::string(path) : programPath());
            const bool hasExtension = s->wanted.find('.') != std::string::npos;
            if (!win32impl::sameIgnoringAsciiCase(file, s->wanted) &&
                (hasExtension || !win32impl::sameIgnoringAsciiCase(file, s->wanted + ".dll")))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    s->base = moduleBaseOf(reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
                    return 1;
                }
            }
            return 0;
        },
        &search);
    return search.base;
}

} // namespace

std::pair<unsigned long long, unsigned long long> win32impl::loaderChanges() {
    std::pair<unsigned long long, unsigned long long> counts{};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            *static_cast<std::pair<unsigned long long, unsigned long long>*>(data) = {info->dlpi_adds, info->dlpi_subs};
            return 1; // every entry carries the same counts
        },
        &counts);
    return counts;
}

extern "C" HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    void* base = moduleName == nullptr ? programBase() : moduleByName(narrow(moduleName));
    if (base == nullptr)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return static_cast<HMODULE>(base);
}

extern "C" BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleNameOrAddress, HMODULE* module) {
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    void* base = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0
                     ? moduleBaseOf(moduleNameOrAddress)
                     : static_cast<void*>(GetModuleHandleW(moduleNameOrAddress));
    *module = static_cast<HMODULE>(base);
    if (base == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

extern "C" DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    std::string path;
    if (module == nullptr || module == static_cast<HMODULE>(programBase())) {
        path = programPath();
    } else {
        Dl_info info{};
        if (dladdr(module, &info) == 0 || info.dli_fbase != static_cast<void*>(module) || info.dli_fname == nullptr) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        char resolved[PATH_MAX];
        path = realpath(info.dli_fname, resolved) != nullptr ? std::string(resolved) : std::string(info.dli_fname);
    }
    const std::wstring wide = widen(path);
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (wide.size() >= size) {
        std::memcpy(buffer, wide.data(), (size - 1) * sizeof(wchar_t));
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, wide.data(), wide.size() * sizeof(wchar_t));
    buffer[wide.size()] = 0;
    return static_cast<DWORD>(wide.size());
}

// The region is the mapping of /proc/self/maps that holds the address; a module's regions carry the module's load
// address as allocation base, any other mapping its own start.
extern "C" SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T length) {
    if (info == nullptr || length < sizeof(MEMORY_BASIC_INFORMATION)) {
        SetLastError(ERROR_BAD_LENGTH);
        return 0;
    }
    const auto a = reinterpret_cast<uintptr_t>(address);
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    std::memset(info, 0, sizeof *info);
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    char line[1024];
    bool found = false;
    uintptr_t start = 0, end = 0, nextStart = 0;
    char perms[8] = {};
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long s = 0, e = 0;
        if (std::sscanf(line, "%lx-%lx %7s", &s, &e, perms) != 3)
            continue;
        if (a >= s && a < e) {
            start = s;
            end = e;
            found = true;
            break;
        }
        if (s > a) {
            nextStart = s;
            break;
        }
    }
    std::fclose(maps);
    info->BaseAddress = reinterpret_cast<PVOID>(a & ~(page - 1));
    if (!found) {
        const auto base = reinterpret_cast<uintptr_t>(info->BaseAddress);
        info->RegionSize = (nextStart != 0 ? nextStart : base + page) - base;
        info->State = MEM_FREE;
        info->Protect = PAGE_NOACCESS;
        return sizeof(MEMORY_BASIC_INFORMATION);
    }
    const bool r = perms[0] == 'r', w = perms[1] == 'w', x = perms[2] == 'x';
    const DWORD protect = x ? (w   ? PAGE_EXECUTE_READWRITE
                               : r ? PAGE_EXECUTE_READ
                                   : PAGE_EXECUTE)
                            : (w   ? PAGE_READWRITE
                               : r ? PAGE_READONLY
                                   : PAGE_NOACCESS);
    void* module = moduleBaseOf(address);
    info->AllocationBase = module != nullptr ? module : reinterpret_cast<PVOID>(start);
    info->AllocationProtect = protect;
    info->RegionSize = end - reinterpret_cast<uintptr_t>(info->BaseAddress);
    info->State = MEM_COMMIT;
    info->Protect = protect;
    info->Type = module != nullptr ? MEM_IMAGE : MEM_PRIVATE;
    return sizeof(MEMORY_BASIC_INFORMATION);
}
