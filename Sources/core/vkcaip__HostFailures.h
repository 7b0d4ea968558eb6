// The host calls that failed under wrappers answering no error of their own (a transform, a segment write, a bounds
// read, an art search): a command that must know whether its work held watches the count across it.
#pragma once

#include "HostTypes.h"

#include <cstdint>

namespace vkc::aip {

// Counted for a host call that answers a value rather than an error and gave none where it must have (no key for a
// name, no entry for a key the dictionary holds, no size for an array with elements): the host names no error then.
constexpr HostErr kHostGaveNoValueErr = hostErrCode("NVAL");

// Counts a failed call (`error` is not kHostNoErr); answers `error`.
HostErr __countHostFailure(HostErr error);

// Counts a failed call (an error other than kHostNoErr; a missing suite counts as kHostSuiteNotFoundErr) and answers
// `error` unchanged, so a wrapper can write `if (__noteHostFailure(suite->call(...)) != kHostNoErr)`. Inline: it
// follows every host call of the wrappers, and the call almost always succeeded.
inline HostErr __noteHostFailure(HostErr error) {
    return error == kHostNoErr ? error : __countHostFailure(error);
}

// What failed since the watch was made, across nested watches.
class HostFailureWatch {
public:
    HostFailureWatch();
    bool failed() const;
    // The last error counted, once failed().
    HostErr lastError() const;

private:
    uint64_t start_;
};

} // namespace vkc::aip
