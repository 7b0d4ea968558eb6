#include "vkcplat__InternetGETImpl.h"

#include "vkcplatStringUtils.h"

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
    HINTERNET file = InternetOpenUrlW(s, utf8ToWString(url_).c_str(), nullptr, 0, kGetFlags, 0);
    if (!file) {
        setWinInetError(GetLastError());
        return Outcome::Failure;
    }
    if (!hasCallback()) {
        InternetCloseHandle(file);
        return Outcome::Nothing;
    }
    const Outcome outcome = receive(file);
    InternetCloseHandle(file);
    return outcome;
}

} // namespace vkc::plat
