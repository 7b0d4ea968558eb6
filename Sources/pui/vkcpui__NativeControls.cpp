#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

__NativeControls* gControls = nullptr;

} // namespace

__NativeControls::~__NativeControls() = default;

__NativeControls* __nativeControls() {
    return gControls;
}

void __setNativeControls(__NativeControls* controls) {
    gControls = controls;
}

} // namespace vkc::pui
