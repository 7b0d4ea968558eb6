#include "vkcaip__EventDispatcher.h"

namespace vkc::aip {

struct __EventDispatcher::State {};

__EventDispatcher::__EventDispatcher() : state_(std::make_unique<State>()) {}

__EventDispatcher::~__EventDispatcher() = default;

} // namespace vkc::aip
