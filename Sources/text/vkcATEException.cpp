#include "vkcATEException.h"

namespace ATE {

const char* Exception::what() const noexcept {
    return "Unknown exception";
}

void throwOnError(int32_t code) {
    if (code != 0)
        throw Exception(code);
}

} // namespace ATE
