// The host's basic types and the header every message record starts with.
// Shared by the framework and the simulated host; plain C layout, no behaviour.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// 0 is success; anything else is one of the host's four-character error codes.
typedef int32_t HostErr;
// The host's boolean is one byte.
typedef uint8_t HostBool;

constexpr HostErr kHostNoErr = 0;

// Builds a four-character code the way the host writes them: first character in the high byte.
constexpr uint32_t hostFourCC(const char (&s)[5]) {
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

// Opaque reference the host gives each loaded plug-in.
typedef struct HostPluginOpaque* HostPluginRef;
// Opaque references to host objects: a lock on a plug-in, a Unicode string, a file path.
typedef struct HostAccessOpaque* HostAccessRef;
typedef struct HostUnicodeStringOpaque* HostUnicodeStringRef;
typedef struct HostFilePathOpaque* HostFilePathRef;

// A file as the host names it to a plug-in: a native, zero-terminated path in the platform encoding (UTF-8).
enum : uint32_t { kHostMaxPath = 4096 };
struct HostPlatformFileSpec {
    char path[kHostMaxPath];
};

// Character encodings the host converts between.
enum : int32_t {
    kHostPlatformEncoding = 0,
    kHostUTF8Encoding = 1,
};

struct HostBasicSuite;

// The header of every message record the host sends.
struct HostMessageData {
    uint32_t checkWord; // 'SPCk'
    HostPluginRef self;
    void* globals;
    const HostBasicSuite* basic;
};

enum : uint32_t { kHostCheckWord = 0x5350436B };

// The host's own error codes (any non-zero value is a failure).
constexpr HostErr hostErrCode(const char (&s)[5]) {
    return HostErr(hostFourCC(s));
}
constexpr HostErr kHostNotImplementedErr = hostErrCode("NIMP"); // a suite entry nobody has written yet
constexpr HostErr kHostSuiteNotFoundErr = hostErrCode("SNFD");  // unknown (name, version), or the suite was refused
constexpr HostErr kHostBadParameterErr = hostErrCode("PARM");   // null or malformed argument
constexpr HostErr kHostDeadHandleErr = hostErrCode("DEAD");     // a handle the host never gave out or has disposed
constexpr HostErr kHostOutOfRangeErr = hostErrCode("RNGE");     // an index past the end
constexpr HostErr kHostBadEncodingErr = hostErrCode("ENCD");    // text not valid in its encoding, or unknown encoding
constexpr HostErr kHostOutOfMemoryErr = hostErrCode("MEM!");
constexpr HostErr kHostRefusedMessageErr = hostErrCode("RFSD"); // a message the plug-in cannot take in its state
constexpr HostErr kHostCallbackFailedErr = hostErrCode("FAIL"); // the plug-in's handler of the message failed

// A slot of a suite table that nobody in this project calls.
typedef HostErr (*HostUnusedEntry)();

// The exported entry point of a plug-in.
typedef HostErr (*HostPluginMainProc)(const char* caller, const char* selector, void* message);
}

// Pins a named suite slot to its entry number, so a slot declared at the wrong position does not compile.
#define HOST_SUITE_ENTRY(Suite, member, entry)                                                                         \
    static_assert(offsetof(Suite, member) == (entry) * sizeof(void*), #Suite "::" #member " must be entry " #entry)

// A named slot's entry number, for tables of the host that list entries: an entry inserted before it moves it along.
#define HOST_ENTRY_NUMBER(Suite, member) int(offsetof(Suite, member) / sizeof(void*))

// Declares `count` unused slots in a suite struct.
#define HOST_UNUSED_ENTRIES(name, count) HostUnusedEntry name[count]
