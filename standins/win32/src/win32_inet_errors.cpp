// The numbers WinINet reports for libcurl's results, and the system's texts for them.
#include "win32_inet.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <cstring>

namespace win32sim::inet {

namespace {

// What failed in a certificate the library would not trust, from OpenSSL's verification result.
DWORD certificateError(long check) {
    // Many OpenSSL results fold into five WinINet numbers: wrong name, wrong date, untrusted
    // authority, revoked, and a general one for the rest.
    switch (check) {
    case X509_V_OK: // the chain held: the name is what did not match
    // libcurl checks the name before it reads the chain's result, which stays at this until then; the chain was
    // checked during the handshake and held.
    case X509_V_ERR_UNSPECIFIED:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return ERROR_INTERNET_SEC_CERT_CN_INVALID;
    // WinINet has a single number for both ends of the validity period, which is why its text in
    // messageText names both.
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
    // A missing issuer, a self-signed certificate and an issuer that may not sign others all mean
    // that the chain leads to no accepted authority.
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_INVALID_CA:
        return ERROR_INTERNET_INVALID_CA;
    case X509_V_ERR_CERT_REVOKED:
        return ERROR_INTERNET_SEC_CERT_REVOKED;
    // A result without a case of its own still has to come back as an error, since 0 would read as
    // success to the caller of errorForCurlCode.
    default:
        return ERROR_INTERNET_SEC_INVALID_CERT;
    }
}

} // namespace

// The second argument counts only for CURLE_PEER_FAILED_VERIFICATION; with any other code it is
// ignored. For example, that code with X509_V_ERR_CERT_HAS_EXPIRED gives
// ERROR_INTERNET_SEC_CERT_DATE_INVALID. Each number returned for a failure has a text in
// messageText, so a new one needs an entry there too, or FormatMessageW returns 0 for it.
DWORD errorForCurlCode(int curlCode, long certificateCheck) {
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
    case CURLE_URL_MALFORMAT:
        return ERROR_INTERNET_INVALID_URL;
    case CURLE_TOO_MANY_REDIRECTS:
        return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // every address handed over is http or https: a reply that is no HTTP
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_RECV_ERROR:
    // The body ended before its announced length, so it counts as a connection lost while
    // receiving.
    case CURLE_PARTIAL_FILE:
        return ERROR_INTERNET_CONNECTION_RESET;
    // libcurl gives this when one of the program's own callbacks asks it to stop, so it is a
    // cancellation and no network failure.
    case CURLE_ABORTED_BY_CALLBACK:
        return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_PEER_FAILED_VERIFICATION:
        return certificateError(certificateCheck);
    case CURLE_SSL_CONNECT_ERROR: // no protocol or cipher both sides accept, or a handshake broken off
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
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

// The texts are literals that nobody frees, and null means that the number has none. Keep them
// pure ASCII: FormatMessageW widens them byte by byte, and a multi-byte character would come out
// as several wrong units.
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
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
        return "The server's certificate has expired or is not yet valid.";
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
        return "The server's certificate was issued for another host name.";
    case ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR:
        return "The secure address redirected to an address that is not secure.";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
        return "A secure connection to the server could not be established.";
    case ERROR_INTERNET_SEC_INVALID_CERT:
        return "The server's certificate is not valid.";
    case ERROR_INTERNET_SEC_CERT_REVOKED:
        return "The server's certificate has been revoked.";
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

// Source, language and insert arguments are ignored: only the flag, the number and the buffer
// matter. The result is the length without the terminator, or 0 when nothing was written.
DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0)
        return 0;
    const char* text = messageText(messageId);
    if (!text)
        return 0;
    const DWORD length = static_cast<DWORD>(std::strlen(text));
    // The terminator needs room too, and a text is never cut short. "The request timed out." has
    // 22 characters, so a size of 23 takes it, while 22 returns 0 and leaves the buffer untouched.
    if (length + 1 > size)
        return 0;
    // The texts are ASCII, so each byte is one UTF-16 unit.
    for (DWORD i = 0; i < length; ++i)
        buffer[i] = static_cast<WCHAR>(text[i]);
    buffer[length] = 0;
    return length;
}
