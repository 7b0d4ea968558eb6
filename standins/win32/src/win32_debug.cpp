/*
 * Keeps the text a program sends to the debugger in an in-process list, so that other code can
 * read it back. Both output functions turn their argument into a narrow string and hand it to one
 * recorder, which can also echo it to stderr and append it to a log file. The win32sim functions
 * copy, empty or take the list under the same lock that guards recording. A running count of
 * removed entries keeps positions counted from the start valid after the list is emptied.
 */
#include "win32_debug.h"
#include "win32_text.h"
#include "win32sim.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

struct Capture {
    std::mutex lock;
    std::vector<std::string> entries;
    size_t cleared = 0; // entries written before entries[0]
};

Capture& capture() {
    static Capture* c = new Capture; // never destroyed: static destructors elsewhere may still log
    return *c;
}

bool echoEnabled() {
    static const bool echo = [] {
        const char* v = std::getenv("VKC_DEBUG_ECHO");
        return v != nullptr && std::strcmp(v, "1") == 0;
    }();
    return echo;
}

// VKC_DEBUG_LOG=FILE: every call's text is appended to FILE as well, so that a script reading a program's output
// knows which of its lines the debugger alone was told. Opened once, unbuffered: a crash loses nothing written.
std::FILE* debugLog() {
    static std::FILE* const log = [] {
        const char* path = std::getenv("VKC_DEBUG_LOG");
        std::FILE* file = path != nullptr && *path != 0 ? std::fopen(path, "a") : nullptr;
        if (file)
            std::setvbuf(file, nullptr, _IONBF, 0);
        return file;
    }();
    return log;
}

// The echo is written before the lock is taken, so threads may echo in a different order from the
// list. The log and the list are written under one lock and agree.
void record(std::string text) {
    if (echoEnabled()) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
    Capture& c = capture();
    std::lock_guard<std::mutex> guard(c.lock);
    // The emptiness test must come before back(), which is undefined on an empty string. An empty
    // text still becomes an entry but writes no log line.
    if (std::FILE* log = debugLog(); log && !text.empty())
        std::fprintf(log, "%s%s", text.c_str(), text.back() == '\n' ? "" : "\n");
    c.entries.push_back(std::move(text));
}

} // namespace

extern "C" void OutputDebugStringA(LPCSTR text) {
    record(text != nullptr ? std::string(text) : std::string());
}

extern "C" void OutputDebugStringW(LPCWSTR text) {
    std::string narrow;
    if (text != nullptr) {
        int wlen = 0;
        while (text[wlen] != 0)
            ++wlen;
        if (wlen > 0) {
            // Passing wlen rather than -1 leaves the terminator out of n, so the string gets
            // exactly the converted bytes.
            int n = WideCharToMultiByte(CP_UTF8, 0, text, wlen, nullptr, 0, nullptr, nullptr);
            narrow.resize(static_cast<size_t>(n));
            WideCharToMultiByte(CP_UTF8, 0, text, wlen, narrow.data(), n, nullptr, nullptr);
        }
    }
    record(std::move(narrow));
}

extern "C" BOOL IsDebuggerPresent() {
    return FALSE;
}

namespace win32sim {

std::vector<std::string> debugOutput() {
    Capture& c = capture();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.entries;
}

void clearDebugOutput() {
    Capture& c = capture();
    std::lock_guard<std::mutex> guard(c.lock);
    c.cleared += c.entries.size();
    c.entries.clear();
}

size_t debugOutputWritten() {
    Capture& c = capture();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.cleared + c.entries.size();
}

std::vector<std::string> takeDebugOutput(size_t& first) {
    Capture& c = capture();
    std::lock_guard<std::mutex> guard(c.lock);
    // Read before the count moves on: with 3 cleared and 2 entries held, first is 3 and the next
    // take starts at 5.
    first = c.cleared;
    c.cleared += c.entries.size();
    return std::exchange(c.entries, {});
}

} // namespace win32sim
