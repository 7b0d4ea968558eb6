#include "vkcaipMessage.h"

namespace vkc::aip {

Message::~Message() = default;

} // namespace vkc::aip
