// A small HTTP server on 127.0.0.1 for tests: answers by path from a script, records every request, and can
// misbehave on purpose (cut bodies, silence, drips, endless bodies, redirects). It serves on its own thread,
// never binds another address, and stops by itself at a deadline and at destruction, closing every connection.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vkctest {

struct RecordedRequest {
    std::string line;   // "GET /path?q HTTP/1.1"
    std::string method; // "GET"
    std::string target; // "/path?q"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (case-insensitive), or "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// What the server does once a request for a path has arrived.
struct Reply {
    enum class Kind { Complete, Chunked, Short, CloseNow, Silent, Drip, Endless, Redirect, Raw };
    Kind kind = Kind::Complete;
    int status = 200;
    std::string body;                      // Complete, Short (the bytes sent), Drip, Raw
    std::vector<std::string> chunks;       // Chunked
    size_t announced = 0;                  // Short, Drip: the Content-Length header
    bool cutBeforeLast = false;            // Chunked: close before the last (zero) chunk
    std::chrono::milliseconds interval{0}; // Drip
    bool silentAfter = false;              // Drip: keep the connection open, sending nothing more
    std::string location;                  // Redirect

    // A reply with Content-Length.
    static Reply complete(std::string body, int status = 200);
    // Chunked: the second chunk carries an extension, the body ends with a trailer; optionally cut before the end.
    static Reply chunked(std::vector<std::string> chunks, bool cutBeforeLast = false);
    // Announces `announced` bytes, sends `sent`, closes.
    static Reply shortBody(size_t announced, std::string sent);
    // Closes the connection without a reply.
    static Reply closeNow();
    // Accepts the request and never answers; the connection stays open until the client closes it.
    static Reply silent();
    // Sends `body` one byte every `interval` (Content-Length is the whole body unless `silentAfter`, then it
    // announces twice as much and goes silent after the body).
    static Reply drip(std::string body, std::chrono::milliseconds interval, bool silentAfter = false);
    // A body without end, sent as fast as the client takes it.
    static Reply endless();
    // A redirect to `location`.
    static Reply redirect(std::string location, int status = 302);
    // Exactly these bytes, status line and headers included, then the connection closes.
    static Reply raw(std::string bytes);
};

class LoopbackServer {
public:
    explicit LoopbackServer(std::chrono::milliseconds lifetime = std::chrono::seconds(20), int maxConnections = 16);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Sets the reply for a path (the request target before any "?"). Unknown paths get a 404 page.
    void route(const std::string& path, Reply reply);

    uint16_t port() const { return port_; }
    std::string url(const std::string& pathAndQuery) const;

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    int acceptedConnections() const;
    // Connections open now (accepted and not yet closed by either side).
    int openConnections() const;
    // Connections that the client closed (or reset) while the server still had them open.
    int closedByClient() const;

    // Wait, up to a deadline, until the condition holds; true when it does.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    bool waitForAllClosed(std::chrono::milliseconds timeout) const;
    bool waitForClosedByClient(int count, std::chrono::milliseconds timeout) const;

    void stop();

private:
    struct Connection;
    void serve();
    void handleReadable(Connection& c);
    void startReply(Connection& c, const RecordedRequest& request);
    bool pump(Connection& c, std::chrono::steady_clock::time_point now);
    void closeConnection(Connection& c, bool byClient);

    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    uint16_t port_ = 0;
    int maxConnections_;
    std::chrono::steady_clock::time_point deadline_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Reply> routes_;
    std::vector<RecordedRequest> requests_;
    int accepted_ = 0;
    int open_ = 0;
    int closedByClient_ = 0;
    bool stopping_ = false;

    std::vector<Connection*> connections_; // server thread only
    std::thread thread_;
};

// A port on 127.0.0.1 where connections are refused: a socket bound there that never listens, kept for the
// object's life so that nothing else takes the port meanwhile.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

} // namespace vkctest
