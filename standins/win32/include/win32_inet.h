// WinINet, the part the framework calls, over libcurl: sessions, URL and HTTP request handles, reading, closing
// from any thread, and the system's error texts for the numbers these calls give.
#pragma once

#include "win32_error.h"
#include "win32_types.h"

#include <cstdarg>
#include <string>
#include <vector>

using HINTERNET = void*;
using INTERNET_PORT = WORD;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_SERVICE_HTTP 3
#define INTERNET_DEFAULT_PORT 0
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

#define INTERNET_FLAG_RELOAD 0x80000000u
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000u
#define INTERNET_FLAG_SECURE 0x00800000u
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000u
#define INTERNET_FLAG_NO_UI 0x00000200u
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100u

#define HTTP_ADDREQ_FLAG_ADD 0x20000000u

// Status callbacks: the one this stand-in makes is the new handle's, so that another thread may close a call that
// is taking too long. Made only for calls given a context other than 0.
#define INTERNET_STATUS_HANDLE_CREATED 60
typedef struct {
    DWORD_PTR dwResult; // the new handle
    DWORD dwError;
} INTERNET_ASYNC_RESULT;
typedef void(CALLBACK* INTERNET_STATUS_CALLBACK)(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information,
                                                 DWORD informationLength);
#define INTERNET_INVALID_STATUS_CALLBACK (reinterpret_cast<INTERNET_STATUS_CALLBACK>(-1))

#define HTTP_QUERY_STATUS_CODE 19u
#define HTTP_QUERY_FLAG_NUMBER 0x20000000u

#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u

#define ERROR_INTERNET_TIMEOUT 12002
#define ERROR_INTERNET_EXTENDED_ERROR 12003
#define ERROR_INTERNET_INTERNAL_ERROR 12004
#define ERROR_INTERNET_INVALID_URL 12005
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define ERROR_INTERNET_OPERATION_CANCELLED 12017
#define ERROR_INTERNET_CANNOT_CONNECT 12029
#define ERROR_INTERNET_CONNECTION_ABORTED 12030
#define ERROR_INTERNET_CONNECTION_RESET 12031
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038
#define ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR 12040
#define ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED 12044
#define ERROR_INTERNET_INVALID_CA 12045
#define ERROR_HTTP_HEADER_NOT_FOUND 12150
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152
#define ERROR_HTTP_REDIRECT_FAILED 12156
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157
#define ERROR_INTERNET_SEC_INVALID_CERT 12169
#define ERROR_INTERNET_SEC_CERT_REVOKED 12170

extern "C" {
HINTERNET WINAPI InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD flags);
HINTERNET WINAPI InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                                  DWORD_PTR context);
BOOL WINAPI InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
HINTERNET WINAPI InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT serverPort, LPCWSTR userName,
                                  LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context);
HINTERNET WINAPI HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                                  LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context);
BOOL WINAPI HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD modifiers);
BOOL WINAPI HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional,
                             DWORD optionalLength);
// Answers the final response's status code only: as a DWORD with HTTP_QUERY_FLAG_NUMBER, else as wide digits.
BOOL WINAPI HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD index);
BOOL WINAPI InternetCloseHandle(HINTERNET handle);
// Sets the status callback of a handle; handles made from it later inherit it. Answers the one it replaces.
INTERNET_STATUS_CALLBACK WINAPI InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback);
BOOL WINAPI InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength);
DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                            va_list* arguments);
}

// Test controls of the WinINet stand-in.
namespace win32sim::inet {

enum class HandleKind { Session, Connection, Request, Url };

// Handles of one kind that are open now (made and not yet closed).
int openHandles(HandleKind kind);
// Handles of every kind that are open now.
int openHandles();
// Calls that are inside a transfer now (waiting for the network or about to).
int callsInProgress();
// Makes the next InternetOpenW fail (once).
void failNextOpen();
// One request sent through a URL or request handle: its verb and address, when it was sent and when its handle was
// closed (or sent again), in seconds of the steady clock; `closed` false while the handle is open.
struct RequestRecord {
    std::string verb;
    std::string url;
    double began = 0;
    double ended = 0;
    bool closed = false;
};
// Every request sent in this process, in the order sent.
std::vector<RequestRecord> requestLog();
// Shortens the time-outs: the wait for any data, and the connection. 0 restores the default of each.
void setTimeouts(DWORD connectMs, DWORD dataMs);
// The number WinINet reports for a libcurl result code; the mapping the transfers use. For a certificate that failed
// verification, `certificateCheck` is OpenSSL's verification result: 0 (the chain held) means the name failed.
DWORD errorForCurlCode(int curlCode, long certificateCheck = 0);

} // namespace win32sim::inet
