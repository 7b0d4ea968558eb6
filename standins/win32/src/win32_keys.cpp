#include "win32_keys.h"
#include "win32sim.h"

#include <array>
#include <mutex>

namespace {

struct KeyState {
    bool held = false;
    bool pressedSinceQuery = false;
};

struct Keyboard {
    std::mutex lock;
    std::array<KeyState, 256> keys{};
};

Keyboard& keyboard()
{
    static Keyboard* k = new Keyboard;
    return *k;
}

bool validKey(int vk)
{
    return vk >= 0 && vk < 256;
}

} // namespace

extern "C" SHORT GetAsyncKeyState(int virtualKey)
{
    if (!validKey(virtualKey))
        return 0;
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    KeyState& key = k.keys[static_cast<size_t>(virtualKey)];
    unsigned result = key.held ? 0x8000u : 0u;
    if (key.pressedSinceQuery)
        result |= 1u;
    key.pressedSinceQuery = false;
    return static_cast<SHORT>(result);
}

namespace win32sim {

void setKeyState(int virtualKey, bool held)
{
    if (!validKey(virtualKey))
        return;
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    KeyState& key = k.keys[static_cast<size_t>(virtualKey)];
    if (held && !key.held)
        key.pressedSinceQuery = true;
    key.held = held;
}

void tapKey(int virtualKey)
{
    setKeyState(virtualKey, true);
    setKeyState(virtualKey, false);
}

void resetKeys()
{
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    k.keys.fill(KeyState{});
}

} // namespace win32sim
