/*
 * Keeps a process-wide map from handle values to shared kernel objects, guarded by one mutex.
 * Registering stores a reference under a fresh value, lookup hands out another, and closing drops
 * the table's own. An object therefore outlives its handle while a caller still holds it.
 */
#include "win32_handles.h"
#include "win32_error.h"

#include <map>
#include <mutex>

namespace {

struct Table {
    std::mutex lock;
    uintptr_t next = 0x1000;
    std::map<uintptr_t, std::shared_ptr<win32impl::KernelObject>> objects;
};

Table& table() {
    static Table* t = new Table; // outlives every static destructor that may still close a handle
    return *t;
}

} // namespace

namespace win32impl {

HANDLE registerHandle(std::shared_ptr<KernelObject> object) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    const uintptr_t h = t.next;
    t.next += 4;
    t.objects.emplace(h, std::move(object));
    return reinterpret_cast<HANDLE>(h);
}

std::shared_ptr<KernelObject> lookupHandle(HANDLE handle) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool closeHandle(HANDLE handle) {
    // Must be declared before the guard, as locals are destroyed in reverse order; an object's
    // destructor that closed another handle would otherwise deadlock.
    std::shared_ptr<KernelObject> doomed; // destroyed after the table's lock is released
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end())
        return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
    return true;
}

} // namespace win32impl
