// The exception that carries a host error code out of a failed suite call of the host-string classes.
#pragma once

#include "HostTypes.h"

#include <exception>

namespace ai {

class Error : public std::exception {
public:
    // Raised when a suite these classes need cannot be had: there is no table to call through.
    static constexpr HostErr kSuiteUnavailable = kHostSuiteNotFoundErr;

    explicit Error(HostErr code) noexcept : code_(code) {}
    ~Error() override;
    const char* what() const noexcept override;

    HostErr code() const noexcept { return code_; }

private:
    HostErr code_;
};

// 0 for success; otherwise throws Error with the code.
HostErr throwIfError(HostErr code);

} // namespace ai
