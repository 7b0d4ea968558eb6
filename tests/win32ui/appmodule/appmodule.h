// What a test module with its own application object reports of the afx functions' answers from inside it.
#pragma once

#include "afxwin.h"

// Returned through C linkage (found by name in the loaded module), so a plain C struct: no member initializers.
struct AppModuleAnswers {
    CWinApp* app;
    HINSTANCE resourceHandle;
    HINSTANCE instanceHandle;
};
