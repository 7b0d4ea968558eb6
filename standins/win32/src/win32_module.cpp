/*
 * Answers questions about modules and memory from the running process itself, using the loader's
 * list of objects and /proc/self/maps. A module handle here is the module's load address, and
 * look-ups by name or by address both end in moduleBaseOf. That function searches a table of
 * loaded segments, kept behind its own lock and read again when the loader's counts change. Paths
 * are handled as UTF-8 inside and converted to or from wide strings at the API functions.
 */
#include "win32_module.h"
#include "win32_ascii.h"
#include "win32_error.h"
#include "win32_loader.h"
#include "win32_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using win32impl::moduleBaseOf;

std::string programPath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminator, so the string is built from the returned length. A failure
    // gives an empty path.
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::wstring widen(const std::string& utf8) {
    // The conversion treats a source length of 0 as an error, so empty text is answered before it
    // is called.
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(LPCWSTR wide) {
    // A length of -1 makes the count include the terminator: for "abc" n is 4, and the pop_back
    // below leaves 3 characters. An empty name gives 1 and a failure 0, and both return an empty
    // string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}

// The callback just notes an address inside the program; the base is asked for after the walk has
// ended, so moduleBaseOf does not start its own walks inside this one.
void* findProgramBase() {
    const void* first = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    *static_cast<const void**>(data) =
                        reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    return 1; // the first object listed is the program
                }
            }
            return 1;
        },
        &first);
    return first != nullptr ? moduleBaseOf(first) : nullptr;
}

// The program is mapped once and never moves: its base is found once.
void* programBase() {
    static void* const base = findProgramBase();
    return base;
}

// Carries the wanted name into the loader's callback and the result out, since a plain C callback
// can capture nothing.
struct NameSearch {
    std::string wanted;
    const void* segment = nullptr; // the start of the module's first loaded segment
};

// "/usr/lib/libm.so" gives "libm.so"; a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first match in the loader's order wins, ignoring ASCII case. A name without a dot also
// matches with ".dll" added: "foo" finds "foo" or "Foo.dll", while "foo.bar" finds just that file.
// Directories are stripped from the loader's paths but not from the wanted name, so a name holding
// a slash matches nothing.
void* moduleByName(const std::string& name) {
    NameSearch search{name};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<NameSearch*>(data);
            const char* path = info->dlpi_name;
            // The loader lists the program itself with an empty name, so its file name comes from
            // programPath.
            const std::string file = baseName(path != nullptr && path[0] != 0 ? std::string(path) : programPath());
            const bool hasExtension = s->wanted.find('.') != std::string::npos;
            if (!win32impl::sameIgnoringAsciiCase(file, s->wanted) &&
                (hasExtension || !win32impl::sameIgnoringAsciiCase(file, s->wanted + ".dll")))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    s->segment = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    return 1;
                }
            }
            return 0;
        },
        &search);
    return search.segment != nullptr ? moduleBaseOf(search.segment) : nullptr;
}

// One loaded segment of a module: [start, end) and the module's number in the loader's list.
struct Segment {
    uintptr_t start = 0, end = 0;
    // An index into ModuleTable::bases, valid only for the reading that produced this segment.
    size_t module = 0;
};

// What the loader had mapped when the table was read, by segment start; each module's base, null until asked.
struct ModuleTable {
    std::mutex lock;
    // Starts at a pair the loader does not report, so the first look-up finds a difference and
    // fills the table.
    std::pair<unsigned long long, unsigned long long> counts{~0ull, ~0ull};
    std::vector<Segment> segments;
    // Indexed by Segment::module, so it must be reset whenever the segments are read again.
    std::vector<void*> bases;
};

ModuleTable& moduleTable() {
    static ModuleTable table;
    return table;
}

struct SegmentSearch {
    std::vector<Segment>* segments = nullptr;
    // Objects seen so far, which is also the number given to the next one.
    size_t modules = 0;
};

// Every loaded segment of every module, sorted by start; the number of modules.
size_t readSegments(std::vector<Segment>& segments) {
    segments.clear();
    SegmentSearch search{&segments};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<SegmentSearch*>(data);
            // Objects without a loaded segment are numbered too, so the returned count covers
            // every index stored in a segment.
            const size_t module = s->modules++;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                // The size in memory is used, not the size in the file, so zero-filled data counts
                // as part of the module. A load address of 0x7000 with p_vaddr 0x1000 and p_memsz
                // 0x500 gives [0x8000, 0x8500).
                if (header.p_type == PT_LOAD && header.p_memsz > 0) {
                    const uintptr_t start = info->dlpi_addr + header.p_vaddr;
                    s->segments->push_back({start, start + header.p_memsz, module});
                }
            }
            return 0;
        },
        &search);
    // moduleBaseOf searches by halves and depends on this order.
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.start < b.start; });
    return search.modules;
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

void* win32impl::moduleBaseOf(const void* address) {
    ModuleTable& table = moduleTable();
    // Read before the segments. If the loader changes in between, the table is stored under the
    // older counts, and the next call sees a difference and reads it again.
    const auto now = loaderChanges();
    std::lock_guard<std::mutex> guard(table.lock);
    if (now != table.counts) {
        const size_t modules = readSegments(table.segments);
        table.bases.assign(modules, nullptr);
        table.counts = now;
    }
    const auto a = reinterpret_cast<uintptr_t>(address);
    // Finds the first segment starting beyond the address; the one before it is the only
    // candidate. With [0x1000, 0x2000) and [0x5000, 0x6000), 0x1800 lies in the first, 0x3000 also
    // picks the first but is past its end and gives null, and 0x800 has nothing before it.
    auto after = std::upper_bound(table.segments.begin(), table.segments.end(), a,
                                  [](uintptr_t value, const Segment& segment) { return value < segment.start; });
    if (after == table.segments.begin())
        return nullptr;
    const Segment& segment = *(after - 1);
    if (a >= segment.end)
        return nullptr;
    // The base as the loader states it (for the program, the start of its first mapping), asked once per module.
    // Not the loader's _dl_find_object: for the program itself it can answer a start that is not the program's load
    // address (seen as a window's instance differing from GetModuleHandle(nullptr)).
    void*& base = table.bases[segment.module];
    if (!base) {
        Dl_info info{};
        base = dladdr(reinterpret_cast<const void*>(segment.start), &info) != 0 ? info.dli_fbase : nullptr;
    }
    return base;
}

// A null name means the program. The handle is a plain address and does not keep the module
// loaded.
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
    // With the address flag the argument is used purely as an address and its text is not read.
    // The output is written on failure too, as null.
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
        // dladdr answers for any address inside a module, so the base is compared to insist that
        // the handle is the load address itself.
        if (dladdr(module, &info) == 0 || info.dli_fbase != static_cast<void*>(module) || info.dli_fname == nullptr) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        char resolved[PATH_MAX];
        // When the path cannot be resolved, the name the loader recorded is used as it stands.
        path = realpath(info.dli_fname, resolved) != nullptr ? std::string(resolved) : std::string(info.dli_fname);
    }
    const std::wstring wide = widen(path);
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The size must leave room for the terminator. A path of 10 characters fits in 11 and returns
    // 10; in a buffer of 10, 9 characters and the terminator are written and 10 is returned as
    // well, but with the last error set.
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
        // Lines that do not yield a range and permissions are passed over.
        if (std::sscanf(line, "%lx-%lx %7s", &s, &e, perms) != 3)
            continue;
        if (a >= s && a < e) {
            start = s;
            end = e;
            found = true;
            break;
        }
        // The mappings are listed by rising address, so the first one starting beyond the address
        // ends the search and marks the end of the free gap.
        if (s > a) {
            nextStart = s;
            break;
        }
    }
    std::fclose(maps);
    // Rounds down to the page, which relies on the page size being a power of two: with 4096-byte
    // pages 0x12345 becomes 0x12000.
    info->BaseAddress = reinterpret_cast<PVOID>(a & ~(page - 1));
    if (!found) {
        const auto base = reinterpret_cast<uintptr_t>(info->BaseAddress);
        // A free region reaches to the next mapping, or covers one page when no mapping follows.
        info->RegionSize = (nextStart != 0 ? nextStart : base + page) - base;
        info->State = MEM_FREE;
        info->Protect = PAGE_NOACCESS;
        return sizeof(MEMORY_BASIC_INFORMATION);
    }
    const bool r = perms[0] == 'r', w = perms[1] == 'w', x = perms[2] == 'x';
    // Write is tested before read, as there is no write-only protection to answer: "rw-p" gives
    // PAGE_READWRITE, "r-xp" gives PAGE_EXECUTE_READ and "---p" gives PAGE_NOACCESS.
    const DWORD protect = x ? (w   ? PAGE_EXECUTE_READWRITE
                               : r ? PAGE_EXECUTE_READ
                                   : PAGE_EXECUTE)
                            : (w   ? PAGE_READWRITE
                               : r ? PAGE_READONLY
                                   : PAGE_NOACCESS);
    void* module = moduleBaseOf(address);
    info->AllocationBase = module != nullptr ? module : reinterpret_cast<PVOID>(start);
    info->AllocationProtect = protect;
    // Counted from the rounded address, not from the start of the mapping. In a mapping from
    // 0x10000 to 0x14000, address 0x12345 gives base 0x12000 and size 0x2000, so base plus size is
    // the next address to ask about.
    info->RegionSize = end - reinterpret_cast<uintptr_t>(info->BaseAddress);
    info->State = MEM_COMMIT;
    info->Protect = protect;
    info->Type = module != nullptr ? MEM_IMAGE : MEM_PRIVATE;
    return sizeof(MEMORY_BASIC_INFORMATION);
}
