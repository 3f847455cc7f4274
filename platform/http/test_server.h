// A real HTTP server on 127.0.0.1 for tests: answers every request with the
// handler the test sets and records what it received. Tests only (needs
// cpp-httplib).
#pragma once

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/http/http.h"

namespace qi::platform::http::testing {

inline bool EqualFold(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

struct Received {
  std::string method;
  std::string target;  // as sent on the request line
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent
  std::string body;
  httplib::MultipartFormDataMap files;
  int remote_port = 0;

  bool Has(const std::string& name) const {
    for (const auto& [n, v] : headers) {
      if (EqualFold(n, name)) return true;
    }
    return false;
  }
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
      if (!skipped && !n.starts_with("REMOTE_") && !n.starts_with("LOCAL_")) out.push_back(n + ": " + v);
    }
    return out;
  }
};

class TestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  TestServer() {
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
      Received r{req.method, req.target, req.version, {}, req.body, req.files, req.remote_port};
      for (const auto& [n, v] : req.headers) r.headers.emplace_back(n, v);
      Handler h;
      {
        std::lock_guard<std::mutex> lock(mu_);
        received_.push_back(std::move(r));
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
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    // Drop the kept-alive client connection, or the server waits for it.
    CloseIdleConnections();
    server_.stop();
    thread_.join();
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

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

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  Handler handler_;
  std::vector<Received> received_;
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
