// The host's code for a public case code of TextRange (kUpperCase 0, kLowerCase 1, kTitleCase 2, kSentenceCase 3),
// shared by a range and a set of ranges; -1 for a code that has none.
#pragma once

#include "vkccoreTextRange.h"

#include <cstdint>

namespace vkc::core {

inline int32_t __hostCaseCode(int32_t caseCode) {
    switch (caseCode) {
    case TextRange::kUpperCase:
        return 0;
    case TextRange::kLowerCase:
        return 1;
    case TextRange::kTitleCase:
        return 2;
    case TextRange::kSentenceCase:
        return 3;
    default:
        return -1;
    }
}

} // namespace vkc::core
