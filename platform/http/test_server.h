// A real HTTP server on 127.0.0.1 for tests and developer tools: answers
// every request with the handler set and records what it received. Tests
// and tools only (needs cpp-httplib).
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ascii/ascii.h"
#include "platform/http/http.h"

namespace qi::platform::http::testing {

using ascii::EqualFold;

// One request as the server received it.
struct Received {
  std::string method;
  std::string target;  // as sent on the request line: path and query
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received, names as sent
  std::string body;
  httplib::MultipartFormDataMap files;
  int remote_port = 0;  // the client's port: one per connection

  std::string Path() const { return target.substr(0, target.find('?')); }    // target without the query
  std::string Query() const {                                               // query without "?", or ""
    size_t q = target.find('?');
    return q == std::string::npos ? "" : target.substr(q + 1);
  }
  bool HasHeader(const std::string& name) const {
    for (const auto& [n, v] : headers) {
      if (EqualFold(n, name)) return true;
    }
    return false;
  }
  bool Has(const std::string& name) const { return HasHeader(name); }
  // The first header of that name (letter case ignored), or "".
  std::string Header(const std::string& name) const {
    for (const auto& [n, v] : headers) {
      if (EqualFold(n, name)) return v;
    }
    return "";
  }
  // "Name: value" lines in the server's order, without the ones named in skip.
  std::vector<std::string> HeaderLines(const std::vector<std::string>& skip = {"Host", "Content-Length"}) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : headers) {
      bool skipped = false;
      for (const auto& s : skip) skipped = skipped || EqualFold(n, s);
      if (!skipped) out.push_back(n + ": " + v);
    }
    return out;
  }
};

// The one loopback HTTP server of the tests and the developer tools: it
// answers every request with the handler set last and records what it
// received. The fake service (tests/fake_service) routes on it.
class TestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // What the server records of a request.
  static Received Record(const httplib::Request& req) {
    Received r{req.method, req.target, req.version, {}, req.body, req.files, req.remote_port};
    for (const auto& [n, v] : req.headers) {
      // The server adds these itself; they were never sent.
      if (n == "REMOTE_ADDR" || n == "REMOTE_PORT" || n == "LOCAL_ADDR" || n == "LOCAL_PORT") continue;
      r.headers.emplace_back(n, v);
    }
    return r;
  }

  // Serves at once on a free port.
  TestServer() : TestServer(0) { Start(); }
  // Serves on that port (0: a free one) from Start on; a fixed port in turn
  // with the other servers of this project that take turns (below).
  explicit TestServer(int port, bool take_turns = true) : port_(port), take_turns_(take_turns) {}
  ~TestServer() { Stop(); }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Binds and starts serving; false when the port cannot be bound. A fixed
  // port is first waited for while another server of this project that takes
  // turns serves it on the same loopback (another build tree's tests, the
  // demo, the benchmark).
  bool Start() {
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
      Handler h;
      {
        std::lock_guard<std::mutex> lock(mu_);
        received_.push_back(Record(req));
        h = handler_;
      }
      if (h) h(req, res);
    };
    server_.Get(".*", route);
    server_.Post(".*", route);
    server_.Put(".*", route);
    server_.Patch(".*", route);
    server_.Delete(".*", route);
    server_.Options(".*", route);
    // Headers and body go out in separate writes: without this, every
    // answer waits for the client's delayed acknowledgement.
    server_.set_tcp_nodelay(true);
    // A port of its own: without the shared-port option a second listener
    // fails to bind instead of receiving half of the connections.
    server_.set_socket_options([](int sock) {
      int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (port_ != 0 && take_turns_) {
      // The servers of this project that share a loopback take turns on a
      // fixed port: each holds the abstract socket named after the port while
      // it serves. Such a name belongs to the network namespace as the port
      // does, so processes on loopbacks of their own never wait for each
      // other. Only servers that end by themselves take turns (a fake service
      // started by hand does not), and a turn is waited for two minutes at
      // most: a server left running must not hang the tests; they then fail
      // on the taken port, naming its holder.
      lock_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un name{};
      name.sun_family = AF_UNIX;
      const std::string id = "qi-test-server-port-" + std::to_string(port_);
      std::memcpy(name.sun_path + 1, id.data(), id.size());  // sun_path[0] == 0: an abstract name
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
      for (int i = 0; lock_fd_ >= 0 && ::bind(lock_fd_, reinterpret_cast<sockaddr*>(&name), length) != 0 && i < 2400;
           ++i) {
        if (i == 100) {
          std::fprintf(stderr,
                       "waiting for 127.0.0.1:%d: another server of this project serves it on this loopback (a "
                       "test, the demo or the benchmark); two minutes at most\n",
                       port_);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    if (port_ == 0) {
      port_ = server_.bind_to_any_port("127.0.0.1");
      if (port_ <= 0) return false;
    } else if (!server_.bind_to_port("127.0.0.1", port_)) {
      return false;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_.is_running();
  }

  void Stop() {
    // Drop the kept-alive client connection, or the server waits for it.
    CloseIdleConnections();
    server_.stop();
    if (thread_.joinable()) thread_.join();
    if (lock_fd_ >= 0) {
      ::close(lock_fd_);
      lock_fd_ = -1;
    }
  }

  // How many requests one kept-alive connection serves (before Start); the
  // library's default otherwise, which the answers' Keep-Alive header shows.
  void SetKeepAliveMaxCount(size_t requests) { server_.set_keep_alive_max_count(requests); }

  int port() const { return port_; }
  std::string URL() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

  void Handle(Handler h) {
    std::lock_guard<std::mutex> lock(mu_);
    handler_ = std::move(h);
  }
  // Every request gets this answer.
  void Reply(int status, std::string body, std::string content_type = "application/json",
             std::vector<std::pair<std::string, std::string>> headers = {}) {
    Handle([=](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      for (const auto& [n, v] : headers) res.set_header(n, v);
      if (!body.empty() || !content_type.empty()) res.set_content(body, content_type);
    });
  }
  std::vector<Received> Requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return received_;
  }
  Received Last() const {
    std::lock_guard<std::mutex> lock(mu_);
    return received_.empty() ? Received{} : received_.back();
  }
  void ClearRequests() {
    std::lock_guard<std::mutex> lock(mu_);
    received_.clear();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  bool take_turns_ = true;
  int lock_fd_ = -1;  // the turn on a fixed port, held while it is served
  std::thread thread_;
  mutable std::mutex mu_;
  Handler handler_;
  std::vector<Received> received_;
};

// Holds the answers of a slow handler until the test opens it or the
// handler's own bound runs out, so that a test can cut a wait short however
// busy the machine is and need not wait out the rest. A handler may take a
// request up only after its test is over: hold the gate by shared_ptr.
class Gate {
 public:
  // Waits until the gate is open, for `bound` at most.
  void Hold(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(mu_);
    ++held_;
    cv_.notify_all();
    cv_.wait_for(lock, bound, [&] { return open_; });
  }
  // Waits until a handler is held, for `bound` at most; false when none came.
  bool AwaitHeld(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(mu_);
    return cv_.wait_for(lock, bound, [&] { return held_ > 0; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mu_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  int held_ = 0;
  bool open_ = false;
};

// A bare TCP listener on 127.0.0.1 that records the exact bytes of each
// request (head and Content-Length body) and answers each with the same fixed
// response, closing the connection after it.
class RawServer {
 public:
  explicit RawServer(std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
      : answer_(std::move(answer)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~RawServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
  }

 private:
  void Loop() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string data;
      char buf[65536];
      size_t need = std::string::npos;
      while (need == std::string::npos || data.size() < need) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        size_t end = data.find("\r\n\r\n");
        if (need == std::string::npos && end != std::string::npos) {
          size_t length = 0;
          std::string head = data.substr(0, end);
          for (std::string name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
            size_t at = head.find(name);
            if (at != std::string::npos) length = std::stoul(head.substr(at + name.size()));
          }
          need = end + 4 + length;
        }
      }
      {
        std::lock_guard<std::mutex> lock(mu_);
        requests_.push_back(data);
      }
      ::send(c, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }

  std::string answer_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::vector<std::string> requests_;
};

}  // namespace qi::platform::http::testing
