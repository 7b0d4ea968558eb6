// Running a program as a user runs it from a shell, for the tests that check the output, status and files of hostsim
// (or of any other program they start). HOSTSIM_PATH, where the build put hostsim, is defined by the test area.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vkctest {

struct Outcome {
    int status = -1;    // the exit status; -1 when the program did not exit by itself
    std::string output; // what the command wrote to its standard output (stderr too when it says 2>&1)
};

// Runs `command` in the shell and reads its output, at most about `limit` bytes of it (a program that writes
// without end must not fill the test's memory).
inline Outcome runShell(const std::string& command, size_t limit = std::string::npos) {
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while (run.output.size() < limit && (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// `text` as one word of the shell, whatever it holds.
inline std::string quoted(const std::string& text) {
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

#ifdef HOSTSIM_PATH
// hostsim with `args` (words of the shell, quoted where they need it), `environment` before it as assignments
// ("A=1 B='x y'"); its standard error joins the output.
inline Outcome runHostsim(const std::string& args, const std::string& environment = {}) {
    return runShell(environment + " " + quoted(HOSTSIM_PATH) + " " + args + " 2>&1");
}
#endif

// Where `line` first stands as a whole line of `output` at or after `from`; npos when it does not.
inline size_t findLine(const std::string& output, const std::string& line, size_t from = 0) {
    const std::string ended = line + "\n";
    for (size_t at = output.find(ended, from); at != std::string::npos; at = output.find(ended, at + 1))
        if (at == 0 || output[at - 1] == '\n')
            return at;
    return std::string::npos;
}

// Each of `lines` stands whole in `output`, each after the one before it: a line given twice must occur twice.
inline void expectInOrder(const std::string& output, const std::vector<std::string>& lines) {
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = findLine(output, line, from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "\"" << line << "\" is not a line after the ones before it in\n" << output;
            return;
        }
        from = at + line.size() + 1;
    }
}

// The run ended with `status` and said `line` whole: a command line hostsim cannot take (status 2) says it first,
// before the usage, and nothing of a session ran; a step or a plug-in that failed says it among the run's lines.
inline void expectRefusal(const Outcome& run, int status, const std::string& line) {
    EXPECT_EQ(run.status, status) << run.output;
    if (status == 2) {
        EXPECT_EQ(run.output.rfind(line + "\nusage: hostsim ", 0), 0u) << run.output;
        EXPECT_EQ(run.output.find("hostsim: loaded"), std::string::npos) << run.output;
    } else {
        EXPECT_NE(findLine(run.output, line), std::string::npos) << run.output;
    }
}

inline bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

} // namespace vkctest
