/*
 * Turns text into SHA-1 hex and builds two names on it: a machine identifier, hashed from the
 * first usable identity file and cached for the process, and a window name, hashed from that
 * identifier plus a random number.
 */
#include "vkcplatDigest.h"

#include "vkcmath.h"
#include "vkcplatStringUtils.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace vkc::plat {

namespace {

// Mixed into the identifier so that the digest says nothing about the raw system id to anyone holding it.
const char kMachineIdKey[] = "vkc.plat.machine-identity.v1:";

std::string readWholeFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    // Lets the caller tell a file that did not open from an empty one.
    if (!ok)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1)
        return {};
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0xA3 becomes "a3".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

std::string __machineIdFromFiles(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        bool ok = false;
        // Trimming keeps a trailing newline out of the digest and makes a blank file fall through
        // to the next path.
        const std::string raw = trimWhitespace(readWholeFile(path, ok));
        if (ok && !raw.empty())
            return sha1Hex(kMachineIdKey + raw);
    }
    return {};
}

std::string machineId() {
    // Initialised once, even with concurrent callers; an empty result is kept too.
    static const std::string id = __machineIdFromFiles({"/etc/machine-id", "/var/lib/dbus/machine-id"});
    return id;
}

std::string __hiddenWindowName() {
    return sha1Hex(machineId() + doubleToString(vkc::math::random01()));
}

} // namespace vkc::plat
