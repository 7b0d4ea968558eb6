#include "vkccore__IntNotifierContainer.h"

#include "vkccoreCallback.h"

namespace vkc::core {

namespace {
// Never reset; wrapping after 2^32 containers is accepted.
uint32_t gLastSerial = 0;
} // namespace

__NotifierImpl::~__NotifierImpl() {
    delete callback;
}

__IntNotifierData::~__IntNotifierData() {
    delete impl;
}

__IntNotifierContainer::__IntNotifierContainer() : serial(++gLastSerial), key(int32_t(serial)) {}

__IntNotifierContainer::~__IntNotifierContainer() {
    delete data;
}

} // namespace vkc::core
