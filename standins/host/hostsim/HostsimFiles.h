// The files hostsim writes for a session before the plug-in loads: folders made with the permissions asked for, and
// a plug-in's settings preset in its own files.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace hostsim::cli {

// Makes the folder with these permissions unless it is there (the folders above it too); false when it cannot be made
// or something that is not a folder is in the way.
bool makeFolder(const std::string& path, mode_t permissions, std::string* error);

// Sets the member KEY (member names separated by "/") of the JSON file FILE under the base folder to VALUE, read as
// the framework reads JSON, else taken as a string. The file is read and written by the framework's own reader and
// writer, so the plug-in reads what it would have saved: every other member as the framework writes it (a file it
// saved comes back byte for byte but for the member), links followed and the mode kept. A missing file becomes one
// holding only the member (its folders made with mode 0700); a file that cannot be read, is not JSON to the
// framework or lacks an object on the way to the member is left as it is, and false comes with "PATH: REASON".
bool presetPreference(const std::string& base, const std::string& file, const std::string& key,
                      const std::string& value, std::string* error);

} // namespace hostsim::cli
