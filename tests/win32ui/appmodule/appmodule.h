// What a test module with its own application object reports of the afx functions' answers from inside it.
#pragma once

#include "afxwin.h"

struct AppModuleAnswers {
    CWinApp* app = nullptr;
    HINSTANCE resourceHandle = nullptr;
    HINSTANCE instanceHandle = nullptr;
};
