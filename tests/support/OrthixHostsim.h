// Orthix's settings in hostsim's generic options. The simulated host knows no plug-in: where Orthix keeps its squaring
// mode and how its update check finds its server are Orthix's, and the tests that run Orthix spell them here.
#pragma once

#include <string>
#include <vector>

namespace orthixsim {

// Orthix's preferences file under the user's data folder, and its squaring mode's member in it.
inline const std::string kPreferencesFile = "Quazel/Orthix 16/Preferences";
inline const std::string kModeMember = "Prefs/Orthix mode";

// --pref: the squaring mode stored before Orthix starts (the file's other members kept).
inline std::vector<std::string> mode(const std::string& mode) {
    return {"--pref", kPreferencesFile + ":" + kModeMember + "=" + mode};
}

// --env: Orthix's update check sent to this address.
inline std::vector<std::string> updateServer(const std::string& address) {
    return {"--env", "ORTHIX_UPDATE_SERVER=" + address};
}

// --serve and --env: a server on a loopback port answering `version` as the current version, and a small file at the
// download addresses of a host of this major version; the update check sent there.
inline std::vector<std::string> versionReply(const std::string& version, int hostMajor) {
    const std::string download = "Orthix16-" + std::to_string(hostMajor) + "x32.zip=Zip16";
    return {"--serve", "/check/currentversion.php=" + version,  "--serve", "/software/plugins/win/" + download,
            "--serve", "/software/plugins/winbeta/" + download, "--env",   "ORTHIX_UPDATE_SERVER={server}"};
}

// The arguments as one line for a shell, each quoted.
inline std::string shellWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words)
        line += " '" + word + "'";
    return line;
}

} // namespace orthixsim
