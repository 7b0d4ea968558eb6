// Any bytes as the plug-in's preferences file: the loader must not crash, leak or hang, whatever the file holds. What
// it loads saves, and that save loaded and saved again gives the same bytes but for the save count, one more; the
// input itself is never written over by a load.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "vkcaipPreferences.h"
#include "win32sim.h"

namespace {

namespace fs = std::filesystem;

// A property that does not hold ends the run, naming its line.
void check(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "%s:%d: the property does not hold\n", __FILE__, line);
        std::abort();
    }
}

fs::path made;

// A folder of the run's own, gone when it ends.
const fs::path& folder() {
    if (made.empty()) {
        std::string pattern = (fs::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr);
        made = pattern;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
    }
    return made;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Whether `twice` is `once` with one whole number one more: the save count each save adds to (strings in a saved
// file may hold raw line breaks and tabs, so the member is not found by its text). A count at the limit passes.
bool countedOnceMore(const std::string& once, const std::string& twice) {
    size_t at = 0;
    while (at < once.size() && at < twice.size() && once[at] == twice[at])
        ++at;
    while (at > 0 && std::isdigit(static_cast<unsigned char>(once[at - 1])))
        --at;
    long long a = 0, b = 0;
    const auto [endA, errorA] = std::from_chars(once.data() + at, once.data() + once.size(), a);
    const auto [endB, errorB] = std::from_chars(twice.data() + at, twice.data() + twice.size(), b);
    if (errorA == std::errc() && a == std::numeric_limits<long long>::max())
        return true;
    return errorA == std::errc() && errorB == std::errc() && b == a + 1 &&
           std::string_view(endA, size_t(once.data() + once.size() - endA)) ==
               std::string_view(endB, size_t(twice.data() + twice.size() - endB));
}

std::unique_ptr<vkc::aip::Preferences> load(const fs::path& file) {
    return std::unique_ptr<vkc::aip::Preferences>(vkc::aip::loadPreferences(file.string()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path input = folder() / "Preferences", once = folder() / "once", twice = folder() / "twice";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    put(input, bytes);
    {
        auto prefs = load(input);
        check(prefs != nullptr);
        check(bytesOf(input) == bytes);
        check(prefs->save(once.string()));
    }
    {
        auto prefs = load(once);
        check(prefs != nullptr && prefs->save(twice.string()));
    }
    if (!countedOnceMore(bytesOf(once), bytesOf(twice)))
        std::fprintf(stderr, "once:\n%s\ntwice:\n%s\n", bytesOf(once).c_str(), bytesOf(twice).c_str());
    check(countedOnceMore(bytesOf(once), bytesOf(twice)));
    std::error_code ignored;
    for (const fs::directory_entry& e : fs::directory_iterator(folder()))
        fs::remove_all(e.path(), ignored);
    win32sim::clearDebugOutput();
    return 0;
}
