/*
 * Forwards file queries to the platform layer, tidying the path only for the existence check.
 */
#include "vkccoreFiles.h"

#include "vkcplatFiles.h"
#include "vkcplatStringUtils.h"

namespace vkc::core {

bool pathExists(const std::string& path) {
    std::string trimmed = vkc::plat::trimWhitespace(path);
    // Stopping at one character keeps the root: "/a/b//" becomes "/a/b" and "//" becomes "/".
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return vkc::plat::pathExists(trimmed);
}

bool createFolder(const std::string& path, int32_t permissions) {
    return vkc::plat::createFolderWithPermissions(path, permissions);
}

std::string appDataFolderPath(const std::string& name, bool create) {
    return vkc::plat::appDataFolderPath(name, create);
}

} // namespace vkc::core
