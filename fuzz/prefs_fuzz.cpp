// Any bytes as the plug-in's preferences file: the loader must not crash, leak or hang, whatever the file holds. What
// it loads saves, and that save loaded and saved again gives the same bytes but for the save count, one more; the
// input itself is never written over by a load.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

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

// The text with its save count one more: the member of the root's "Prefs" itself, on its own line two tabs in
// within that object (a raw line break stands in no string of a saved file), not a member's; nullopt when that count
// is no whole number below the limit.
std::optional<std::string> countedOnce(const std::string& text) {
    const size_t prefs = text.find("\n\t\"Prefs\":");
    const size_t end = prefs == std::string::npos ? std::string::npos : text.find("\n\t}", prefs);
    const std::string key = "\n\t\t\"SaveCount\":";
    const size_t at = end == std::string::npos ? std::string::npos : text.find(key, prefs);
    if (at == std::string::npos || at > end)
        return text;
    const size_t from = at + key.size();
    long long count = 0;
    const auto [stop, error] = std::from_chars(text.data() + from, text.data() + text.size(), count);
    if (error != std::errc() || count == std::numeric_limits<long long>::max())
        return std::nullopt;
    return text.substr(0, from) + std::to_string(count + 1) + text.substr(size_t(stop - text.data()));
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
    if (const std::optional<std::string> expected = countedOnce(bytesOf(once))) {
        if (*expected != bytesOf(twice))
            std::fprintf(stderr, "once:\n%s\ntwice:\n%s\n", bytesOf(once).c_str(), bytesOf(twice).c_str());
        check(*expected == bytesOf(twice));
    }
    std::error_code ignored;
    for (const fs::directory_entry& e : fs::directory_iterator(folder()))
        fs::remove_all(e.path(), ignored);
    win32sim::clearDebugOutput();
    return 0;
}
