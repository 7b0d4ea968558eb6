// Modules side by side, each with its own application object and resource table, as plug-ins are: each one's afx
// calls answer its own application, instance and resources, whichever was loaded last, and a module unloaded is
// answered for by nobody.
#include "HostResources.h"
#include "MfcFixture.h"
#include "appmodule/appmodule.h"

#include <array>
#include <dlfcn.h>
#include <string>

namespace {

struct AppModule {
    const char* path;
    std::string name; // what its PNGI 3 holds
    UINT dialog;      // the dialog template only it has
    void* library = nullptr;
    HMODULE module = nullptr;
    CWinApp* (*ownApp)() = nullptr;
    AppModuleAnswers (*ask)() = nullptr;
    bool (*makesDialog)(UINT, HWND) = nullptr;

    template <class F> void resolve(F& f, const char* symbol) {
        f = reinterpret_cast<F>(dlsym(library, symbol));
        ASSERT_NE(f, nullptr) << symbol;
    }

    void load() {
        library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        Dl_info info{};
        ASSERT_NE(dladdr(dlsym(library, kHostResourceTableSymbol), &info), 0);
        module = static_cast<HMODULE>(info.dli_fbase);
        resolve(ownApp, "appModuleOwnApp");
        resolve(ask, "appModuleAsk");
        resolve(makesDialog, "appModuleMakesDialog");
    }

    void unload() {
        ASSERT_EQ(dlclose(library), 0);
        library = nullptr;
        EXPECT_EQ(dlopen(path, RTLD_NOW | RTLD_NOLOAD), nullptr) << name << " stayed mapped";
    }
};

std::string resourceText(HMODULE module) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(3), L"PNGI");
    if (found == nullptr)
        return "(none)";
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data != nullptr ? std::string(data, SizeofResource(module, found)) : std::string("(unreadable)");
}

class ModuleState : public MfcFixture {
protected:
    void TearDown() override {
        for (AppModule& m : modules)
            if (m.library != nullptr)
                dlclose(m.library);
        MfcFixture::TearDown();
    }

    // What a loaded module must answer from inside itself: its own application, instance and resources, and its own
    // dialog template made, not the other module's (the program has template 20 as well).
    void expectAnswersItsOwn(const AppModule& m, const AppModule& other) {
        SCOPED_TRACE(m.name);
        const AppModuleAnswers answers = m.ask();
        EXPECT_EQ(answers.app, m.ownApp());
        EXPECT_EQ(answers.resourceHandle, m.module);
        EXPECT_EQ(answers.instanceHandle, m.module);
        EXPECT_EQ(resourceText(answers.resourceHandle), m.name);
        EXPECT_TRUE(m.makesDialog(m.dialog, hostWindow().m_hWnd)) << "its own template " << m.dialog;
        EXPECT_FALSE(m.makesDialog(other.dialog, hostWindow().m_hWnd)) << "the other's template " << other.dialog;
    }

    // The program made no application: the modules' are not its.
    void expectProgramHasNone() {
        EXPECT_EQ(AfxGetApp(), nullptr);
        EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
        EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    }

    std::array<AppModule, 2> modules{AppModule{APP_MODULE_FIRST_PATH, "the first module", 20},
                                     AppModule{APP_MODULE_SECOND_PATH, "the second module", 21}};
};

TEST_F(ModuleState, EachModuleAnswersItsOwnApplicationWhicheverLoadedLast) {
    struct Case {
        const char* what;
        size_t loadedFirst;
    };
    const Case cases[] = {{"first, then second", 0}, {"second, then first", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppModule& early = modules[c.loadedFirst];
        AppModule& late = modules[1 - c.loadedFirst];
        ASSERT_NO_FATAL_FAILURE(early.load());
        expectAnswersItsOwn(early, late);
        ASSERT_NO_FATAL_FAILURE(late.load());
        expectAnswersItsOwn(early, late);
        expectAnswersItsOwn(late, early);
        expectProgramHasNone();

        // The one loaded last goes: the other keeps its own, the program still has none.
        ASSERT_NO_FATAL_FAILURE(late.unload());
        expectAnswersItsOwn(early, late);
        expectProgramHasNone();

        // Loaded again, it has a new application, answered instead of the one that went.
        ASSERT_NO_FATAL_FAILURE(late.load());
        expectAnswersItsOwn(late, early);
        expectAnswersItsOwn(early, late);

        ASSERT_NO_FATAL_FAILURE(early.unload());
        expectAnswersItsOwn(late, early);
        ASSERT_NO_FATAL_FAILURE(late.unload());
        expectProgramHasNone();
    }
}

TEST_F(ModuleState, AProgramsOwnApplicationIsNotAModulesAndAModuleIsNotTheProgramsWhileBothLive) {
    ASSERT_NO_FATAL_FAILURE(modules[0].load());
    {
        CWinApp programApp;
        EXPECT_EQ(AfxGetApp(), &programApp);
        EXPECT_EQ(modules[0].ask().app, modules[0].ownApp());
        EXPECT_EQ(modules[0].ask().resourceHandle, modules[0].module);
    }
    expectProgramHasNone();
    EXPECT_EQ(modules[0].ask().app, modules[0].ownApp());
}

} // namespace
