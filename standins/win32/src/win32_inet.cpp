// WinINet over libcurl. Every handle lives in one table under one lock; a transfer runs on its own curl multi
// handle on the thread that calls, so that a close from another thread can wake it at once.
#include "win32_inet.h"
#include "win32_ascii.h"
#include "windows.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using win32sim::inet::HandleKind;

constexpr DWORD kDefaultConnectMs = 60000;
constexpr DWORD kDefaultDataMs = 30000;
constexpr long kMaxRedirects = 5;
constexpr DWORD kIncorrectHandleState = 12019;

std::atomic<DWORD> connectTimeoutMs{kDefaultConnectMs};
std::atomic<DWORD> dataTimeoutMs{kDefaultDataMs};
std::atomic<bool> failNextOpenSwitch{false};
std::atomic<int> callsInTransfer{0};

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Wide text holds UTF-16 units whatever the width of wchar_t.
std::string toUtf8(LPCWSTR text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        uint32_t c = static_cast<uint16_t>(text[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
            const uint32_t low = static_cast<uint16_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string toUtf8(LPCWSTR text) {
    if (!text)
        return {};
    size_t length = 0;
    while (text[length])
        ++length;
    return toUtf8(text, length);
}

std::string lower(std::string s) {
    for (char& c : s)
        c = win32impl::asciiLower(c);
    return s;
}

bool startsWithNoCase(const std::string& line, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return line.size() >= n && win32impl::sameIgnoringAsciiCase(std::string_view(line).substr(0, n), prefix);
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Environment proxies apply; loopback goes through none unless the bypass list says "<-loopback>", as on Windows.
std::string noProxyList() {
    const char* env = environment("no_proxy");
    if (!env)
        env = environment("NO_PROXY");
    std::string list;
    bool loopback = false;
    std::string_view rest = env ? env : "";
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ')
            entry.remove_suffix(1);
        if (entry == "<-loopback>") {
            loopback = true;
            continue;
        }
        if (entry.empty())
            continue;
        list += list.empty() ? "" : ",";
        list += entry;
    }
    if (list == "*" || loopback)
        return list;
    return list + (list.empty() ? "" : ",") + "127.0.0.1,localhost,::1";
}

// The certificate authorities to trust: a file or folder named in the environment, as libcurl's command-line tool
// takes them, else the library's own bundle.
void setAuthorities(CURL* e) {
    if (const char* bundle = environment("CURL_CA_BUNDLE")) {
        curl_easy_setopt(e, CURLOPT_CAINFO, bundle);
        return;
    }
    if (const char* file = environment("SSL_CERT_FILE"))
        curl_easy_setopt(e, CURLOPT_CAINFO, file);
    if (const char* folder = environment("SSL_CERT_DIR"))
        curl_easy_setopt(e, CURLOPT_CAPATH, folder);
}

// The scheme an address in a Location header names, lower case; "" for a relative one.
std::string schemeOf(std::string_view location) {
    while (!location.empty() && (location.front() == ' ' || location.front() == '\t'))
        location.remove_prefix(1);
    const size_t colon = location.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    const std::string_view scheme = location.substr(0, colon);
    const char first = win32impl::asciiLower(scheme.front());
    if (first < 'a' || first > 'z' ||
        scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") !=
            std::string_view::npos)
        return {};
    return lower(std::string(scheme));
}

// One transfer of a URL or request handle; used only by the thread inside a call on that handle.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string pending; // body bytes received and not yet read
    size_t pendingPos = 0;
    bool headersDone = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    bool connected = false;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    long status = 0;
    bool sawLocation = false;
    std::string location;
    // A redirect this stand-in refused itself, and the number it fails with; 0 when none.
    DWORD refused = 0;

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
    size_t available() const { return pending.size() - pendingPos; }
};

struct Handle {
    HandleKind kind;
    std::shared_ptr<Handle> parent;
    std::atomic<bool> closed{false};
    std::mutex callMutex; // one call at a time on a handle; never taken by a close

    std::string agent;                // session
    std::string server;               // connection
    INTERNET_PORT port = 0;           // connection
    std::string verb, object;         // request
    DWORD flags = 0;                  // request
    std::vector<std::string> headers; // request

    std::atomic<INTERNET_STATUS_CALLBACK> statusCallback{nullptr}; // inherited from the parent at creation

    CURLM* multi = nullptr; // URL and request handles; fixed for the handle's life so a close may wake it
    std::unique_ptr<Transfer> transfer;
    size_t record = SIZE_MAX; // its transfer's place in requestRecords, when it sent one

    explicit Handle(HandleKind k) : kind(k) {
        if (k == HandleKind::Url || k == HandleKind::Request)
            multi = curl_multi_init();
    }
    ~Handle() {
        if (transfer && transfer->easy)
            curl_multi_remove_handle(multi, transfer->easy);
        transfer.reset();
        if (multi)
            curl_multi_cleanup(multi);
    }
    const Handle* session() const {
        const Handle* h = this;
        while (h && h->kind != HandleKind::Session)
            h = h->parent.get();
        return h;
    }
};

// Every transfer sent, for requestLog(): a handle's record is closed when the handle is. Taken after tableMutex,
// never before it.
std::mutex logMutex;
std::vector<win32sim::inet::RequestRecord> requestRecords;

double secondsNow() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::mutex tableMutex;
std::map<uintptr_t, std::shared_ptr<Handle>> table;
uintptr_t nextId = 0x10;

HINTERNET insert(const std::shared_ptr<Handle>& handle) {
    std::lock_guard lock(tableMutex);
    // A parent closed meanwhile takes its future children with it (closing marks it under this lock).
    if (handle->parent && handle->parent->closed)
        return nullptr;
    const uintptr_t id = nextId++;
    table[id] = handle;
    return reinterpret_cast<HINTERNET>(id);
}

std::shared_ptr<Handle> find(HINTERNET h) {
    std::lock_guard lock(tableMutex);
    auto it = table.find(reinterpret_cast<uintptr_t>(h));
    return it == table.end() ? nullptr : it->second;
}

std::shared_ptr<Handle> findKind(HINTERNET h, std::initializer_list<HandleKind> kinds) {
    auto handle = find(h);
    if (!handle || std::find(kinds.begin(), kinds.end(), handle->kind) == kinds.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return handle;
}

void closeTree(HINTERNET h) {
    std::lock_guard lock(tableMutex);
    auto root = table.find(reinterpret_cast<uintptr_t>(h));
    if (root == table.end())
        return;
    const Handle* rootHandle = root->second.get();
    for (auto it = table.begin(); it != table.end();) {
        bool under = false;
        for (const Handle* p = it->second.get(); p && !under; p = p->parent.get())
            under = p == rootHandle;
        if (under) {
            it->second->closed = true;
            {
                // The handle's record is the log's: a transfer under way may begin a new one meanwhile.
                std::lock_guard logged(logMutex);
                if (it->second->record != SIZE_MAX) {
                    requestRecords[it->second->record].ended = secondsNow();
                    requestRecords[it->second->record].closed = true;
                }
            }
            if (it->second->multi)
                curl_multi_wakeup(it->second->multi);
            it = table.erase(it);
        } else {
            ++it;
        }
    }
}

// Records a transfer the handle begins; a handle that sends again closes its earlier record first.
void recordSend(Handle& h, const std::string& verb, const std::string& url) {
    std::lock_guard logged(logMutex);
    const double now = secondsNow();
    if (h.record != SIZE_MAX) {
        requestRecords[h.record].ended = now;
        requestRecords[h.record].closed = true;
    }
    h.record = requestRecords.size();
    requestRecords.push_back(win32sim::inet::RequestRecord{verb, url, now, 0.0, false});
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->pendingPos == t->pending.size()) {
        t->pending.clear();
        t->pendingPos = 0;
    }
    t->pending.append(data, n);
    t->headersDone = true;
    t->lastActivity = Clock::now();
    return n;
}

// A redirect that is not followed: one with nowhere to go is no answer the client can understand, one from a secure
// address to a plain one would hand the rest of the exchange to anyone on the way, and other schemes are unknown.
DWORD refusedRedirect(const Transfer& t) {
    if (t.location.empty())
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    const std::string scheme = schemeOf(t.location);
    if (scheme.empty() || scheme == "https")
        return 0;
    if (scheme != "http")
        return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    const char* current = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &current);
    return current && startsWithNoCase(current, "https:") ? ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR : 0;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    t->lastActivity = Clock::now();
    if (startsWithNoCase(line, "HTTP/")) {
        const size_t space = line.find(' ');
        t->status = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
        t->sawLocation = false;
        t->location.clear();
    } else if (startsWithNoCase(line, "Location:") && !t->sawLocation) {
        t->sawLocation = true;
        t->location = line.substr(std::strlen("Location:"));
        t->location.erase(0, t->location.find_first_not_of(" \t"));
        t->location.erase(t->location.find_last_not_of(" \t") + 1);
    } else if (line.empty()) {
        // The end of one response's headers; informational and followed redirects are not the final one.
        const bool informational = t->status >= 100 && t->status < 200;
        const bool redirect = t->status >= 300 && t->status < 400 && t->status != 304 && t->sawLocation;
        if (redirect && (t->refused = refusedRedirect(*t)) != 0)
            return 0; // ends the transfer
        if (!informational && !redirect)
            t->headersDone = true;
    }
    return n;
}

int onPrereq(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* t = static_cast<Transfer*>(user);
    if (down != t->lastDown || up != t->lastUp) {
        t->lastDown = down;
        t->lastUp = up;
        t->lastActivity = Clock::now();
    }
    return 0;
}

std::unique_ptr<Transfer> newTransfer(const std::string& url, const std::string& agent) {
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy)
        return nullptr;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs.load()));
    const std::string noProxy = noProxyList();
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    // A proxy's answer to the tunnel's CONNECT is not the server's response.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    setAuthorities(e);
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onPrereq);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    return t;
}

// The number a transfer that ended early fails with.
DWORD errorOf(const Transfer& t) {
    if (t.refused)
        return t.refused;
    long check = 0;
    if (t.result == CURLE_PEER_FAILED_VERIFICATION)
        curl_easy_getinfo(t.easy, CURLINFO_SSL_VERIFYRESULT, &check);
    return win32sim::inet::errorForCurlCode(t.result, check);
}

// The header lines that the cache flags of a request mean, unless the caller's own headers already say them.
curl_slist* appendCacheHeaders(curl_slist* list, DWORD flags) {
    const auto has = [list](const char* name) {
        for (const curl_slist* l = list; l; l = l->next)
            if (startsWithNoCase(l->data, name))
                return true;
        return false;
    };
    if ((flags & INTERNET_FLAG_PRAGMA_NOCACHE) && !has("Pragma:"))
        list = curl_slist_append(list, "Pragma: no-cache");
    if ((flags & INTERNET_FLAG_RELOAD) && !has("Cache-Control:"))
        list = curl_slist_append(list, "Cache-Control: no-cache");
    return list;
}

// Tells the handle's status callback, when it has one and the call a context, that the handle exists.
void announce(const Handle& handle, HINTERNET id, DWORD_PTR context) {
    const INTERNET_STATUS_CALLBACK callback = handle.statusCallback;
    if (!callback || !context)
        return;
    INTERNET_ASYNC_RESULT result{reinterpret_cast<DWORD_PTR>(id), 0};
    callback(id, context, INTERNET_STATUS_HANDLE_CREATED, &result, sizeof result);
}

enum class DriveResult { Ready, Closed };

// Runs the transfer on the calling thread until `ready` holds or it ends; a close of the handle ends the wait.
template <typename Ready> DriveResult drive(Handle& h, Ready ready) {
    struct Counted {
        Counted() { ++callsInTransfer; }
        ~Counted() { --callsInTransfer; }
    } counted;
    Transfer& t = *h.transfer;
    const auto dataTimeout = std::chrono::milliseconds(dataTimeoutMs.load());
    for (;;) {
        if (h.closed)
            return DriveResult::Closed;
        if (t.done || ready(t))
            return DriveResult::Ready;
        int running = 0;
        if (curl_multi_perform(h.multi, &running) != CURLM_OK) {
            t.done = true;
            t.result = CURLE_FAILED_INIT;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(h.multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                t.done = true;
                t.result = msg->data.result;
            }
        }
        if (t.done || ready(t) || h.closed)
            continue;
        int waitMs = 1000;
        if (t.connected) {
            const auto idle = Clock::now() - t.lastActivity;
            if (idle >= dataTimeout) {
                t.done = true;
                t.result = CURLE_OPERATION_TIMEDOUT;
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(dataTimeout - idle).count() + 1;
            waitMs = static_cast<int>(std::min<long long>(left, waitMs));
        }
        curl_multi_poll(h.multi, nullptr, 0, waitMs, nullptr);
    }
}

// Starts the handle's transfer and waits for the final response's headers. Sets the last error on failure.
bool startTransfer(Handle& h, std::unique_ptr<Transfer> transfer) {
    if (!transfer) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    if (h.transfer && h.transfer->easy)
        curl_multi_remove_handle(h.multi, h.transfer->easy);
    h.transfer = std::move(transfer);
    h.transfer->lastActivity = Clock::now();
    curl_multi_add_handle(h.multi, h.transfer->easy);
    if (drive(h, [](const Transfer& t) { return t.headersDone; }) == DriveResult::Closed) {
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return false;
    }
    if (!h.transfer->headersDone && (h.transfer->result != CURLE_OK || h.transfer->refused)) {
        SetLastError(errorOf(*h.transfer));
        return false;
    }
    // A transfer that ended with no final response (a lone informational one) gave nothing to read.
    if (!h.transfer->headersDone) {
        SetLastError(ERROR_HTTP_INVALID_SERVER_RESPONSE);
        return false;
    }
    return true;
}

curl_slist* appendHeaderLines(curl_slist* list, const std::string& block) {
    size_t start = 0;
    while (start <= block.size()) {
        size_t end = block.find('\n', start);
        if (end == std::string::npos)
            end = block.size();
        std::string line = block.substr(start, end - start);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (!line.empty())
            list = curl_slist_append(list, line.c_str());
        start = end + 1;
    }
    return list;
}

} // namespace

HINTERNET WINAPI InternetOpenW(LPCWSTR agent, DWORD, LPCWSTR, LPCWSTR, DWORD) {
    initCurlOnce();
    if (failNextOpenSwitch.exchange(false)) {
        SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
        return nullptr;
    }
    auto session = std::make_shared<Handle>(HandleKind::Session);
    session->agent = toUtf8(agent);
    return insert(session);
}

HINTERNET WINAPI InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                                  DWORD_PTR context) {
    auto parent = findKind(session, {HandleKind::Session});
    if (!parent)
        return nullptr;
    if (!url) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    const std::string address = toUtf8(url);
    const size_t colon = address.find(':');
    const std::string scheme = colon == std::string::npos ? std::string() : lower(address.substr(0, colon));
    if (scheme.empty() || scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") != std::string::npos) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    if (scheme != "http" && scheme != "https") {
        SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return nullptr;
    }
    auto handle = std::make_shared<Handle>(HandleKind::Url);
    handle->parent = parent;
    handle->statusCallback = parent->statusCallback.load();
    HINTERNET id = insert(handle);
    if (!id) {
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return nullptr;
    }
    announce(*handle, id, context);
    std::lock_guard call(handle->callMutex);
    recordSend(*handle, "GET", address);
    auto transfer = newTransfer(address, parent->agent);
    if (transfer) {
        if (headers) {
            const std::string block =
                headersLength == static_cast<DWORD>(-1) ? toUtf8(headers) : toUtf8(headers, headersLength);
            transfer->headerList = appendHeaderLines(transfer->headerList, block);
        }
        transfer->headerList = appendCacheHeaders(transfer->headerList, flags);
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headerList);
    }
    if (!startTransfer(*handle, std::move(transfer))) {
        const DWORD error = GetLastError();
        closeTree(id);
        SetLastError(error);
        return nullptr;
    }
    return id;
}

BOOL WINAPI InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
    auto handle = findKind(file, {HandleKind::Url, HandleKind::Request});
    if (!handle)
        return FALSE;
    if (!bytesRead || (!buffer && bytesToRead > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *bytesRead = 0;
    std::lock_guard call(handle->callMutex);
    if (!handle->transfer) {
        SetLastError(kIncorrectHandleState);
        return FALSE;
    }
    if (bytesToRead == 0)
        return TRUE;
    if (drive(*handle, [](const Transfer& t) { return t.available() > 0; }) == DriveResult::Closed) {
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return FALSE;
    }
    Transfer& t = *handle->transfer;
    if (t.available() > 0) {
        const size_t n = std::min<size_t>(bytesToRead, t.available());
        std::memcpy(buffer, t.pending.data() + t.pendingPos, n);
        t.pendingPos += n;
        *bytesRead = static_cast<DWORD>(n);
        return TRUE;
    }
    if (t.result != CURLE_OK) {
        SetLastError(errorOf(t));
        return FALSE;
    }
    return TRUE;
}

HINTERNET WINAPI InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT serverPort, LPCWSTR, LPCWSTR,
                                  DWORD service, DWORD, DWORD_PTR context) {
    auto parent = findKind(session, {HandleKind::Session});
    if (!parent)
        return nullptr;
    if (service != INTERNET_SERVICE_HTTP || !serverName || !*serverName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto handle = std::make_shared<Handle>(HandleKind::Connection);
    handle->parent = parent;
    handle->server = toUtf8(serverName);
    handle->port = serverPort;
    handle->statusCallback = parent->statusCallback.load();
    HINTERNET id = insert(handle);
    if (!id)
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
    else
        announce(*handle, id, context);
    return id;
}

HINTERNET WINAPI HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR, LPCWSTR, LPCWSTR*,
                                  DWORD flags, DWORD_PTR context) {
    auto parent = findKind(connection, {HandleKind::Connection});
    if (!parent)
        return nullptr;
    auto handle = std::make_shared<Handle>(HandleKind::Request);
    handle->parent = parent;
    handle->verb = verb && *verb ? toUtf8(verb) : "GET";
    handle->object = objectName && *objectName ? toUtf8(objectName) : "/";
    handle->flags = flags;
    handle->statusCallback = parent->statusCallback.load();
    HINTERNET id = insert(handle);
    if (!id)
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
    else
        announce(*handle, id, context);
    return id;
}

BOOL WINAPI HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD) {
    auto handle = findKind(request, {HandleKind::Request});
    if (!handle)
        return FALSE;
    if (!headers) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string block =
        headersLength == static_cast<DWORD>(-1) ? toUtf8(headers) : toUtf8(headers, headersLength);
    std::lock_guard call(handle->callMutex);
    curl_slist* lines = appendHeaderLines(nullptr, block);
    for (curl_slist* l = lines; l; l = l->next)
        handle->headers.emplace_back(l->data);
    curl_slist_free_all(lines);
    return TRUE;
}

BOOL WINAPI HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional,
                             DWORD optionalLength) {
    auto handle = findKind(request, {HandleKind::Request});
    if (!handle)
        return FALSE;
    const Handle& connection = *handle->parent;
    const bool secure = handle->flags & INTERNET_FLAG_SECURE;
    INTERNET_PORT port = connection.port;
    if (port == INTERNET_DEFAULT_PORT)
        port = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
    const bool ipv6 = connection.server.find(':') != std::string::npos && connection.server.front() != '[';
    std::string url = secure ? "https://" : "http://";
    url += ipv6 ? "[" + connection.server + "]" : connection.server;
    url += ":" + std::to_string(port);
    if (handle->object.front() != '/')
        url += "/";
    url += handle->object;

    std::lock_guard call(handle->callMutex);
    recordSend(*handle, handle->verb, url);
    auto transfer = newTransfer(url, connection.session()->agent);
    if (transfer) {
        CURL* e = transfer->easy;
        for (const std::string& line : handle->headers)
            transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
        if (headers) {
            const std::string block =
                headersLength == static_cast<DWORD>(-1) ? std::string(headers) : std::string(headers, headersLength);
            transfer->headerList = appendHeaderLines(transfer->headerList, block);
        }
        transfer->headerList = appendCacheHeaders(transfer->headerList, handle->flags);
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer->headerList);
        const bool hasBody = optional && optionalLength > 0;
        if (handle->verb == "GET" && !hasBody) {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (handle->verb == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(hasBody ? optionalLength : 0));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, hasBody ? static_cast<const char*>(optional) : "");
            if (handle->verb != "POST")
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, handle->verb.c_str());
        }
    }
    return startTransfer(*handle, std::move(transfer)) ? TRUE : FALSE;
}

BOOL WINAPI HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD index) {
    auto handle = findKind(request, {HandleKind::Url, HandleKind::Request});
    if (!handle)
        return FALSE;
    if (!bufferLength || (index && *index != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool number = infoLevel & HTTP_QUERY_FLAG_NUMBER;
    if ((infoLevel & ~HTTP_QUERY_FLAG_NUMBER) != HTTP_QUERY_STATUS_CODE) {
        SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
        return FALSE;
    }
    std::lock_guard call(handle->callMutex);
    if (!handle->transfer || !handle->transfer->headersDone) {
        SetLastError(kIncorrectHandleState);
        return FALSE;
    }
    const DWORD status = static_cast<DWORD>(handle->transfer->status);
    if (number) {
        if (*bufferLength < sizeof(DWORD) || !buffer) {
            *bufferLength = sizeof(DWORD);
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::memcpy(buffer, &status, sizeof status);
        *bufferLength = sizeof(DWORD);
        return TRUE;
    }
    // Text: the length in bytes, without the terminator on success and with it when the buffer is too small.
    const std::string digits = std::to_string(status);
    const DWORD needed = static_cast<DWORD>((digits.size() + 1) * sizeof(WCHAR));
    if (*bufferLength < needed || !buffer) {
        *bufferLength = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* out = static_cast<WCHAR*>(buffer);
    for (size_t i = 0; i < digits.size(); ++i)
        out[i] = static_cast<WCHAR>(digits[i]);
    out[digits.size()] = 0;
    *bufferLength = static_cast<DWORD>(digits.size() * sizeof(WCHAR));
    return TRUE;
}

BOOL WINAPI InternetCloseHandle(HINTERNET handle) {
    if (!find(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    closeTree(handle);
    return TRUE;
}

INTERNET_STATUS_CALLBACK WINAPI InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback) {
    auto h = find(handle);
    if (!h) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INTERNET_INVALID_STATUS_CALLBACK;
    }
    return h->statusCallback.exchange(callback);
}

BOOL WINAPI InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength) {
    // No call here ever leaves an extended error to describe.
    if (error)
        *error = 0;
    if (buffer && bufferLength && *bufferLength > 0)
        buffer[0] = 0;
    if (bufferLength)
        *bufferLength = 0;
    return FALSE;
}

namespace win32sim::inet {

int openHandles(HandleKind kind) {
    std::lock_guard lock(tableMutex);
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [kind](const auto& entry) { return entry.second->kind == kind; }));
}

int openHandles() {
    std::lock_guard lock(tableMutex);
    return static_cast<int>(table.size());
}

int callsInProgress() {
    return callsInTransfer;
}

void failNextOpen() {
    failNextOpenSwitch = true;
}

std::vector<RequestRecord> requestLog() {
    std::lock_guard logged(logMutex);
    return requestRecords;
}

void setTimeouts(DWORD connectMs, DWORD dataMs) {
    connectTimeoutMs = connectMs ? connectMs : kDefaultConnectMs;
    dataTimeoutMs = dataMs ? dataMs : kDefaultDataMs;
}

} // namespace win32sim::inet
