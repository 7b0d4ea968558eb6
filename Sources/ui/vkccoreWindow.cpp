#include "vkccoreWindow.h"

#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<int32_t, __IntWindowContainer>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->windowRegistry : nullptr;
}

} // namespace

Window::Window() : container_(new __IntWindowContainer) {}

Window::~Window() {
    release();
}

void Window::share(const Window& other) {
    Registry::Map* map = registry();
    if (!map || !container_ || !other.container_ || other.container_ == container_)
        return;
    Registry::release(map, container_);
    container_ = other.container_;
    ++container_->refCount;
}

void Window::release() {
    if (Registry::Map* map = registry())
        Registry::release(map, container_);
}

bool Window::isEmpty() const {
    return !container_ || !container_->data;
}

bool Window::operator==(const Window& other) const {
    if (!container_ || !other.container_)
        return !container_ && !other.container_;
    if (!container_->data || !other.container_->data)
        return !container_->data && !other.container_->data;
    return container_->id == other.container_->id;
}

bool Window::operator!=(const Window& other) const {
    return !(*this == other);
}

} // namespace vkc::core
