// Public file and folder functions over the platform layer. Paths are used byte for byte, as there.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// Blanks around the path and trailing separators are ignored ("/" stays the root).
bool pathExists(const std::string& path);
// Creates the last component with the given Unix permission bits; false when it exists, the parent is missing or
// the path is not valid UTF-8.
bool createFolder(const std::string& path, int32_t permissions);
// The per-user application-data folder joined with `name` ("" when there is none), made when `create` is set.
std::string appDataFolderPath(const std::string& name, bool create);

} // namespace vkc::core
