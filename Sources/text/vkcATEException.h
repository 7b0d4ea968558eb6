// The error of the text engine's wrappers: a suite call that answered non-zero. No text layer catches it; the entry
// point does.
#pragma once

#include <cstdint>
#include <exception>

namespace ATE {

class Exception : public std::exception {
public:
    explicit Exception(int32_t code) : errorCode(code) {}
    const char* what() const noexcept override;

    int32_t errorCode = 0;
};

// Throws Exception with the code when it is not 0.
void throwOnError(int32_t code);

} // namespace ATE
