#include "vkcaip__HostFailures.h"

namespace vkc::aip {

namespace {

// Only ever grows, so a watch of one plug-in life never mistakes another life's failures for its own.
uint64_t gFailures = 0;
HostErr gLastError = kHostNoErr;

} // namespace

HostErr __countHostFailure(HostErr error) {
    ++gFailures;
    gLastError = error;
    return error;
}

HostFailureWatch::HostFailureWatch() : start_(gFailures) {}

bool HostFailureWatch::failed() const {
    return gFailures != start_;
}

HostErr HostFailureWatch::lastError() const {
    return failed() ? gLastError : kHostNoErr;
}

} // namespace vkc::aip
