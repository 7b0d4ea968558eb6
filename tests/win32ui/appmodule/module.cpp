// A module with an application object and a resource table of its own, as a plug-in has: loaded twice over (two
// builds, two tables) by the module state tests, which ask each copy what the afx functions answer from inside it.
#include "appmodule.h"

namespace {
CWinApp theApp;
}

extern "C" {

__attribute__((visibility("default"))) CWinApp* appModuleOwnApp() {
    return &theApp;
}

// What the afx functions answer when this module calls them. (Each is called here, not jumped to in tail position:
// the stand-in tells the calling module by where the call returns to.)
__attribute__((visibility("default"))) AppModuleAnswers appModuleAsk() {
    AppModuleAnswers answers{};
    answers.app = AfxGetApp();
    answers.resourceHandle = AfxGetResourceHandle();
    answers.instanceHandle = AfxGetInstanceHandle();
    return answers;
}

// Makes a dialog from template `id` of whatever module the stand-in reads templates from for this one, as a
// plug-in's dialog is made; true when one was made (it is destroyed again at once).
__attribute__((visibility("default"))) bool appModuleMakesDialog(UINT id, HWND parent) {
    CDialog dialog;
    if (!dialog.Create(id, parent != nullptr ? CWnd::FromHandle(parent) : nullptr))
        return false;
    dialog.DestroyWindow();
    return true;
}
}
