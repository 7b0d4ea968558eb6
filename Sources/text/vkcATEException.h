// The error of the text engine's wrappers: a suite call that answered non-zero. No text layer catches it; the entry
// point does.
#pragma once

#include <cstdint>
#include <exception>

namespace ATE {

class Exception : public std::exception {
public:
    explicit Exception(int32_t code);
    // Names the error: its code as four characters where they are printable (else in decimal), and what it means,
    // such as "text engine error 'RNGE': a value out of the range the engine holds".
    const char* what() const noexcept override;

    int32_t errorCode = 0;

private:
    // Kept in place, so copying the exception as it is thrown cannot fail.
    char text_[112] = {};
};

// Throws Exception with the code when it is not 0.
void throwOnError(int32_t code);

} // namespace ATE
