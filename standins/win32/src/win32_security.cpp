/*
 * Models the Windows calls for process tokens, user SIDs and security descriptors on top of Unix
 * user ids and mode bits. A token keeps the effective uid, GetTokenInformation hands it out as a
 * SID, and ConvertSidToStringSidW turns that into text. The same text can stand as a trustee in a
 * descriptor string, which is parsed into owner and group permissions. SID texts and descriptors
 * come from LocalAlloc and go back through LocalFree, which also takes descriptors off the live
 * list. The win32sim functions let a test make the token call fail and look at the last descriptor
 * text and the resulting mode.
 */
#include "win32_security.h"

#include "win32_error.h"
#include "win32_handles.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

// A pseudo handle, as on Windows: it is never registered as an object, and OpenProcessToken
// accepts no other process.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

constexpr uint32_t kDescriptorMagic = 0x53444d44;

// What a PSECURITY_DESCRIPTOR points to here: just the Unix mode, not the layout Windows uses, so
// callers must treat it as opaque.
struct Descriptor {
    uint32_t magic;
    int mode;
};

// The uid is taken when the token is opened, so a later change of the effective user does not
// alter an open token.
struct TokenObject : win32impl::KernelObject {
    uid_t uid = 0;
};

// The SID as this stand-in lays it out: a marker and the uid.
struct UnixSid {
    uint32_t magic;
    uint32_t uid;
};
// ConvertSidToStringSidW refuses a SID without this marker.
constexpr uint32_t kSidMagic = 0x53494431;

std::atomic<bool> tokenFails{false};
std::mutex lastTextLock;
std::wstring lastText;
// Live descriptors, so that any other pointer is told apart without being read.
std::mutex descriptorsLock;
std::set<const void*> descriptors;

// Uid 1000 gives S-1-22-1-1000. parseDescriptor compares trustees with this text, so both
// directions have to go through this function.
std::wstring userSidText(uid_t uid) {
    std::wstring text = L"S-1-22-1-";
    for (const char c : std::to_string(uid)) {
        text += static_cast<wchar_t>(c);
    }
    return text;
}

// Rights of one allow entry as owner-class bits (read 4, write 2, execute 1); -1 when not of the accepted form.
int rightsBits(const std::wstring& rights) {
    if (rights == L"GA") {
        return 7;
    }
    static const wchar_t* const codes[] = {L"GR", L"GW", L"GX"};
    static const int bits[] = {4, 2, 1};
    int result = 0;
    size_t pos = 0;
    // Each code is tried once, in the order of the table: GRGW gives 4 + 2 = 6, while GWGR stops
    // after GW with two characters left and is refused. Empty rights leave the result at 0 and are
    // refused too.
    for (int i = 0; i < 3; ++i) {
        if (rights.compare(pos, 2, codes[i]) == 0) {
            result |= bits[i];
            pos += 2;
        }
    }
    return pos == rights.size() && result != 0 ? result : -1;
}

// The mode the text grants, or -1 when the text is not of the accepted form.
int parseDescriptor(const std::wstring& text) {
    if (text.compare(0, 2, L"D:") != 0) {
        return -1;
    }
    const std::wstring user = userSidText(geteuid());
    int mode = 0;
    size_t pos = 2;
    int entries = 0;
    // For uid 1000, D:(A;OICI;GA;;;S-1-22-1-1000)(A;OICI;GR;;;BA) gives 7 << 6 for the user and 4
    // << 3 for BA, together 0740.
    while (pos < text.size()) {
        if (text[pos] != L'(') {
            return -1;
        }
        const size_t close = text.find(L')', pos);
        if (close == std::wstring::npos) {
            return -1;
        }
        const std::wstring entry = text.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        ++entries;
        // type;OICI;rights;;;trustee
        const size_t firstSemi = entry.find(L';');
        // The compared piece is 6 characters long, which is also why the rights start at firstSemi
        // + 6.
        if (firstSemi == std::wstring::npos || entry.compare(firstSemi, 6, L";OICI;") != 0) {
            return -1;
        }
        const std::wstring type = entry.substr(0, firstSemi);
        const size_t rightsStart = firstSemi + 6;
        const size_t rightsEnd = entry.find(L";;;", rightsStart);
        // Three semicolons in a row mean that the two fields between rights and trustee must be
        // empty.
        if (rightsEnd == std::wstring::npos) {
            return -1;
        }
        const std::wstring rights = entry.substr(rightsStart, rightsEnd - rightsStart);
        const std::wstring trustee = entry.substr(rightsEnd + 3);
        if (trustee != user && trustee != L"BA" && trustee != L"SY") {
            return -1;
        }
        // A deny entry is accepted only for GA and contributes no bits.
        if (type == L"D") {
            if (rights != L"GA") {
                return -1;
            }
        } else if (type == L"A") {
            const int bits = rightsBits(rights);
            if (bits < 0) {
                return -1;
            }
            // Entries for SY have their rights checked like the others but set no bits.
            if (trustee == user) {
                mode |= bits << 6;
            } else if (trustee == L"BA") {
                mode |= bits << 3;
            }
        } else {
            return -1;
        }
    }
    // D: with nothing after it passes the loop untouched, so the entry count is what refuses it.
    return entries > 0 ? (mode & 0770) : -1;
}

} // namespace

extern "C" {

HANDLE GetCurrentProcess() {
    return kCurrentProcess;
}

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token) {
    if (!token || process != kCurrentProcess || (desiredAccess & ~TOKEN_QUERY) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Tested after the arguments, so a bad call still reports ERROR_INVALID_PARAMETER while the
    // failure is switched on.
    if (tokenFails) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto object = std::make_shared<TokenObject>();
    object->uid = geteuid();
    *token = win32impl::registerHandle(std::move(object));
    return TRUE;
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD length,
                         PDWORD returnLength) {
    const auto object = win32impl::lookupHandleAs<TokenObject>(token);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (infoClass != TokenUser || !returnLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The SID lies right after the record, inside the caller's buffer.
    const DWORD needed = static_cast<DWORD>(sizeof(TOKEN_USER) + sizeof(UnixSid));
    *returnLength = needed;
    // A caller can ask with a null buffer first: the needed size is already stored, and the error
    // tells it to allocate and call again.
    if (!info || length < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* bytes = static_cast<BYTE*>(info);
    UnixSid sid{kSidMagic, static_cast<uint32_t>(object->uid)};
    std::memcpy(bytes + sizeof(TOKEN_USER), &sid, sizeof sid);
    TOKEN_USER user{};
    // The pointer leads into the caller's own buffer, so the SID lives as long as that buffer, and
    // a byte copy of the buffer still points into the first one.
    user.User.Sid = bytes + sizeof(TOKEN_USER);
    user.User.Attributes = 0;
    std::memcpy(bytes, &user, sizeof user);
    return TRUE;
}

BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text) {
    if (!sid || !text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    UnixSid value{};
    // The whole record is copied before its marker is tested, so the SID must have that many
    // readable bytes; the copy needs no alignment.
    std::memcpy(&value, sid, sizeof value);
    if (value.magic != kSidMagic) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring s = userSidText(value.uid);
    // The caller frees the text with LocalFree. S-1-22-1-1000 takes 14 units, the terminator
    // included.
    auto* out = static_cast<LPWSTR>(LocalAlloc(LPTR, (s.size() + 1) * sizeof(WCHAR)));
    if (!out) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    std::memcpy(out, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
    *text = out;
    return TRUE;
}

BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, PULONG size) {
    const std::wstring given = text ? std::wstring(text) : std::wstring();
    {
        // Stored before any check, so a test can also read a text that was refused; a null text is
        // kept as an empty one.
        std::lock_guard<std::mutex> guard(lastTextLock);
        lastText = given;
    }
    if (!text || !descriptor || revision != SDDL_REVISION_1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int mode = parseDescriptor(given);
    if (mode < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* out = static_cast<Descriptor*>(LocalAlloc(LPTR, sizeof(Descriptor)));
    if (!out) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    out->magic = kDescriptorMagic;
    out->mode = mode;
    {
        // Listed only once both fields are filled in, so whoever finds it in the set reads a
        // complete descriptor.
        std::lock_guard<std::mutex> guard(descriptorsLock);
        descriptors.insert(out);
    }
    *descriptor = out;
    if (size) {
        *size = sizeof(Descriptor);
    }
    return TRUE;
}

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    // A request for 0 bytes becomes 1, because malloc(0) may return null, which would look like a
    // failure.
    void* memory = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    if (!memory) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return memory;
}

HLOCAL LocalFree(HLOCAL memory) {
    {
        // Must come before the free: afterwards another thread could get the same address for a
        // new descriptor, and this erase would drop that one. Null and plain memory are simply not
        // in the set.
        std::lock_guard<std::mutex> guard(descriptorsLock);
        descriptors.erase(memory);
    }
    std::free(memory);
    // Null is how LocalFree reports success.
    return nullptr;
}
}

namespace win32sim {

void setOpenProcessTokenFails(bool fail) {
    tokenFails = fail;
}

std::wstring lastSecurityDescriptorText() {
    std::lock_guard<std::mutex> guard(lastTextLock);
    return lastText;
}

int securityDescriptorMode(PSECURITY_DESCRIPTOR descriptor) {
    // Held while the mode is read, so LocalFree on another thread cannot release the descriptor in
    // between.
    std::lock_guard<std::mutex> guard(descriptorsLock);
    if (!descriptor || descriptors.count(descriptor) == 0) {
        return -1;
    }
    return static_cast<const Descriptor*>(descriptor)->mode;
}

} // namespace win32sim
