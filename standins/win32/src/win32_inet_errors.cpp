// The numbers WinINet reports for libcurl's results, and the system's texts for them.
#include "win32_inet.h"

#include <curl/curl.h>

#include <cstring>

namespace win32sim::inet {

DWORD errorForCurlCode(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_CONNECT:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT:
        return ERROR_INTERNET_INVALID_URL;
    case CURLE_TOO_MANY_REDIRECTS:
        return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_ABORTED_BY_CALLBACK:
        return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_PEER_FAILED_VERIFICATION:
        return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CERTPROBLEM:
        return ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED;
    case CURLE_OUT_OF_MEMORY:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

} // namespace win32sim::inet

namespace {

const char* messageText(DWORD id) {
    switch (id) {
    case ERROR_NOT_ENOUGH_MEMORY:
        return "There is not enough memory to finish the operation.";
    case ERROR_INTERNET_TIMEOUT:
        return "The request timed out.";
    case ERROR_INTERNET_INTERNAL_ERROR:
        return "An internal error occurred in the internet library.";
    case ERROR_INTERNET_INVALID_URL:
        return "The address is not a valid URL.";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        return "The URL scheme is not recognised or not supported.";
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
        return "The server name could not be resolved.";
    case ERROR_INTERNET_OPERATION_CANCELLED:
        return "The operation was cancelled.";
    case ERROR_INTERNET_CANNOT_CONNECT:
        return "The connection to the server could not be made.";
    case ERROR_INTERNET_CONNECTION_ABORTED:
        return "The connection with the server was ended.";
    case ERROR_INTERNET_CONNECTION_RESET:
        return "The connection with the server was reset.";
    case ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED:
        return "The server asks for a client certificate.";
    case ERROR_INTERNET_INVALID_CA:
        return "The server's certificate comes from an unknown or invalid authority.";
    case ERROR_HTTP_HEADER_NOT_FOUND:
        return "The requested header was not found.";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
        return "The server's response could not be understood.";
    case ERROR_HTTP_REDIRECT_FAILED:
        return "The redirection failed: too many redirects or a redirect that cannot be followed.";
    default:
        return nullptr;
    }
}

} // namespace

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0)
        return 0;
    const char* text = messageText(messageId);
    if (!text)
        return 0;
    const DWORD length = static_cast<DWORD>(std::strlen(text));
    if (length + 1 > size)
        return 0;
    // The texts are ASCII, so each byte is one UTF-16 unit.
    for (DWORD i = 0; i < length; ++i)
        buffer[i] = static_cast<WCHAR>(text[i]);
    buffer[length] = 0;
    return length;
}
