/*
 * Provides the TLS side of the tests: it writes a small set of certificates and runs servers that
 * pass bytes on to other ports of 127.0.0.1. RelayServer owns the listening socket, one accepting
 * thread and a thread for each connection, and calls serve(), where TlsFront decrypts for a plain
 * backend and TestProxy answers as an HTTP proxy. serve() leaves the client's descriptor open,
 * since the connection's thread closes it under the lock. A server starts only when its own
 * members are ready, and has to stop before they are destroyed.
 */
#include "tls_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vkctest {

namespace {

constexpr long kDay = 24 * 60 * 60;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        throw std::runtime_error("no key could be made");
    return key;
}

// `value` uses OpenSSL's configuration syntax. "hash" is worked out from the public key of `cert`,
// and "keyid" is read from the issuer's own key identifier, so both must be in place before the
// call.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext)
        throw std::runtime_error("no extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `name`, valid from `fromDays` to `toDays` from now, signed by the issuer (itself
// when none is given).
Cert makeCertificate(EVP_PKEY* key, const std::string& name, const std::string& altNames, long fromDays, long toDays,
                     bool authority, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    Cert cert(X509_new());
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Offsets are in seconds from now: -1 and 30 days give a certificate valid since yesterday,
    // -10 and -1 one that ended yesterday.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromDays * kDay);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), toDays * kDay);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                               -1, 0);
    // Without an issuer the certificate is its own signer. Its subject has to be filled in before
    // this, because the issuer name is copied from it.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    addExtension(cert.get(), signer, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE");
    addExtension(cert.get(), signer, NID_key_usage,
                 authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer)
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (!altNames.empty())
        addExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    // Signing comes last, as the signature covers the fields set above. X509_sign() returns the
    // signature's size, or 0 on failure.
    if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()))
        throw std::runtime_error("the certificate could not be signed");
    return cert;
}

void writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // Writes the certificate if there is one, else the key. The null cipher leaves the key
    // unencrypted, so it can be loaded without a passphrase.
    const bool ok =
        cert ? PEM_write_X509(f, cert) : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

CertificateFiles writePair(const std::string& folder, const std::string& name, X509* cert, EVP_PKEY* key) {
    CertificateFiles files{folder + "/" + name + ".pem", folder + "/" + name + ".key"};
    writePem(files.certificate, cert, nullptr);
    writePem(files.key, nullptr, key);
    return files;
}

constexpr char kLoopbackNames[] = "IP:127.0.0.1,DNS:localhost";

// One send() may take only part of the data: with 4 of 10 bytes sent, the loop goes on with the
// other 6.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Connects to a port of 127.0.0.1; -1 when it cannot.
int connectLoopback(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

TestCertificates::TestCertificates(const std::string& folder) {
    const Key caKey = newKey();
    const Cert ca = makeCertificate(caKey.get(), "Test Authority", "", -1, 30, true, nullptr, nullptr, 1);
    authority_ = folder + "/authority.pem";
    writePem(authority_, ca.get(), nullptr);

    const Key serverKey = newKey();
    // The next three share one key and one authority; `expired` differs in its dates and
    // `wrongHost` in its names, so a client that trusts the authority has just that one reason to
    // refuse. Each temporary certificate lives until the full expression ends, which covers the
    // call to writePair().
    good = writePair(
        folder, "good",
        makeCertificate(serverKey.get(), "127.0.0.1", kLoopbackNames, -1, 30, false, ca.get(), caKey.get(), 2).get(),
        serverKey.get());
    expired = writePair(
        folder, "expired",
        makeCertificate(serverKey.get(), "127.0.0.1", kLoopbackNames, -10, -1, false, ca.get(), caKey.get(), 3).get(),
        serverKey.get());
    wrongHost = writePair(folder, "wrong-host",
                          makeCertificate(serverKey.get(), "elsewhere.test", "DNS:elsewhere.test", -1, 30, false,
                                          ca.get(), caKey.get(), 4)
                              .get(),
                          serverKey.get());
    const Key ownKey = newKey();
    selfSigned =
        writePair(folder, "self-signed",
                  makeCertificate(ownKey.get(), "127.0.0.1", kLoopbackNames, -1, 30, false, nullptr, nullptr, 5).get(),
                  ownKey.get());
}

// The socket listens from here on, so the port is settled and clients may connect before start();
// they wait in the backlog. The port in `address` stays 0 for the kernel to choose.
RelayServer::RelayServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback port to serve on");
    port_ = ntohs(address.sin_port);
}

RelayServer::~RelayServer() {
    // Does nothing when a derived destructor has already stopped the server, as those of TlsFront
    // and TestProxy do while the members their threads use still exist.
    stop();
}

void RelayServer::start() {
    acceptor_ = std::thread([this] { acceptLoop(); });
}

void RelayServer::acceptLoop() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (stopping_)
                return;
            continue;
        }
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        open_.push_back(fd);
        threads_.emplace_back([this, fd] {
            // OpenSSL writes without MSG_NOSIGNAL: a client gone makes the write fail here, not the process stop.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            serve(fd);
            std::lock_guard lock(mutex_);
            // Closed here, under the lock, so that stop() never shuts down a number reused meanwhile.
            for (int& open : open_)
                if (open == fd)
                    open = -1;
            ::close(fd);
        });
    }
}

void RelayServer::stop() {
    // The order matters. Shutting down the listener wakes accept4(), and it is closed only after
    // the join, so the acceptor never uses a reused number. With the acceptor gone no connection
    // can be added, and shutting down the open ones wakes the reads blocked in them.
    if (stopping_.exchange(true))
        return;
    ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptor_.joinable())
        acceptor_.join();
    ::close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        for (int fd : open_)
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        // Moved out so that the joins run without the lock, which each connection's thread needs
        // for closing its descriptor; joining under it would hang.
        threads.swap(threads_);
    }
    for (std::thread& t : threads)
        t.join();
}

void RelayServer::relay(int a, int b) const {
    char buffer[16384];
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    while (!stopping_) {
        if (::poll(fds, 2, 200) < 0)
            return;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Data from one side goes to the other, `1 - i`. The first end or error on either side
            // ends the whole relay, so a half-closed connection is not carried on.
            const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0 || !sendAll(fds[1 - i].fd, buffer, static_cast<size_t>(n)))
                return;
        }
    }
}

struct TlsFront::Context {
    SSL_CTX* ctx = nullptr;
    ~Context() { SSL_CTX_free(ctx); }
};

TlsFront::TlsFront(uint16_t backendPort, const CertificateFiles& certificate, Protocols protocols)
    : context_(std::make_unique<Context>()), backend_(backendPort) {
    context_->ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX* ctx = context_->ctx;
    if (!ctx || SSL_CTX_use_certificate_file(ctx, certificate.certificate.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, certificate.key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("the TLS front cannot use its certificate");
    if (protocols == Protocols::Tls10Only) {
        // Whatever the system's configuration asks of servers: this one speaks the old protocol alone.
        SSL_CTX_set_security_level(ctx, 0);
        SSL_CTX_set_cipher_list(ctx, "DEFAULT:@SECLEVEL=0");
        SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION);
        SSL_CTX_set_max_proto_version(ctx, TLS1_VERSION);
    }
    start();
}

TlsFront::~TlsFront() {
    stop();
}

std::string TlsFront::url(const std::string& pathAndQuery) const {
    return "https://127.0.0.1:" + std::to_string(port()) + pathAndQuery;
}

void TlsFront::serve(int fd) {
    SSL* ssl = SSL_new(context_->ctx);
    // SSL_set_fd() does not hand over the descriptor: SSL_free() leaves it open for the
    // connection's thread to close.
    SSL_set_fd(ssl, fd);
    // The backend is connected only after a completed handshake, so a failed one never reaches it.
    // handshakes_ counts a connection only when both steps have worked.
    const int backend = SSL_accept(ssl) == 1 ? connectLoopback(backend_) : -1;
    if (backend >= 0) {
        ++handshakes_;
        char buffer[16384];
        pollfd fds[2] = {{fd, POLLIN, 0}, {backend, POLLIN, 0}};
        bool open = true;
        while (open && !stopping()) {
            // Bytes OpenSSL already holds are read before waiting for the socket.
            if (SSL_pending(ssl) == 0 && ::poll(fds, 2, 200) < 0)
                break;
            if (SSL_pending(ssl) > 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                open = n > 0 && sendAll(backend, buffer, static_cast<size_t>(n));
                // Cleared because the next pass may skip poll(), and a stale flag would then lead
                // to a read that blocks.
                fds[0].revents = 0;
            }
            if (open && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(backend, buffer, sizeof buffer, 0);
                open = n > 0 && SSL_write(ssl, buffer, static_cast<int>(n)) == n;
                fds[1].revents = 0;
            }
        }
        SSL_shutdown(ssl);
        ::close(backend);
    }
    SSL_free(ssl);
    ERR_clear_error();
}

TestProxy::TestProxy() {
    start();
}

TestProxy::~TestProxy() {
    stop();
}

std::string TestProxy::url() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

std::vector<std::string> TestProxy::requestLines() const {
    std::lock_guard lock(linesMutex_);
    return lines_;
}

void TestProxy::serve(int fd) {
    // The request's head, a byte at a time so that nothing after it is taken from the tunnel (at most 64 KiB).
    std::string head;
    char c = 0;
    while (head.size() < 65536 && head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1)
        head += c;
    const size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string::npos)
        return;
    const std::string line = head.substr(0, lineEnd);
    {
        std::lock_guard lock(linesMutex_);
        // Recorded before anything is answered, so refused requests are listed too. Later requests
        // on the same connection pass through relay() unread and are not.
        lines_.push_back(line);
    }
    // "CONNECT 127.0.0.1:PORT HTTP/1.1" or "GET http://127.0.0.1:PORT/path HTTP/1.1".
    const size_t space = line.find(' ');
    const size_t last = line.rfind(' ');
    const std::string method = line.substr(0, space);
    std::string target = space == std::string::npos ? "" : line.substr(space + 1, last - space - 1);
    const bool tunnel = method == "CONNECT";
    std::string path = "/";
    if (!tunnel) {
        const std::string scheme = "http://";
        if (target.rfind(scheme, 0) != 0)
            return;
        target = target.substr(scheme.size());
        const size_t slash = target.find('/');
        if (slash != std::string::npos) {
            path = target.substr(slash);
            target = target.substr(0, slash);
        }
    }
    const size_t colon = target.rfind(':');
    const std::string host = target.substr(0, colon);
    // Without a port the default for a tunnel or for plain HTTP holds. Text that is no number
    // gives 0, and the range is checked before the cast, where 65537 would turn into 1.
    const int port = colon == std::string::npos ? (tunnel ? 443 : 80) : std::atoi(target.c_str() + colon + 1);
    const int upstream = (host == "127.0.0.1" || host == "localhost") && port > 0 && port < 65536
                             ? connectLoopback(static_cast<uint16_t>(port))
                             : -1;
    if (upstream < 0) {
        const char refusal[] = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        sendAll(fd, refusal, sizeof refusal - 1);
        return;
    }
    bool ready = false;
    if (tunnel) {
        const char established[] = "HTTP/1.1 200 Connection established\r\n\r\n";
        ready = sendAll(fd, established, sizeof established - 1);
    } else {
        const std::string forwarded = method + " " + path + line.substr(last) + head.substr(lineEnd);
        ready = sendAll(upstream, forwarded.data(), forwarded.size());
    }
    if (ready)
        relay(fd, upstream);
    ::close(upstream);
}

// Tries a handshake that offers TLS 1.0 and nothing else. The result is also false when no
// connection can be made, so it shows a refusal only for a port known to be listening.
bool acceptsTls10(uint16_t port) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_security_level(ctx, 0);
    SSL_CTX_set_cipher_list(ctx, "DEFAULT:@SECLEVEL=0");
    SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION);
    SSL_CTX_set_max_proto_version(ctx, TLS1_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
    const int fd = connectLoopback(port);
    bool ok = false;
    if (fd >= 0) {
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        ok = SSL_connect(ssl) == 1 && SSL_version(ssl) == TLS1_VERSION;
        if (ok)
            SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
    }
    SSL_CTX_free(ctx);
    // This runs on the caller's thread, whose OpenSSL error queue outlives the call; errors left
    // by a failed handshake could mislead later calls.
    ERR_clear_error();
    return ok;
}

} // namespace vkctest
