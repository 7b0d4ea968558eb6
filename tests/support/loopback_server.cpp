/*
 * Runs a scripted HTTP server on one background thread built around poll(). Bytes from a client
 * gather in a Connection until handleReadable() has a whole request, which it records and hands to
 * startReply(); that turns the route's Reply into timed pieces, and pump() sends them as they fall
 * due, then closes, idles or refills. The mutex guards the routes, the recorded requests, the
 * counters and the stop flag, while the connections themselves belong to the server thread and
 * need no lock. A test's thread learns of progress through the condition variable, and stop()
 * wakes the poll through a pipe.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vkctest {

namespace {

using Clock = std::chrono::steady_clock;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

int boundLoopbackSocket(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers running side by side do not collide;
    // getsockname() then tells which one it was.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::string statusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Each line in `extra` must bring its own CRLF, because the blank line that ends the head follows
// it directly. "Connection: close" fits the server's rule of one request per connection.
std::string head(int status, const std::string& extra) {
    return "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) + "\r\nConnection: close\r\n" + extra +
           "\r\n";
}

} // namespace

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (lower(key) == lower(name))
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return lower(h.first) == lower(name); });
}

Reply Reply::complete(std::string body, int status) {
    Reply r;
    r.kind = Kind::Complete;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply Reply::chunked(std::vector<std::string> chunks, bool cutBeforeLast) {
    Reply r;
    r.kind = Kind::Chunked;
    r.chunks = std::move(chunks);
    r.cutBeforeLast = cutBeforeLast;
    return r;
}

Reply Reply::shortBody(size_t announced, std::string sent) {
    Reply r;
    r.kind = Kind::Short;
    r.announced = announced;
    r.body = std::move(sent);
    return r;
}

Reply Reply::raw(std::string bytes) {
    Reply r;
    r.kind = Kind::Raw;
    r.body = std::move(bytes);
    return r;
}

Reply Reply::closeNow() {
    Reply r;
    r.kind = Kind::CloseNow;
    return r;
}

Reply Reply::silent() {
    Reply r;
    r.kind = Kind::Silent;
    return r;
}

Reply Reply::drip(std::string body, std::chrono::milliseconds interval, bool silentAfter) {
    Reply r;
    r.kind = Kind::Drip;
    // The size is read before the body is moved away on the next line. For "abc" this announces 3
    // bytes, or 6 with silentAfter, so the client goes on waiting for 3 that never come.
    r.announced = silentAfter ? body.size() * 2 : body.size();
    r.body = std::move(body);
    r.interval = interval;
    r.silentAfter = silentAfter;
    return r;
}

Reply Reply::endless() {
    Reply r;
    r.kind = Kind::Endless;
    return r;
}

Reply Reply::redirect(std::string location, int status) {
    Reply r;
    r.kind = Kind::Redirect;
    r.status = status;
    r.location = std::move(location);
    return r;
}

// Output is a list of timed pieces; what follows the last piece is the connection's end state.
struct LoopbackServer::Connection {
    enum class After { Close, StayOpen, Endless };
    int fd = -1;
    std::string in;
    bool replying = false;
    // Each piece carries the time from which it may be sent; pieces go out strictly in order.
    std::vector<std::pair<Clock::time_point, std::string>> out;
    size_t outIndex = 0;
    size_t outOffset = 0;
    After after = After::Close;
};

LoopbackServer::LoopbackServer(std::chrono::milliseconds lifetime, int maxConnections)
    : maxConnections_(maxConnections), deadline_(Clock::now() + lifetime) {
    listenFd_ = boundLoopbackSocket(port_);
    if (::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("listen failed");
    }
    // A client may give up between poll() and accept4(); on a blocking socket the accept would
    // then hang the only thread.
    setNonBlocking(listenFd_);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("pipe failed");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    // The thread polls the read end of the pipe, so it must be joined before the pipe is closed.
    stop();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void LoopbackServer::stop() {
    {
        // The flag is set before the byte is written, so the thread that the byte wakes is sure to
        // see it. If the deadline has already ended the thread, only the join remains, and a
        // second call finds nothing to join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    [[maybe_unused]] auto written = ::write(wakeWrite_, "x", 1);
    if (thread_.joinable())
        thread_.join();
}

void LoopbackServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

int LoopbackServer::acceptedConnections() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

int LoopbackServer::openConnections() const {
    std::lock_guard lock(mutex_);
    return open_;
}

int LoopbackServer::closedByClient() const {
    std::lock_guard lock(mutex_);
    return closedByClient_;
}

bool LoopbackServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait and again at the timeout. The changes it looks
    // for are made and notified under this same mutex, so none can slip in between the test and
    // the wait.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool LoopbackServer::waitForAllClosed(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // This is also true before the first client has connected, so a test has to wait for its
    // request first.
    return changed_.wait_for(lock, timeout, [&] { return open_ == 0; });
}

bool LoopbackServer::waitForClosedByClient(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return closedByClient_ >= count; });
}

// Closes the socket but keeps the object: an fd of -1 marks it, and the next sweep in serve()
// deletes it, so references held by callers stay valid. It takes the mutex itself and must not be
// called with it held.
void LoopbackServer::closeConnection(Connection& c, bool byClient) {
    ::close(c.fd);
    c.fd = -1;
    std::lock_guard lock(mutex_);
    --open_;
    if (byClient)
        ++closedByClient_;
    changed_.notify_all();
}

void LoopbackServer::startReply(Connection& c, const RecordedRequest& request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    Reply reply;
    {
        std::lock_guard lock(mutex_);
        auto it = routes_.find(path);
        reply = it != routes_.end() ? it->second : Reply::complete("no page at " + path, 404);
    }
    const auto now = Clock::now();
    c.replying = true;
    auto send = [&](std::string bytes, Clock::time_point when = Clock::time_point{}) {
        c.out.emplace_back(when, std::move(bytes));
    };
    switch (reply.kind) {
    case Reply::Kind::Complete:
        send(head(reply.status, "Content-Length: " + std::to_string(reply.body.size()) + "\r\n") + reply.body);
        break;
    case Reply::Kind::Chunked: {
        std::string text = head(reply.status, "Transfer-Encoding: chunked\r\nTrailer: X-Check\r\n");
        for (size_t i = 0; i < reply.chunks.size(); ++i) {
            char size[32];
            // Chunk sizes are hexadecimal: 26 bytes are announced as "1a". A chunk must not be
            // empty, because its size of 0 would read as the end of the body.
            std::snprintf(size, sizeof size, "%zx", reply.chunks[i].size());
            text += size;
            if (i == 1)
                text += ";name=value";
            text += "\r\n" + reply.chunks[i] + "\r\n";
        }
        if (!reply.cutBeforeLast)
            text += "0\r\nX-Check: done\r\n\r\n";
        send(text);
        break;
    }
    case Reply::Kind::Short:
        send(head(reply.status, "Content-Length: " + std::to_string(reply.announced) + "\r\n") + reply.body);
        break;
    case Reply::Kind::Raw:
        send(reply.body);
        break;
    case Reply::Kind::CloseNow:
        break;
    case Reply::Kind::Silent:
        c.after = Connection::After::StayOpen;
        break;
    case Reply::Kind::Drip:
        send(head(reply.status, "Content-Length: " + std::to_string(reply.announced) + "\r\n"));
        // With "abc" and 100 ms the head goes at once and the bytes at 100, 200 and 300 ms. All
        // times count from one starting point, so a late wake-up does not push back the rest.
        for (size_t i = 0; i < reply.body.size(); ++i)
            send(std::string(1, reply.body[i]), now + reply.interval * static_cast<int>(i + 1));
        if (reply.silentAfter)
            c.after = Connection::After::StayOpen;
        break;
    case Reply::Kind::Endless:
        send(head(reply.status, ""));
        c.after = Connection::After::Endless;
        break;
    case Reply::Kind::Redirect:
        send(head(reply.status, "Location: " + reply.location + "\r\nContent-Length: 0\r\n"));
        break;
    }
}

// Called when poll() reports the socket readable or broken. It reads even while a reply is under
// way, as this is how a client's close is noticed during a silent or dripping reply.
void LoopbackServer::handleReadable(Connection& c) {
    char buffer[4096];
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        closeConnection(c, true);
        return;
    }
    if (n < 0 || c.replying)
        return; // bytes after the request are ignored; one request per connection
    c.in.append(buffer, static_cast<size_t>(n));
    const size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos)
        return;
    RecordedRequest request;
    size_t lineEnd = c.in.find("\r\n");
    request.line = c.in.substr(0, lineEnd);
    const size_t sp1 = request.line.find(' ');
    const size_t sp2 = request.line.find(' ', sp1 + 1);
    request.method = request.line.substr(0, sp1);
    // For "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so the target is the 4 characters from 4
    // on. With no space, the whole line is the method and the target stays empty.
    request.target = sp1 == std::string::npos ? "" : request.line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd + 2;
    while (pos < end) {
        const size_t next = c.in.find("\r\n", pos);
        const std::string line = c.in.substr(pos, next - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
        pos = next + 2;
    }
    // A missing header gives "" and so a length of 0. This header is the only measure of a body
    // here, so a chunked request without it is recorded with an empty body.
    const size_t length = static_cast<size_t>(std::atol(request.header("Content-Length").c_str()));
    if (c.in.size() < end + 4 + length)
        return; // the body is still coming
    request.body = c.in.substr(end + 4, length);
    {
        std::lock_guard lock(mutex_);
        // Recorded before any of the reply goes out, so a client that has its answer finds its
        // request in requests().
        requests_.push_back(request);
        changed_.notify_all();
    }
    startReply(c, request);
}

// Sends what is due; false when the connection was closed.
bool LoopbackServer::pump(Connection& c, Clock::time_point now) {
    while (c.outIndex < c.out.size()) {
        auto& [when, bytes] = c.out[c.outIndex];
        if (when > now)
            return true;
        const ssize_t n = ::send(c.fd, bytes.data() + c.outOffset, bytes.size() - c.outOffset, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return true;
            closeConnection(c, true);
            return false;
        }
        c.outOffset += static_cast<size_t>(n);
        if (c.outOffset < bytes.size())
            return true;
        c.outOffset = 0;
        ++c.outIndex;
    }
    // Without this check a new connection, whose queue is empty and whose end state is Close by
    // default, would be closed before its request came.
    if (!c.replying)
        return true;
    switch (c.after) {
    case Connection::After::Close:
        closeConnection(c, false);
        return false;
    case Connection::After::StayOpen:
        return true;
    case Connection::After::Endless:
        // Queuing one block only when the last has gone keeps memory bounded, and returning gives
        // the other connections their turn.
        c.out.clear();
        c.outIndex = 0;
        c.out.emplace_back(Clock::time_point{}, std::string(16384, 'z'));
        return true;
    }
    return true;
}

void LoopbackServer::serve() {
    for (;;) {
        const auto now = Clock::now();
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || now >= deadline_)
                break;
        }
        for (Connection* c : connections_)
            if (c->fd >= 0)
                pump(*c, now);
        // The predicate deletes as it goes, which works because remove_if() calls it exactly once
        // for each element.
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                          [](Connection* c) {
                                              const bool gone = c->fd < 0;
                                              if (gone)
                                                  delete c;
                                              return gone;
                                          }),
                           connections_.end());

        std::vector<pollfd> fds;
        // Index 0 is the pipe, 1 the listener and i + 2 the connection i, so connections_ must not
        // shrink or be reordered until the results are read.
        fds.push_back({wakeRead_, POLLIN, 0});
        const bool accepting = static_cast<int>(connections_.size()) < maxConnections_;
        // poll() skips a negative descriptor, so at the limit new clients wait in the listen
        // backlog until a connection goes.
        fds.push_back({accepting ? listenFd_ : -1, POLLIN, 0});
        auto wakeAt = deadline_;
        for (Connection* c : connections_) {
            short events = POLLIN;
            // POLLOUT is asked for only when a piece is due. An idle socket is nearly always
            // writable, and asking too early would turn the wait into a busy loop.
            if (c->outIndex < c->out.size()) {
                const auto when = c->out[c->outIndex].first;
                if (when <= now)
                    events |= POLLOUT;
                else
                    wakeAt = std::min(wakeAt, when);
            }
            fds.push_back({c->fd, events, 0});
        }
        // The cast rounds down, so 2.7 ms becomes 2, and the added 1 makes the wait 3, past the
        // due time. Without it the last fraction would be spent in waits of 0.
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count() + 1;
        ::poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(waitMs, 0, 1000)));

        const size_t polled = connections_.size();
        for (size_t i = 0; i < polled; ++i) {
            Connection& c = *connections_[i];
            if (c.fd >= 0 && (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)))
                handleReadable(c);
        }
        if (fds[1].revents & POLLIN) {
            // One client per pass is enough, since poll() reports the listener again while others
            // are queued.
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0) {
                auto* c = new Connection;
                c->fd = fd;
                connections_.push_back(c);
                std::lock_guard lock(mutex_);
                ++accepted_;
                ++open_;
                changed_.notify_all();
            }
        }
    }
    // Connections left at the end count as closed by the server, which brings open_ to 0 and wakes
    // waitForAllClosed().
    for (Connection* c : connections_) {
        if (c->fd >= 0)
            closeConnection(*c, false);
        delete c;
    }
    connections_.clear();
    ::close(listenFd_);
    listenFd_ = -1;
}

RefusedPort::RefusedPort() {
    fd_ = boundLoopbackSocket(port_);
}

RefusedPort::~RefusedPort() {
    ::close(fd_);
}

} // namespace vkctest
