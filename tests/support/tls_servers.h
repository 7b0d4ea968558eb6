// Secure servers for the HTTP tests, all on 127.0.0.1 and all made at test time: a certificate authority with the
// server certificates a test needs, a TLS front that puts TLS before a plain loopback server, and a proxy that
// tunnels CONNECT requests and forwards plain ones. Each serves on threads of its own and stops at destruction,
// closing every connection it has.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vkctest {

// A certificate and its private key, as PEM files.
struct CertificateFiles {
    std::string certificate;
    std::string key;
};

// A test certificate authority and certificates for 127.0.0.1 written into `folder`: one it issued, one it issued
// that expired yesterday, one it issued for another host name, and one that signed itself.
class TestCertificates {
public:
    explicit TestCertificates(const std::string& folder);
    // The authority's certificate, to be trusted by the client.
    const std::string& authority() const { return authority_; }
    CertificateFiles good, expired, wrongHost, selfSigned;

private:
    std::string authority_;
};

// Serves on a port of 127.0.0.1, one thread per connection, until destruction.
class RelayServer {
public:
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;
    virtual ~RelayServer();
    uint16_t port() const { return port_; }

protected:
    RelayServer();
    // Begins accepting; called by the derived constructor once it is ready to serve.
    void start();
    // Serves one accepted connection on its own thread; returns when it is done with it.
    virtual void serve(int fd) = 0;
    // Ends every connection and joins every thread; a derived destructor calls it before its own fields go.
    void stop();
    // Passes bytes both ways between the two sockets until either side closes.
    void relay(int a, int b) const;
    bool stopping() const { return stopping_; }

private:
    void acceptLoop();

    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<int> open_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

// TLS on its port before a plain server on `backendPort`: each connection's handshake with the given certificate,
// then the bytes pass through unchanged.
class TlsFront : public RelayServer {
public:
    enum class Protocols { Current, Tls10Only };
    TlsFront(uint16_t backendPort, const CertificateFiles& certificate, Protocols protocols = Protocols::Current);
    ~TlsFront() override;
    // "https://127.0.0.1:PORT" followed by `pathAndQuery`.
    std::string url(const std::string& pathAndQuery) const;
    // Handshakes that succeeded.
    int handshakes() const { return handshakes_; }

private:
    void serve(int fd) override;
    struct Context;
    std::unique_ptr<Context> context_;
    uint16_t backend_;
    std::atomic<int> handshakes_{0};
};

// An HTTP proxy for 127.0.0.1 only: CONNECT opens a tunnel, a request with an absolute address is forwarded to its
// port. It records the first line of each request it was given.
class TestProxy : public RelayServer {
public:
    TestProxy();
    ~TestProxy() override;
    // "http://127.0.0.1:PORT"
    std::string url() const;
    std::vector<std::string> requestLines() const;

private:
    void serve(int fd) override;
    mutable std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

// Whether a client made to speak TLS 1.0 alone gets through a handshake on `port` (is the server what it says?).
bool acceptsTls10(uint16_t port);

} // namespace vkctest
