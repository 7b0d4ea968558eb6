/*
 * Hands text replacement unchanged to the platform layer's helper, adding no checks itself.
 */
#include "qzStrings.h"

#include "vkcplatStringUtils.h"

namespace qz {

std::string replaceAll(const std::string& text, const std::string& token, const std::string& replacement) {
    return vkc::plat::replaceAll(text, token, replacement);
}

} // namespace qz
