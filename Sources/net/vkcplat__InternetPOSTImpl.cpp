/*
 * Sends a form body as an HTTP POST through WinINet and leaves the reply or an error in the base
 * record. A run parses the address, opens a connection and a request under the shared session,
 * adds headers, sends, and reads through receive(). The run's watch also holds the request handle
 * and may close it from another thread.
 */
#include "vkcplat__InternetPOSTImpl.h"

#include "vkcplatInternet.h"
#include "vkcplatStringUtils.h"
#include "vkcplat__InternetWatch.h"

namespace vkc::plat {

namespace {
constexpr DWORD kPostFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
}

// The base is initialised first and opens the session if none is open, so sessionAgent() then
// gives the text that session was opened with.
__InternetPOSTImpl::__InternetPOSTImpl(const std::string& url, const std::string& formBody, utils::Callback* success,
                                       utils::Callback* failure, bool async)
    : __InternetImplBase(__InternetKind::POST, url, success, failure, async), formBody_(formBody),
      userAgent_(sessionAgent(__InternetKind::POST)) {}

__InternetImplBase::Outcome __InternetPOSTImpl::work() {
    HINTERNET s = session();
    if (!s) {
        setResult({}, -1, "Could not open WinINet internet connection");
        return Outcome::Failure;
    }
    const __InternetPostAddress address = __parseInternetPostAddress(url_);
    if (!address.valid) {
        // -1 marks an error that carries its own text; another value is taken as a system code
        // whose text setWinInetError() finds.
        if (address.raw == -1)
            setResult({}, -1, address.text);
        else
            setWinInetError(static_cast<DWORD>(address.raw));
        return Outcome::Failure;
    }
    HINTERNET connection = InternetConnectW(s, utf8ToWString(address.server).c_str(), address.port, nullptr, nullptr,
                                            INTERNET_SERVICE_HTTP, 0, 0);
    if (!connection) {
        setWinInetError(GetLastError());
        return Outcome::Failure;
    }
    const DWORD flags = kPostFlags | (address.secure ? INTERNET_FLAG_SECURE : 0);
    HINTERNET request =
        HttpOpenRequestW(connection, L"POST", utf8ToWString(address.path).c_str(), nullptr, nullptr, nullptr, flags, 0);
    if (request)
        watch()->adopt(request); // the send and the reading happen on it
    if (!request) {
        // Read before the close, which may overwrite the thread's last error.
        const DWORD error = GetLastError();
        InternetCloseHandle(connection);
        setWinInetError(error);
        return Outcome::Failure;
    }
    const std::wstring headers = utf8ToWString("Host: " + address.host + "\nUser-Agent: " + userAgent_ +
                                               "\nKeep-Alive: 300\nConnection: keep-alive\n"
                                               "Content-Type: application/x-www-form-urlencoded; charset=utf-8\n");
    HttpAddRequestHeadersW(request, headers.c_str(), static_cast<DWORD>(headers.size()), HTTP_ADDREQ_FLAG_ADD);
    // The send takes a non-const pointer while formBody_ is const, hence the copy.
    std::string body = formBody_;
    if (!HttpSendRequestA(request, nullptr, 0, body.data(), static_cast<DWORD>(body.size()))) {
        const DWORD error = GetLastError();
        // The deadline may already have closed the request, so its close is checked; the
        // connection was never adopted and is closed directly.
        closeHandle(request);
        InternetCloseHandle(connection);
        setWinInetError(error);
        return Outcome::Failure;
    }
    // The form has been sent by now; with nobody to tell, the reply's body is left unread.
    if (!hasCallback()) {
        closeHandle(request);
        InternetCloseHandle(connection);
        return Outcome::Nothing;
    }
    const Outcome outcome = receive(request);
    closeHandle(request);
    InternetCloseHandle(connection);
    return outcome;
}

} // namespace vkc::plat
