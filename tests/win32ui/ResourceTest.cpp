// Module resources: FindResourceW and its companions over a module's resource table, the application's dialog
// template, the resource handle of the MFC application and dialog units.
#include "HostResources.h"
#include "afxwin.h"
#include "win32sim_resource.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

// This table is not exported from the program, so the Resources fixture registers it by hand.
extern "C" const HostResourceTable* VkcResourceTable();

namespace {

// Follows the Win32 sequence of load, lock and size, and copies the bytes out. The explicit size
// keeps zero bytes, which the dialog template is full of. A resource that cannot be loaded gives
// an empty string.
std::string bytesOf(HMODULE module, HRSRC found) {
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, found);
    return data != nullptr ? std::string(data, size) : std::string();
}

// Registers the table under the null module, which means the program itself, and takes it away
// after each test. The LoadedModule tests depend on that removal, as they expect the program to
// have no table.
class Resources : public ::testing::Test {
protected:
    void SetUp() override { win32sim::setModuleResources(nullptr, VkcResourceTable()); }
    void TearDown() override { win32sim::setModuleResources(nullptr, nullptr); }
};

TEST_F(Resources, NamesAndTypesAreNumbersOrText) {
    struct Case {
        const char* what;
        LPCWSTR name;
        LPCWSTR type;
        size_t size; // of the template, or 0 when the bytes are `text`
        const char* text;
    };
    // RT_DIALOG is 5 and RT_RCDATA is 10, so "#5" and "#10" must reach the same entries as the
    // constants do. A text type of up to four characters is packed into a 32-bit code with spaces
    // at the end: "SVG" becomes 0x53564720.
    const Case cases[] = {
        {"numeric name and type", MAKEINTRESOURCEW(20), RT_DIALOG, 52, nullptr},
        {"numbers written as text", L"#20", L"#5", 52, nullptr},
        {"a short text type is padded with spaces", MAKEINTRESOURCEW(7), L"SVG", 0, "padded svg type"},
        {"a named resource", L"Splash", RT_RCDATA, 0, "named"},
        {"names compare without case", L"sPLASH", L"#10", 0, "named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HRSRC found = FindResourceW(nullptr, c.name, c.type);
        ASSERT_NE(found, nullptr);
        const std::string bytes = bytesOf(nullptr, found);
        if (c.text != nullptr)
            EXPECT_EQ(bytes, c.text);
        else
            EXPECT_EQ(bytes.size(), c.size);
    }
}

TEST_F(Resources, AMissingResourceFailsWithItsReason) {
    struct Case {
        const char* what;
        HMODULE module;
        LPCWSTR name;
        LPCWSTR type;
        DWORD error;
    };
    // Most rows change one thing about a lookup that would succeed. "#65556" is 65536 + 20: cut to
    // 16 bits it would wrongly find dialog 20. "SVGZ1" has five characters and a type code holds
    // four. The type is judged before the name, so a known id under an unknown type reports the
    // type.
    const Case cases[] = {
        {"unknown id of a known type", nullptr, MAKEINTRESOURCEW(21), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"known id of an unknown type", nullptr, MAKEINTRESOURCEW(20), RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a name that is no number", nullptr, L"#2x", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"an id beyond 16 bits", nullptr, L"#65556", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a type longer than a code", nullptr, MAKEINTRESOURCEW(7), L"SVGZ1", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a named lookup of a numbered resource", nullptr, L"Twenty", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no name", nullptr, nullptr, RT_DIALOG, ERROR_INVALID_PARAMETER},
        {"no module at that address", reinterpret_cast<HMODULE>(0x10), MAKEINTRESOURCEW(20), RT_DIALOG,
         ERROR_MOD_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first, so that an error left by the previous case cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Resources, OnlyHandlesOfTheModulesOwnTableLoad) {
    // The type number is the code that the text type "PNGI" packs into, which is how the lookup
    // below finds it. The size of 1 leaves out the string's terminator.
    const HostResourceEntry stray{0x504E4749, 3, nullptr, 1033, reinterpret_cast<const uint8_t*>("x"), 1};
    const HostResourceTable other{1, &stray};
    // No module is loaded here; the value just serves as the key under which the second table is
    // registered.
    const auto fake = reinterpret_cast<HMODULE>(0x4000);
    win32sim::setModuleResources(fake, &other);
    HRSRC foreign = FindResourceW(fake, MAKEINTRESOURCEW(3), L"PNGI");
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(bytesOf(fake, foreign), "x");

    struct Case {
        const char* what;
        HRSRC handle;
    };
    // None of these may be accepted for the program's module: a valid entry of another table, the
    // address of a table instead of an entry, and null. The handle has to be checked against the
    // module's own entries.
    const Case cases[] = {
        {"another module's handle", foreign},
        {"an address that is no entry", reinterpret_cast<HRSRC>(const_cast<HostResourceTable*>(&other))},
        {"null", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_EQ(LoadResource(nullptr, c.handle), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(SizeofResource(nullptr, c.handle), 0u);
    }
    // Must happen before the test ends: `stray` and `other` are locals, and TearDown clears the
    // program's table only.
    win32sim::setModuleResources(fake, nullptr);
    EXPECT_EQ(FindResourceW(fake, MAKEINTRESOURCEW(3), L"PNGI"), nullptr) << "the table is forgotten";
}

TEST_F(Resources, ResourceListsTakeNumericTypes) {
    struct Case {
        const char* listed;
        uint32_t type;
        const char* text;
    };
    // `listed` shows how a resource list writes the type, `type` the number it must end up as. The
    // first two entries share id 7 and differ only in type, since a number is taken as written
    // while "SVG" gains a trailing space.
    const Case cases[] = {
        {"0x00535647", 0x00535647, "numeric svg type"},
        {"SVG", 0x53564720, "padded svg type"},
        {"#10", 10, "named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        // Entries of type 10 are looked up by name here, the others by id with a null name.
        const HostResourceEntry* e = hostFindResource(VkcResourceTable(), c.type, 7, c.type == 10 ? "Splash" : nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(e->data), e->size), c.text);
    }
}

// The application's template 20, field by field as the dialog code reads it.
TEST_F(Resources, TheApplicationsDialogTemplateHoldsItsFields) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(20), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const std::string bytes = bytesOf(nullptr, found);
    // The readers below do not check bounds, so a wrong size has to stop the test first.
    ASSERT_EQ(bytes.size(), 52u);
    size_t at = 0;
    // Reads the next 16-bit value and moves `at` past it. memcpy is used because the string's
    // buffer is only known to hold bytes, not aligned words.
    auto word = [&] {
        uint16_t w = 0;
        std::memcpy(&w, bytes.data() + at, 2);
        at += 2;
        return w;
    };
    auto dword = [&] { return uint32_t(word()) | uint32_t(word()) << 16; };
    // Reads 16-bit characters up to a zero and consumes that zero too, leaving `at` on the next
    // field. The narrowing to char is enough for the ASCII texts here.
    auto text = [&] {
        std::string s;
        for (uint16_t w = word(); w != 0; w = word())
            s += char(w);
        return s;
    };
    EXPECT_EQ(dword(), 0x00C00040u) << "WS_CAPTION | DS_SETFONT";
    EXPECT_EQ(dword(), 0x00010000u) << "WS_EX_CONTROLPARENT";
    EXPECT_EQ(word(), 0) << "no items";
    // Braces evaluate their elements from left to right, so the four reads come in the order x, y,
    // width, height.
    EXPECT_EQ((std::vector<uint16_t>{word(), word(), word(), word()}), (std::vector<uint16_t>{0, 0, 100, 100}));
    EXPECT_EQ(word(), 0) << "no menu";
    EXPECT_EQ(word(), 0) << "the default dialog class";
    EXPECT_EQ(text(), "Dialog");
    EXPECT_EQ(word(), 9) << "point size";
    EXPECT_EQ(text(), "Tahoma");
    // Nothing may be left over: 22 bytes up to the class, 14 for "Dialog" with its zero, 2 for the
    // point size and 14 for "Tahoma" make 52.
    EXPECT_EQ(at, bytes.size());
}

// Loads a real shared library for each test and uses its load address as the module handle. A test
// may close the library itself if it sets `library` to null.
class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_LOCAL keeps the library's symbols out of the global lookup, so its table is not
        // visible as if it were the program's.
        library = dlopen(RESOURCE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        Dl_info info{};
        // dladdr turns the address of the exported table into the base address of the library
        // holding it, and that base is the HMODULE.
        ASSERT_NE(dladdr(dlsym(library, kHostResourceTableSymbol), &info), 0);
        module = static_cast<HMODULE>(info.dli_fbase);
    }
    void TearDown() override {
        if (library != nullptr)
            dlclose(library);
    }
    void* library = nullptr;
    HMODULE module = nullptr;
};

TEST_F(LoadedModule, ItsExportedTableIsReadByItsHandle) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(3), L"PNGI");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(bytesOf(module, found), "from the module");
    SetLastError(0);
    EXPECT_EQ(LoadResource(nullptr, found), nullptr) << "the program does not own the module's entries";

    // The program exports no table of its own; the module's table must not stand in for it.
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(3), L"PNGI"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
}

TEST_F(LoadedModule, AnUnloadedModuleHasNoTableAndALoadedOneHasItsOwn) {
    // Two rounds, because the loader may put the library at the same address or at another one.
    // Either way a result remembered from the first load must not be served after the unload.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(3), L"PNGI");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(3), L"PNGI"), found) << "asked again";
        EXPECT_EQ(bytesOf(module, found), "from the module");

        ASSERT_EQ(dlclose(library), 0);
        // Stops TearDown from closing the library a second time if a check below ends the test
        // early.
        library = nullptr;
        SetLastError(0);
        // `module` still holds the old base address, where nothing is loaded now.
        EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(3), L"PNGI"), nullptr) << "the table went with its module";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

        // Sets `library` and `module` anew for the next round; after the last round it leaves a
        // loaded library for TearDown to close.
        SetUp(); // loaded again, wherever the loader puts it now
    }
}

TEST_F(LoadedModule, TheResourceHandleIsTheApplicationsModuleElseTheProgram) {
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
    {
        // The inner scope ends the application object, after which the handle must fall back to
        // the program's module.
        CWinApp app;
        app.m_hInstance = module;
        EXPECT_EQ(AfxGetResourceHandle(), module);
        EXPECT_NE(FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(3), L"PNGI"), nullptr);
    }
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
}

TEST(DialogUnits, MapWithFixedBaseUnits) {
    RECT r{0, 0, 100, 100};
    ASSERT_TRUE(MapDialogRect(nullptr, &r));
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height. With a base of 6 x 13, 100 maps to 100 * 6 / 4 = 150 and to 100 * 13 / 8 = 162.5,
    // rounded up to 163.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 150, 163}));
    const LONG units = GetDialogBaseUnits();
    // 4 horizontal and 8 vertical units make exactly one base unit each, so the result can be
    // compared with GetDialogBaseUnits without rounding.
    RECT one{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(nullptr, &one));
    EXPECT_EQ((std::vector<LONG>{one.left, one.top, one.right, one.bottom}),
              (std::vector<LONG>{LOWORD(units), HIWORD(units), 2 * LOWORD(units), 2 * HIWORD(units)}));

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"DialogUnitsTest";
    RegisterClassExW(&wc);
    HWND dead = CreateWindowExW(0, L"DialogUnitsTest", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dead, nullptr);
    // The window is created and destroyed to get a handle that was once valid. The mapping must
    // then fail and leave the rectangle as it was.
    DestroyWindow(dead);
    RECT untouched{1, 2, 3, 4};
    EXPECT_FALSE(MapDialogRect(dead, &untouched));
    EXPECT_EQ(untouched.right, 3);
    EXPECT_FALSE(MapDialogRect(nullptr, nullptr));
}

} // namespace
