/*
 * Keeps one shared table of 256 key states behind a mutex. Input delivery and the simulation calls
 * both change it through press, which turns held flags into press edges. GetAsyncKeyState and
 * keySnapshot read it back. Only the simulation calls advance directChanges, so comparing two
 * snapshots shows whether keys were changed other than by input.
 */
#include "win32_keys.h"
#include "win32_state.h"
#include "win32sim.h"

#include <array>
#include <mutex>

namespace {

struct KeyState {
    bool held = false;
    bool pressedSinceQuery = false;
    bool toggled = false; // flips with every press
};

struct Keyboard {
    std::mutex lock;
    std::array<KeyState, 256> keys{};
    uint64_t directChanges = 0;
};

Keyboard& keyboard() {
    // Never deleted, so the lock and table stay usable while static objects are being destroyed.
    static Keyboard* k = new Keyboard;
    return *k;
}

bool validKey(int vk) {
    return vk >= 0 && vk < 256;
}

void press(KeyState& key, bool held) {
    // Only an up-to-down edge counts: down, down, up flips toggled once.
    if (held && !key.held) {
        key.pressedSinceQuery = true;
        key.toggled = !key.toggled;
    }
    key.held = held;
}

} // namespace

win32impl::KeySnapshot win32impl::keySnapshot() {
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    KeySnapshot out;
    for (size_t i = 0; i < k.keys.size(); ++i)
        out.keys[i] = static_cast<BYTE>((k.keys[i].held ? 0x80 : 0) | (k.keys[i].toggled ? 0x01 : 0));
    out.directChanges = k.directChanges;
    return out;
}

void win32impl::setKeyFromInput(int virtualKey, bool held) {
    if (!validKey(virtualKey))
        return;
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    press(k.keys[static_cast<size_t>(virtualKey)], held);
}

extern "C" SHORT GetAsyncKeyState(int virtualKey) {
    if (!validKey(virtualKey))
        return 0;
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    KeyState& key = k.keys[static_cast<size_t>(virtualKey)];
    unsigned result = key.held ? 0x8000u : 0u;
    if (key.pressedSinceQuery)
        result |= 1u;
    // Reading consumes the press: after a tap the first call returns 1, the next 0.
    key.pressedSinceQuery = false;
    return static_cast<SHORT>(result);
}

namespace win32sim {

void setKeyState(int virtualKey, bool held) {
    if (!validKey(virtualKey))
        return;
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    press(k.keys[static_cast<size_t>(virtualKey)], held);
    ++k.directChanges;
}

void tapKey(int virtualKey) {
    // Leaves the key up but pressedSinceQuery set, and advances directChanges by two.
    setKeyState(virtualKey, true);
    setKeyState(virtualKey, false);
}

void resetKeys() {
    Keyboard& k = keyboard();
    std::lock_guard<std::mutex> guard(k.lock);
    k.keys.fill(KeyState{});
    ++k.directChanges;
}

} // namespace win32sim
