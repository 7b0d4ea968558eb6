#include "win32_input.h"
#include "win32_state.h"
#include "win32sim.h"
#include "win32sim_input.h"

// First cut: the interface compiles; the input paths follow.

extern "C" SHORT GetKeyState(int virtualKey)
{
    return static_cast<SHORT>(GetAsyncKeyState(virtualKey) & 0x8000);
}

extern "C" BOOL TrackMouseEvent(LPTRACKMOUSEEVENT)
{
    return FALSE;
}

extern "C" BOOL GetCursorPos(LPPOINT)
{
    return FALSE;
}

extern "C" BOOL GetCursorInfo(PCURSORINFO)
{
    return FALSE;
}

extern "C" BOOL SetCursorPos(int, int)
{
    return FALSE;
}

extern "C" HWND WindowFromPoint(POINT)
{
    return nullptr;
}

extern "C" UINT GetDoubleClickTime()
{
    return 500;
}

namespace win32sim {

void mouseMove(POINT) {}
void mouseDown(MouseButton) {}
void mouseUp(MouseButton) {}
bool click(HWND, POINT, MouseButton)
{
    return false;
}
bool doubleClick(HWND, POINT, MouseButton)
{
    return false;
}
POINT cursorPos()
{
    return POINT{0, 0};
}
void keyDown(int) {}
void keyUp(int) {}
void typeText(const std::string&) {}
void setModifiers(unsigned) {}
bool clickButton(HWND, const std::string&)
{
    return false;
}
void pressKey(int) {}
bool closeWindow(HWND hwnd)
{
    return PostMessageW(hwnd, WM_CLOSE, 0, 0);
}
void resetInput() {}

} // namespace win32sim
