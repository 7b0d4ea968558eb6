// The kernel-object handle table behind CloseHandle. Other parts of the stand-in put their own objects here (derive
// from KernelObject), so that one CloseHandle serves them all. Handles are never reused.
#pragma once

#include "win32_types.h"

#include <memory>

namespace win32impl {

struct KernelObject {
    virtual ~KernelObject() = default;
};

HANDLE registerHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> lookupHandle(HANDLE handle); // null for a closed or unknown handle

template <class T> std::shared_ptr<T> lookupHandleAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(lookupHandle(handle));
}

bool closeHandle(HANDLE handle); // false for a closed or unknown handle

} // namespace win32impl
