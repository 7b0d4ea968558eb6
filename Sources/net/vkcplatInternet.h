// Free functions of the HTTP client: the form encoding clients may use, and the pure pieces the requests are built
// from, kept apart so they can be checked without a network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vkc::plat {

class PersistentData;

// Letters, digits and "-._~" stay; every other byte becomes "%" and two lower-case hex digits.
std::string percentEncode(const std::string& text);

// Internal. "ZAVazezivor GET/WinINet Windows/10.0.0 (x86)" and its POST twin for a system version code.
std::string __internetUserAgent(bool post, int32_t osVersionCode);

// Internal. The framework code of a raw error number; POST has no row for -1.
int32_t __internetErrorCode(int32_t raw, bool post);

// Internal. The encoded form of a dictionary's members; "" for no body or a node that is not an object.
std::string __internetFormBody(const PersistentData* body);

// Internal. A POST address split for the connection; on failure `raw` and `text` say why.
struct __InternetPostAddress {
    bool valid = false;
    bool secure = false;
    std::string host; // as written, port included: the Host header
    std::string server;
    uint16_t port = 0;
    std::string path; // from the first "/", query included
    int32_t raw = 0;
    std::string text; // set for the framework's own failures (raw -1)
};
__InternetPostAddress __parseInternetPostAddress(const std::string& url);

// Internal. A new life of the plug-in in the loaded library: requests made from now on hand their results to the
// main thread again, which the last shutdown stopped.
void __internetStartLife();

// Internal. What an unload does: shuts both kinds of request down and waits (5 s at most) until every worker thread has
// ended and is joined, so that none runs the module's code once it is gone.
void __internetEndWorkers();

// Internal test hooks.
int32_t __internetLiveWorkers();
// Each worker thread lingers this long after its work is counted done, as a busy machine may keep it (0: none).
void __internetHoldWorkerExit(int32_t milliseconds);
// How long a worker waiting for its delivery sleeps between looks, should nothing wake it (0: the default, 100 ms).
void __internetSetDeliveryPoll(int32_t milliseconds);
// The next start of a worker thread fails (once).
void __internetFailNextThreadStart();
// The largest response kept; 0 restores the default of 64 MiB.
void __internetSetResponseLimit(size_t bytes);
size_t __internetResponseLimit();

} // namespace vkc::plat
