// The pattern walk shared by the date, time and date-and-time formats: a backslash takes the next character
// literally (a trailing one is dropped), a letter the class knows is replaced by its field, anything else is copied.
#pragma once

#include <string>

namespace vkc::plat {

class __FormatPattern {
public:
    // field(c, out) appends the field for letter c and answers true, or answers false to have c copied.
    template <class Field> static std::string expand(const std::string& pattern, Field&& field) {
        std::string out;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == '\\') {
                if (i + 1 < pattern.size()) {
                    out += pattern[++i];
                }
            } else if (!field(c, out)) {
                out += c;
            }
        }
        return out;
    }
};

} // namespace vkc::plat
