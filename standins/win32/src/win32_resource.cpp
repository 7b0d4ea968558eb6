#include "win32_resource.h"
#include "HostResources.h"
#include "afxwin.h"
#include "win32_afx_state.h"
#include "win32_error.h"
#include "win32_loader.h"
#include "win32_module.h"
#include "win32_text.h"
#include "win32_window.h"
#include "win32sim_resource.h"

#include <dlfcn.h>
#include <link.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

std::mutex tablesMutex;
// Tables set by tests, by module handle; they win over what the module exports.
std::map<HMODULE, const HostResourceTable*>& setTables() {
    static std::map<HMODULE, const HostResourceTable*> tables;
    return tables;
}

// The table the module exports, found by the symbol the host reads too. The symbol must live in that very module:
// a lookup through the program would otherwise find a library's table.
const HostResourceTable* exportedTable(HMODULE module) {
    Dl_info info{};
    if (dladdr(module, &info) == 0 || info.dli_fbase != static_cast<void*>(module))
        return nullptr;
    const bool isProgram = module == GetModuleHandleW(nullptr);
    void* handle = dlopen(isProgram ? nullptr : info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return nullptr;
    void* symbol = dlsym(handle, kHostResourceTableSymbol);
    dlclose(handle);
    if (symbol == nullptr || win32impl::moduleBaseOf(symbol) != static_cast<void*>(module))
        return nullptr;
    return reinterpret_cast<HostResourceTableProc>(symbol)();
}

// What the search for a module's exported table found: the table, or the error that says why there is none.
struct FoundTable {
    const HostResourceTable* table = nullptr;
    DWORD error = ERROR_SUCCESS;
};

FoundTable searchTable(HMODULE module) {
    Dl_info info{};
    if (dladdr(module, &info) == 0 || info.dli_fbase != static_cast<void*>(module))
        return {nullptr, ERROR_MOD_NOT_FOUND};
    const HostResourceTable* table = exportedTable(module);
    if (table == nullptr || table->entries == nullptr)
        return {nullptr, ERROR_RESOURCE_DATA_NOT_FOUND};
    return {table, ERROR_SUCCESS};
}

// Each module's search result, found once: looking a table up again costs more than most resource calls.
struct FoundTables {
    std::pair<unsigned long long, unsigned long long> loaderCounts{};
    std::map<HMODULE, FoundTable> byModule;
};
FoundTables& foundTables() {
    static FoundTables found;
    return found;
}

// The module's table; null with the error set when there is none.
const HostResourceTable* tableOf(HMODULE module) {
    if (module == nullptr)
        module = GetModuleHandleW(nullptr);
    // The loader's own lock is taken outside ours: a module's constructors may look up resources while it loads.
    const auto counts = win32impl::loaderChanges();
    std::optional<FoundTable> found;
    {
        std::lock_guard<std::mutex> lock(tablesMutex);
        auto set = setTables().find(module);
        if (set != setTables().end()) {
            if (set->second->entries == nullptr)
                SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
            return set->second->entries != nullptr ? set->second : nullptr;
        }
        FoundTables& known = foundTables();
        if (counts != known.loaderCounts) {
            known.byModule.clear();
            known.loaderCounts = counts;
        }
        if (auto it = known.byModule.find(module); it != known.byModule.end())
            found = it->second;
    }
    if (!found) {
        found = searchTable(module);
        std::lock_guard<std::mutex> lock(tablesMutex);
        FoundTables& known = foundTables();
        if (known.loaderCounts == counts)
            known.byModule.emplace(module, *found);
    }
    if (found->table == nullptr)
        SetLastError(found->error);
    return found->table;
}

// A name or type as given: a number, or text.
struct Key {
    bool numeric = false;
    uint32_t number = 0;
    std::string text; // UTF-8
    bool valid = true;
};

Key keyOf(LPCWSTR given) {
    Key key;
    if (IS_INTRESOURCE(given)) {
        key.numeric = true;
        key.number = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(given));
        return key;
    }
    std::wstring wide(given);
    if (wide.size() > 1 && wide[0] == L'#') {
        uint32_t n = 0;
        for (size_t i = 1; i < wide.size(); ++i) {
            if (wide[i] < L'0' || wide[i] > L'9' || n > 0xFFFF) {
                key.valid = false;
                return key;
            }
            n = n * 10 + static_cast<uint32_t>(wide[i] - L'0');
        }
        key.numeric = true;
        key.number = n;
        key.valid = n <= 0xFFFF;
        return key;
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, given, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) {
        key.valid = false;
        return key;
    }
    key.text.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, given, -1, key.text.data(), n, nullptr, nullptr);
    key.text.pop_back();
    return key;
}

// A text type as the table codes it: up to four characters, first in the high byte, padded with spaces.
bool typeCode(const Key& key, uint32_t& code) {
    if (key.numeric) {
        code = key.number;
        return true;
    }
    if (key.text.empty() || key.text.size() > 4)
        return false;
    code = 0;
    for (size_t i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<uint8_t>(i < key.text.size() ? key.text[i] : ' ');
    return true;
}

bool sameName(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] != 0 && i < b.size(); ++i) {
        auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return a[i] == 0 && i == b.size();
}

// The entry behind a handle, when the handle is one of the table's own entries.
const HostResourceEntry* entryOf(HMODULE module, HRSRC resource) {
    const HostResourceTable* table = tableOf(module);
    if (table == nullptr)
        return nullptr;
    const auto* entry = reinterpret_cast<const HostResourceEntry*>(resource);
    for (uint32_t i = 0; i < table->count; ++i)
        if (&table->entries[i] == entry)
            return entry;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

} // namespace

extern "C" HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HostResourceTable* table = tableOf(module);
    if (table == nullptr)
        return nullptr;
    const Key typeKey = keyOf(type);
    const Key nameKey = keyOf(name);
    uint32_t code = 0;
    if (!typeKey.valid || !typeCode(typeKey, code)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    bool typeSeen = false;
    for (uint32_t i = 0; i < table->count; ++i) {
        const HostResourceEntry& e = table->entries[i];
        if (e.type != code)
            continue;
        typeSeen = true;
        if (!nameKey.valid)
            continue;
        const bool match = nameKey.numeric ? (e.name == nullptr && static_cast<uint32_t>(e.id) == nameKey.number)
                                           : (e.name != nullptr && sameName(e.name, nameKey.text));
        if (match)
            return reinterpret_cast<HRSRC>(const_cast<HostResourceEntry*>(&e));
    }
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

extern "C" HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const HostResourceEntry* entry = entryOf(module, resource);
    if (entry == nullptr)
        return nullptr;
    // The bytes are read-only data of the module; the handle is their address, as on Windows.
    return const_cast<uint8_t*>(entry->data);
}

extern "C" LPVOID LockResource(HGLOBAL loaded) {
    return loaded;
}

extern "C" DWORD SizeofResource(HMODULE module, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const HostResourceEntry* entry = entryOf(module, resource);
    return entry != nullptr ? entry->size : 0;
}

// Each module's resources are its application's module, as each MFC DLL keeps its own resource handle.
__attribute__((noinline)) HINSTANCE AfxGetResourceHandle() {
    return win32impl::instanceFor(__builtin_return_address(0));
}

extern "C" BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (dialog != nullptr && !IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    rect->left = MulDiv(rect->left, kBaseUnitX, 4);
    rect->right = MulDiv(rect->right, kBaseUnitX, 4);
    rect->top = MulDiv(rect->top, kBaseUnitY, 8);
    rect->bottom = MulDiv(rect->bottom, kBaseUnitY, 8);
    return TRUE;
}

extern "C" LONG GetDialogBaseUnits() {
    return MAKELONG(kBaseUnitX, kBaseUnitY);
}

namespace win32sim {

void setModuleResources(HMODULE module, const HostResourceTable* table) {
    if (module == nullptr)
        module = GetModuleHandleW(nullptr);
    std::lock_guard<std::mutex> lock(tablesMutex);
    if (table == nullptr)
        setTables().erase(module);
    else
        setTables()[module] = table;
}

} // namespace win32sim
