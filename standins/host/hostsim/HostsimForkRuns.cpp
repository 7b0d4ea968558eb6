#include "HostsimForkRuns.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hostsim::cli {

namespace {

// What one run may hold: far beyond any command line a caller makes, and a bound on what a wrong caller costs.
struct {
    size_t fieldBytes = 1 << 20;
    unsigned long fields = 4096;
} constexpr kForkRunLimits;

// Standard input read with read(2) into a buffer of its own: the stdio streams stay untouched in this process, so a
// child's are as a fresh process's.
class Request {
public:
    // The next NUL-terminated field; false at the end of input (`*atEnd` when it came before any byte of the field)
    // or past the limit.
    bool field(std::string* text, bool* atEnd) {
        text->clear();
        *atEnd = false;
        for (;;) {
            const size_t nul = buffer_.find('\0', start_);
            if (nul != std::string::npos) {
                text->append(buffer_, start_, nul - start_);
                start_ = nul + 1;
                return true;
            }
            text->append(buffer_, start_, std::string::npos);
            buffer_.clear();
            start_ = 0;
            if (text->size() > kForkRunLimits.fieldBytes) {
                std::fprintf(stderr, "hostsim: --fork-runs: a field is longer than %zu bytes\n",
                             kForkRunLimits.fieldBytes);
                return false;
            }
            char chunk[4096];
            const ssize_t n = read(STDIN_FILENO, chunk, sizeof(chunk));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                *atEnd = text->empty();
                return false;
            }
            buffer_.assign(chunk, size_t(n));
        }
    }

    // A count field: a whole number within the limit.
    bool count(unsigned long* value) {
        std::string text;
        bool atEnd = false;
        if (!field(&text, &atEnd))
            return false;
        char* end = nullptr;
        errno = 0;
        *value = std::strtoul(text.c_str(), &end, 10);
        if (text.empty() || *end != 0 || errno != 0 || *value > kForkRunLimits.fields) {
            std::fprintf(stderr, "hostsim: --fork-runs: \"%s\" is no count up to %lu\n", text.c_str(),
                         kForkRunLimits.fields);
            return false;
        }
        return true;
    }

    // `count` fields into `into`.
    bool fields(unsigned long count, std::vector<std::string>* into) {
        into->resize(count);
        bool atEnd = false;
        for (std::string& text : *into)
            if (!field(&text, &atEnd))
                return false;
        return true;
    }

private:
    std::string buffer_;
    size_t start_ = 0;
};

struct Run {
    std::string folder;
    std::string output;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
};

bool writeLine(long value) {
    const std::string line = std::to_string(value) + "\n";
    for (size_t done = 0; done < line.size();) {
        const ssize_t n = write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// In the child: the run's files, folder and environment, then hostsim itself. Never returns.
[[noreturn]] void playRun(const Run& run, int (*play)(int, char**), const char* self) {
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(output, STDERR_FILENO) < 0) {
        std::fprintf(stderr, "hostsim: --fork-runs: %s: %s\n", run.output.c_str(), std::strerror(errno));
        _exit(127);
    }
    close(input);
    close(output);
    if (chdir(run.folder.c_str()) != 0) {
        std::fprintf(stderr, "hostsim: --fork-runs: %s: %s\n", run.folder.c_str(), std::strerror(errno));
        _exit(127);
    }
    clearenv();
    for (const std::string& variable : run.environment) {
        const size_t equals = variable.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
    }
    std::vector<std::string> arguments{self};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // As main returning: the exit handlers and the sanitizers' end-of-process checks run.
    std::exit(play(int(arguments.size()), argv.data()));
}

} // namespace

int serveForkedRuns(int (*play)(int, char**), const char* self) {
    Request request;
    for (;;) {
        Run run;
        bool atEnd = false;
        unsigned long count = 0;
        if (!request.field(&run.folder, &atEnd))
            return atEnd ? 0 : 2;
        if (!request.field(&run.output, &atEnd) || !request.count(&count) || !request.fields(count, &run.environment) ||
            !request.count(&count) || !request.fields(count, &run.arguments)) {
            std::fprintf(stderr, "hostsim: --fork-runs: the input ends inside a run\n");
            return 2;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::fprintf(stderr, "hostsim: --fork-runs: fork: %s\n", std::strerror(errno));
            return 1;
        }
        if (child == 0) {
            setpgid(0, 0);
            playRun(run, play, self);
        }
        // Both sides make the group, so that it exists before the caller can signal it.
        setpgid(child, child);
        int status = 0;
        if (!writeLine(child))
            return 1;
        while (waitpid(child, &status, 0) < 0)
            if (errno != EINTR) {
                std::fprintf(stderr, "hostsim: --fork-runs: waitpid: %s\n", std::strerror(errno));
                return 1;
            }
        if (!writeLine(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)))
            return 1;
    }
}

} // namespace hostsim::cli
