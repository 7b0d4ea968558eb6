/*
 * Turns a non-zero answer of the text engine into a C++ exception. throwOnError lets 0 pass and
 * otherwise throws; the constructor writes the message once into the object's own buffer, and
 * what() merely hands that out.
 */
#include "vkcATEException.h"

#include "HostTypes.h"

#include <cstdio>

namespace ATE {

namespace {

// What the engine means by the codes it answers; the host's other codes are named by their four characters alone.
const char* meaningOf(int32_t code) {
    // Each path returns a string literal, so the message never formats a null pointer.
    switch (code) {
    case kHostNotImplementedErr:
        return "a call the engine does not implement";
    case kHostSuiteNotFoundErr:
        return "a suite the host did not supply";
    case kHostBadParameterErr:
        return "a missing or malformed argument";
    case kHostDeadHandleErr:
        return "an object the engine never gave out or has freed";
    case kHostOutOfRangeErr:
        return "a value out of the range the engine holds";
    case kHostBadEncodingErr:
        return "text not valid in its encoding";
    case kHostOutOfMemoryErr:
        return "out of memory";
    case kHostRefusedMessageErr:
        return "a call the engine refuses in its state";
    default:
        return "an error the engine does not describe";
    }
}

// Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where it is
// unsigned they fail the second.
bool printable(char c) {
    return c >= 0x20 && c < 0x7f;
}

} // namespace

// The highest byte comes first: 0x524E4745 gives 'R', 'N', 'G', 'E'. A code of 5 gives three zero
// bytes, so it is written in decimal.
Exception::Exception(int32_t code) : errorCode(code) {
    const auto bits = static_cast<uint32_t>(code);
    const char four[5] = {char(bits >> 24), char(bits >> 16), char(bits >> 8), char(bits), '\0'};
    if (printable(four[0]) && printable(four[1]) && printable(four[2]) && printable(four[3]))
        std::snprintf(text_, sizeof text_, "text engine error '%s': %s", four, meaningOf(code));
    else
        std::snprintf(text_, sizeof text_, "text engine error %d: %s", static_cast<int>(code), meaningOf(code));
}

// The pointer lives only as long as this exception object.
const char* Exception::what() const noexcept {
    return text_;
}

void throwOnError(int32_t code) {
    if (code != 0)
        throw Exception(code);
}

} // namespace ATE
