// Digests and the machine identifier, used to give the framework's hidden windows names of their own.
#pragma once

#include <string>
#include <vector>

namespace vkc::plat {

// SHA-1 of all bytes of `text` (zero bytes included) as 40 lower-case hexadecimal digits.
std::string sha1Hex(const std::string& text);

// A digest that stays the same on this computer, or "" when the system's identity cannot be read. Read once per
// process. The system's own identifier is confidential and never leaves this function; only its digest does.
std::string machineId();

// The derivation behind machineId, over the candidate files in order: the first file that can be read and holds
// more than whitespace serves; none gives "".
std::string __machineIdFromFiles(const std::vector<std::string>& paths);

// A fresh name for a hidden window class and title: 40 hexadecimal digits, different on every call.
std::string __hiddenWindowName();

} // namespace vkc::plat
