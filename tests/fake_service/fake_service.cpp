#include "tests/fake_service/fake_service.h"

#include <httplib.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace qi::tests {

std::string RecordedRequest::Path() const { return target.substr(0, target.find('?')); }

std::string RecordedRequest::Query() const {
  auto q = target.find('?');
  return q == std::string::npos ? "" : target.substr(q + 1);
}

std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
  return "";
}

bool RecordedRequest::HasHeader(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return true;
  return false;
}

FakeService::FakeService(int port) : port_(port), server_(std::make_unique<httplib::Server>()) {}

FakeService::~FakeService() { Stop(); }

std::string FakeService::BaseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool FakeService::Matches(const std::string& pattern, const RecordedRequest& r) {
  if (pattern.find('?') != std::string::npos) return pattern == r.target;
  std::string path = r.Path();
  size_t i = 0, j = 0;
  while (i < pattern.size() && j <= path.size()) {
    if (pattern[i] == '*') {
      size_t end = path.find('/', j);
      if (end == std::string::npos) end = path.size();
      if (end == j) return false;
      j = end;
      ++i;
      continue;
    }
    if (j >= path.size() || pattern[i] != path[j]) return false;
    ++i;
    ++j;
  }
  return i == pattern.size() && j == path.size();
}

bool FakeService::Start() {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    r.method = req.method;
    r.target = req.target;
    r.body = req.body;
    r.remote_port = req.remote_port;
    for (const auto& [k, v] : req.headers) {
      // The server adds these itself; they were never sent.
      if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
      r.headers.emplace_back(k, v);
    }
    std::function<Answer(const RecordedRequest&)> answer;
    {
      std::lock_guard<std::mutex> lock(mu_);
      requests_.push_back(r);
      for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (it->method == r.method && Matches(it->pattern, r)) {
          answer = it->answer;
          break;
        }
      }
    }
    Answer a;
    if (answer) {
      a = answer(r);
    } else {
      a.status = 404;
      a.body = R"({"code":404,"description":"no scripted answer for )" + r.method + " " + r.Path() + R"("})";
    }
    res.status = a.status;
    for (const auto& [k, v] : a.headers) res.set_header(k, v);
    res.set_content(a.body, a.content_type);
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  server_->Patch(".*", handler);
  server_->Delete(".*", handler);
  server_->set_keep_alive_max_count(100000);
  // Answers go out at once: with Nagle, a header write followed by a body write
  // waits for the client's delayed acknowledgement on every request.
  server_->set_tcp_nodelay(true);
  // A port of its own: without the shared-port option a second listener
  // fails to bind instead of receiving half of the connections.
  server_->set_socket_options([](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  if (port_ != 0) {
    // Fake services of other test runs on this machine (other build trees)
    // wait for the fixed port in turn.
    lock_fd_ = ::open(("/tmp/qi-fake-service-" + std::to_string(port_) + ".lock").c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Two minutes at most: a fake service left running by hand must not
    // hang the tests; they then fail on the taken port.
    for (int i = 0; lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0 && i < 2400; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  if (port_ == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
  } else if (!server_->bind_to_port("127.0.0.1", port_)) {
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return server_->is_running();
}

void FakeService::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  if (lock_fd_ >= 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
  }
}

void FakeService::On(std::string method, std::string pattern, int status, std::string body, HeaderList headers,
                     std::string content_type) {
  Answer a{status, std::move(body), std::move(content_type), std::move(headers)};
  On(std::move(method), std::move(pattern), [a](const RecordedRequest&) { return a; });
}

void FakeService::On(std::string method, std::string pattern,
                     std::function<Answer(const RecordedRequest&)> answer) {
  std::lock_guard<std::mutex> lock(mu_);
  routes_.push_back({std::move(method), std::move(pattern), std::move(answer)});
}

void FakeService::ClearRoutes() {
  std::lock_guard<std::mutex> lock(mu_);
  routes_.clear();
}

std::vector<RecordedRequest> FakeService::Requests() const {
  std::lock_guard<std::mutex> lock(mu_);
  return requests_;
}

void FakeService::ClearRequests() {
  std::lock_guard<std::mutex> lock(mu_);
  requests_.clear();
}

}  // namespace qi::tests
