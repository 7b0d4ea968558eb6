/*
 * Turns nonzero host codes into exceptions; what() is one fixed text, so only code() tells
 * failures apart.
 */
#include "vkcaiError.h"

namespace ai {

Error::~Error() = default;

const char* Error::what() const noexcept {
    return "host error";
}

HostErr throwIfError(HostErr code) {
    if (code != kHostNoErr)
        throw Error(code);
    return code;
}

} // namespace ai
