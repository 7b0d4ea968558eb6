/*
 * Carries out one GET transfer: opens the URL under the shared session, lets the base class check
 * the status and read the reply, and closes the handle. The outcome tells the base class which
 * callback to deliver, if any.
 */
#include "vkcplat__InternetGETImpl.h"

#include "vkcplatStringUtils.h"
#include "vkcplat__InternetWatch.h"

namespace vkc::plat {

namespace {
constexpr DWORD kGetFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
}

__InternetGETImpl::__InternetGETImpl(const std::string& url, utils::Callback* success, utils::Callback* failure,
                                     bool async)
    : __InternetImplBase(__InternetKind::GET, url, success, failure, async) {}

__InternetImplBase::Outcome __InternetGETImpl::work() {
    HINTERNET s = session();
    if (!s) {
        setResult({}, -1, "Could not open WinINet internet connection");
        return Outcome::Failure;
    }
    // The context names the run's deadline keeper, which the status callback gives the URL handle as soon as it
    // exists.
    HINTERNET file =
        InternetOpenUrlW(s, utf8ToWString(url_).c_str(), nullptr, 0, kGetFlags, reinterpret_cast<DWORD_PTR>(watch()));
    if (!file) {
        // Saved at once, because later calls may overwrite the thread's last error.
        const DWORD error = GetLastError();
        watch()->forget();
        setWinInetError(error);
        return Outcome::Failure;
    }
    watch()->adopt(file);
    // The request has been sent by now, but with nobody to tell, the reply is left unread and the
    // run simply resets.
    if (!hasCallback()) {
        closeHandle(file);
        return Outcome::Nothing;
    }
    const Outcome outcome = receive(file);
    closeHandle(file);
    return outcome;
}

} // namespace vkc::plat
