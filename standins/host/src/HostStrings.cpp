// Host text and file paths: "AI Unicode String Suite" 7 and "AI File Path Suite" 3.
// A host string holds UTF-16; a host path holds a native absolute POSIX path in UTF-8.
#include <cstring>
#include <filesystem>
#include <limits>

#include "HostState.h"
#include "HostXmlText.h"

namespace hostsim {

namespace {

// Keeps strings and paths in two maps of the host state, keyed by handle id, and implements the
// suite entries that make, change, read and dispose of them. Each entry checks its arguments,
// looks up handles with textOf or a map search, and writes results through store or storePath,
// which create an object for a null handle and overwrite a live one. Strings are UTF-16 and paths
// UTF-8, so text crossing between them goes through encodeUtf8 or __utf8Text. The install function
// at the end registers both tables.
constexpr const char* kStrings = "AI Unicode String Suite";
constexpr int32_t kStringsVersion = 7;
constexpr const char* kPaths = "AI File Path Suite";
constexpr int32_t kPathsVersion = 3;

// No host string grows past this many code units; a larger request answers out-of-memory instead of exhausting it.
constexpr size_t kMaxUnits = size_t(1) << 28;

bool isSurrogate(uint32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

void appendCodePoint(std::u16string& out, uint32_t c) {
    if (c < 0x10000) {
        out.push_back(char16_t(c));
    } else {
        // Splits the 20 bits left after the subtraction into two units. U+1F600 leaves 0xF600: the
        // high ten bits, 0x3D, give 0xD83D and the low ten, 0x200, give 0xDE00.
        c -= 0x10000;
        out.push_back(char16_t(0xD800 + (c >> 10)));
        out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    }
}

// Walks code points; a lone surrogate counts as one code point of its own value.
template <class Visit> void forEachCodePoint(const std::u16string& s, Visit&& visit) {
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the
        // very end falls through as a lone one.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        // A visitor that answers false ends the walk early; getChar stops this way at its index.
        if (!visit(c))
            return;
    }
}

// A lone surrogate has no UTF-8 form; it becomes U+FFFD rather than failing the whole text.
std::string encodeUtf8(const std::u16string& s) {
    std::string out;
    forEachCodePoint(s, [&](uint32_t c) {
        if (isSurrogate(c))
            c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
        return true;
    });
    return out;
}

// The two encodings accepted are both handled as UTF-8: initialize and getAs only check the value
// and never branch on it.
bool knownEncoding(int32_t encoding) {
    return encoding == kHostPlatformEncoding || encoding == kHostUTF8Encoding;
}

// Stores text into *str: a new string when *str is null, the live one changed in place otherwise.
HostErr store(__HostState& s, HostUnicodeStringRef* str, std::u16string text) {
    // Only a null handle makes a new string. A disposed handle that the caller did not reset is
    // looked up by its old id, so it answers dead instead of quietly becoming a new object.
    if (*str == nullptr) {
        uint64_t id = newHandleId();
        s.strings[id] = std::move(text);
        *str = handleRef<HostUnicodeStringRef>(id);
        return kHostNoErr;
    }
    auto it = s.strings.find(handleId(*str));
    if (it == s.strings.end())
        return kHostDeadHandleErr;
    it->second = std::move(text);
    return kHostNoErr;
}

// The text of a string argument: null stands for the empty string; a dead handle gives null.
const std::u16string* textOf(const __HostState& s, HostUnicodeStringRef str) {
    // Static, so the pointer returned for a null handle stays valid after the call.
    static const std::u16string empty;
    if (!str)
        return &empty;
    auto it = s.strings.find(handleId(str));
    return it == s.strings.end() ? nullptr : &it->second;
}

HostErr initialize(HostUnicodeStringRef* str, const char* bytes, int32_t byteCount, int32_t encoding) {
    return runEntry(kStrings, kStringsVersion, 0, [&](__HostState& s) -> HostErr {
        if (!str || byteCount < 0 || (!bytes && byteCount > 0))
            return kHostBadParameterErr;
        if (!knownEncoding(encoding))
            return kHostBadEncodingErr;
        std::u16string text;
        // The text is decoded into a local first, so refused bytes leave *str and the string
        // behind it unchanged.
        if (!__utf8Text(std::string_view(bytes, size_t(byteCount)), __Utf8Bad::refuse, &text))
            return kHostBadEncodingErr;
        return store(s, str, std::move(text));
    });
}

HostErr initializeUTF16(HostUnicodeStringRef* str, const char16_t* text, int32_t length) {
    return runEntry(kStrings, kStringsVersion, 1, [&](__HostState& s) -> HostErr {
        if (!str || !text || length < -1)
            return kHostBadParameterErr;
        // A length of -1 reads up to the terminating zero; any other length is taken as given, so
        // zeros inside the text are kept. Null text is refused even at length 0, whereas
        // initialize takes null bytes with a zero count.
        return store(s, str, length == -1 ? std::u16string(text) : std::u16string(text, size_t(length)));
    });
}

HostErr initializeRepeated(HostUnicodeStringRef* str, int32_t count, uint32_t codePoint) {
    return runEntry(kStrings, kStringsVersion, 2, [&](__HostState& s) -> HostErr {
        if (!str || count < 0 || isSurrogate(codePoint) || codePoint > 0x10FFFF)
            return kHostBadParameterErr;
        // Counts two units for each code point, the surrogate pair case, whatever the code point
        // is: the largest count accepted is 2^27, also for characters that need one unit. The
        // check comes before the loop so that nothing is built for a refused count.
        if (size_t(count) * 2 > kMaxUnits)
            return kHostOutOfMemoryErr;
        std::u16string text;
        for (int32_t i = 0; i < count; ++i)
            appendCodePoint(text, codePoint);
        return store(s, str, std::move(text));
    });
}

HostErr dispose(HostUnicodeStringRef str) {
    return runEntry(kStrings, kStringsVersion, 3, [&](__HostState& s) -> HostErr {
        // Disposing of null is no error, but a handle whose string is gone answers dead.
        if (!str)
            return kHostNoErr;
        return s.strings.erase(handleId(str)) ? kHostNoErr : kHostDeadHandleErr;
    });
}

HostErr append(HostUnicodeStringRef* str, HostUnicodeStringRef other) {
    return runEntry(kStrings, kStringsVersion, 4, [&](__HostState& s) -> HostErr {
        if (!str)
            return kHostBadParameterErr;
        const std::u16string* tail = textOf(s, other);
        const std::u16string* head = textOf(s, *str);
        if (!tail || !head)
            return kHostDeadHandleErr;
        if (head->size() + tail->size() > kMaxUnits)
            return kHostOutOfMemoryErr;
        // The sum is a new string, complete before store touches the map, so appending a string to
        // itself works: "ab" becomes "abab". With *str null, head is the empty text and the result
        // gets a handle of its own.
        return store(s, str, *head + *tail);
    });
}

HostErr copy(HostUnicodeStringRef* str, HostUnicodeStringRef source) {
    return runEntry(kStrings, kStringsVersion, 6, [&](__HostState& s) -> HostErr {
        if (!str)
            return kHostBadParameterErr;
        const std::u16string* text = textOf(s, source);
        if (!text)
            return kHostDeadHandleErr;
        return store(s, str, *text);
    });
}

HostErr getChar(HostUnicodeStringRef str, int32_t index, uint32_t* codePoint) {
    return runEntry(kStrings, kStringsVersion, 8, [&](__HostState& s) -> HostErr {
        if (!codePoint)
            return kHostBadParameterErr;
        const std::u16string* text = textOf(s, str);
        if (!text)
            return kHostDeadHandleErr;
        int32_t at = 0;
        bool found = false;
        forEachCodePoint(*text, [&](uint32_t c) {
            // The index counts code points, not units: in U+1F600 followed by "a", index 1 is "a"
            // although it is the third unit. A negative index or one past the end matches nothing
            // and answers out of range.
            if (at++ == index) {
                *codePoint = c;
                found = true;
                return false;
            }
            return true;
        });
        return found ? kHostNoErr : kHostOutOfRangeErr;
    });
}

int32_t length(HostUnicodeStringRef str) {
    // Counts code points, so a surrogate pair adds 1 here and 2 in getUTF16Buffer. A dead handle
    // gives 0, the same as an empty string.
    return runValueEntry(kStrings, kStringsVersion, 14, int32_t(0), [&](__HostState& s) {
        const std::u16string* text = textOf(s, str);
        int32_t count = 0;
        if (text)
            forEachCodePoint(*text, [&](uint32_t) { return ++count, true; });
        return count;
    });
}

int32_t getUTF16Buffer(HostUnicodeStringRef str, const char16_t** buffer) {
    // Cleared before anything else, so a null or dead handle leaves a null pointer beside the zero
    // length.
    if (buffer)
        *buffer = nullptr;
    return runValueEntry(kStrings, kStringsVersion, 32, int32_t(0), [&](__HostState& s) {
        auto it = s.strings.find(handleId(str));
        if (!str || it == s.strings.end())
            return int32_t(0);
        // Points into the stored string itself, not a copy: it holds only until that string is
        // changed or disposed of. The returned length is in units.
        if (buffer)
            *buffer = it->second.c_str();
        return int32_t(it->second.size());
    });
}

HostErr getAs(HostUnicodeStringRef str, int32_t encoding, char** block, int32_t* byteCount) {
    return runEntry(kStrings, kStringsVersion, 33, [&](__HostState& s) -> HostErr {
        if (!block || !byteCount)
            return kHostBadParameterErr;
        *block = nullptr;
        *byteCount = 0;
        if (!knownEncoding(encoding))
            return kHostBadEncodingErr;
        const std::u16string* text = textOf(s, str);
        if (!text)
            return kHostDeadHandleErr;
        std::string bytes = encodeUtf8(*text);
        // The count goes out as int32_t, and UTF-8 can take three bytes for one unit, so the size
        // is checked before the cast.
        if (bytes.size() > size_t(std::numeric_limits<int32_t>::max()))
            return kHostOutOfMemoryErr;
        // A zero after the bytes, uncounted, so the block also reads as C text.
        char* out = static_cast<char*>(std::malloc(bytes.size() + 1));
        if (!out)
            return kHostOutOfMemoryErr;
        std::memcpy(out, bytes.data(), bytes.size());
        out[bytes.size()] = 0;
        s.blocks.insert(out);
        *block = out;
        *byteCount = int32_t(bytes.size());
        return kHostNoErr;
    });
}

// Paths are kept absolute and lexically normal, so both text forms and every way of making a path agree.
bool normalPath(const std::string& text, std::string* out) {
    if (text.empty() || text.find('\0') != std::string::npos)
        return false;
    std::filesystem::path p(text);
    if (p.is_relative()) {
        std::error_code ec;
        // A relative path is put under the process's working directory: in /tmp, "a/../b/" becomes
        // "/tmp/a/../b/", then "/tmp/b/", and the loop below leaves "/tmp/b". The work is on the
        // text alone, so the file need not exist and links are not followed.
        p = std::filesystem::current_path(ec) / p;
        if (ec)
            return false;
    }
    std::string normal = p.lexically_normal().string();
    // Stops at one character so that the root stays "/".
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    *out = normal;
    return true;
}

// The same rule as store, for the path map: null creates, live is overwritten, dead is an error.
HostErr storePath(__HostState& s, HostFilePathRef* path, std::string text) {
    if (*path == nullptr) {
        uint64_t id = newHandleId();
        s.paths[id] = std::move(text);
        *path = handleRef<HostFilePathRef>(id);
        return kHostNoErr;
    }
    auto it = s.paths.find(handleId(*path));
    if (it == s.paths.end())
        return kHostDeadHandleErr;
    it->second = std::move(text);
    return kHostNoErr;
}

HostErr disposePath(HostFilePathRef path) {
    return runEntry(kPaths, kPathsVersion, 1, [&](__HostState& s) -> HostErr {
        if (!path)
            return kHostNoErr;
        return s.paths.erase(handleId(path)) ? kHostNoErr : kHostDeadHandleErr;
    });
}

HostErr setFromText(HostUnicodeStringRef text, HostBool, HostFilePathRef* path) {
    return runEntry(kPaths, kPathsVersion, 15, [&](__HostState& s) -> HostErr {
        if (!path)
            return kHostBadParameterErr;
        const std::u16string* units = textOf(s, text);
        if (!units)
            return kHostDeadHandleErr;
        std::string normal;
        // Null text counts as empty, which normalPath refuses, so it answers bad parameter rather
        // than dead handle.
        if (!normalPath(encodeUtf8(*units), &normal))
            return kHostBadParameterErr;
        return storePath(s, path, std::move(normal));
    });
}

HostErr setFromSpecification(const HostPlatformFileSpec* file, HostFilePathRef* path) {
    return runEntry(kPaths, kPathsVersion, 16, [&](__HostState& s) -> HostErr {
        if (!file || !path)
            return kHostBadParameterErr;
        // The search stays within the array, so a path that fills it without a closing zero is
        // refused instead of read past its end.
        const void* end = std::memchr(file->path, 0, sizeof(file->path));
        if (!end)
            return kHostBadParameterErr;
        std::string normal;
        if (!normalPath(std::string(file->path, static_cast<const char*>(end)), &normal))
            return kHostBadParameterErr;
        return storePath(s, path, std::move(normal));
    });
}

HostErr pathText(__HostState& s, HostFilePathRef path, HostUnicodeStringRef* text) {
    if (!text || !path)
        return kHostBadParameterErr;
    auto it = s.paths.find(handleId(path));
    if (it == s.paths.end())
        return kHostDeadHandleErr;
    std::u16string units;
    // A path made from a file specification keeps its native bytes unchecked, so this is where one
    // that is not UTF-8 is found out.
    if (!__utf8Text(it->second, __Utf8Bad::refuse, &units))
        return kHostBadEncodingErr;
    return store(s, text, std::move(units));
}

HostErr getFullPath(HostFilePathRef path, HostBool, HostUnicodeStringRef* text) {
    return runEntry(kPaths, kPathsVersion, 17, [&](__HostState& s) { return pathText(s, path, text); });
}

HostErr getPath(HostFilePathRef path, HostBool, HostUnicodeStringRef* text) {
    // Gives the same text as getFullPath; neither entry uses its flag.
    return runEntry(kPaths, kPathsVersion, 20, [&](__HostState& s) { return pathText(s, path, text); });
}

} // namespace

// Lets code outside this file use encodeUtf8, which the unnamed namespace hides.
std::string hostUtf8(const std::u16string& text) {
    return encodeUtf8(text);
}

void installStringSuites(Host& host) {
    // The braces initialise the whole table, so no entry left unassigned below holds an
    // indeterminate value.
    HostAIUnicodeStringSuite strings{};
    strings.initialize = &initialize;
    strings.initializeUTF16 = &initializeUTF16;
    strings.initializeRepeated = &initializeRepeated;
    strings.dispose = &dispose;
    strings.append = &append;
    strings.copy = &copy;
    strings.getChar = &getChar;
    strings.length = &length;
    strings.getUTF16Buffer = &getUTF16Buffer;
    strings.getAs = &getAs;
    host.installSuite(kStrings, kStringsVersion, strings);

    HostAIFilePathSuite paths{};
    paths.dispose = &disposePath;
    paths.setFromText = &setFromText;
    paths.setFromSpecification = &setFromSpecification;
    paths.getFullPath = &getFullPath;
    paths.getPath = &getPath;
    host.installSuite(kPaths, kPathsVersion, paths);
}

} // namespace hostsim
