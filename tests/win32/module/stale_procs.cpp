// A module whose procedures stay armed after it is unloaded.
#include "windows.h"

extern "C" {
int staleCalls = 0;
}

extern "C" void CALLBACK staleTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    ++staleCalls;
}

extern "C" LRESULT CALLBACK staleWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ++staleCalls;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
