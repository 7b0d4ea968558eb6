// Running the hostsim program as a user runs it, for the tests that check its output, status and files.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace hosttest {

struct Outcome {
    int status = -1;
    std::string output; // stdout and stderr together
};

// `environment` goes before the command as shell assignments ("A=1 B='x y'").
inline Outcome runHostsim(const std::string& args, const std::string& environment = {}) {
    Outcome run;
    std::string command = environment + " '" + HOST_TEST_HOSTSIM + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0)
        run.output.append(buf, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

inline bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

inline std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace hosttest
