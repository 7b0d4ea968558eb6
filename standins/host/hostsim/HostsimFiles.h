// The files hostsim writes for a session before the plug-in loads: folders made with the permissions asked for, and
// the plug-in's preferences preset in its own file.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace hostsim::cli {

// Makes the folder with these permissions unless it is there (the folders above it too); false when it cannot be made
// or something that is not a folder is in the way.
bool makeFolder(const std::string& path, mode_t permissions, std::string* error);

// Sets the application's mode in its preferences file under the base folder, the file's other members and their
// order kept. A missing file becomes one holding only the mode; a file that cannot be read, or holds no object
// "Prefs", is left as it is.
bool setModeInPreferences(const std::string& base, int32_t mode, std::string* error);

} // namespace hostsim::cli
