#include "vkccore__IntWindowContainer.h"

namespace vkc::core {

namespace {
uint32_t gLastWindowId = 0;
} // namespace

__IntWindowData::~__IntWindowData() = default;

__IntWindowContainer::__IntWindowContainer() : id(++gLastWindowId), key(int32_t(id)) {}

__IntWindowContainer::~__IntWindowContainer() {
    delete data;
}

} // namespace vkc::core
