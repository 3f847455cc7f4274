// A real HTTP server on 127.0.0.1 that stands in for the remote services in
// tests and demos: it answers scripted routes and records every request it
// receives (method, raw target, headers, body) for the test to look at.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace qi::tests {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string method;
  std::string target;  // raw request target: path and query, as sent
  HeaderList headers;  // in the order received, names as sent
  std::string body;
  int remote_port = 0;  // the client's port: one per connection

  std::string Path() const;   // target without the query
  std::string Query() const;  // query without "?", or ""
  // First header with the name (letter case ignored), or "".
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

struct Answer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  HeaderList headers;
};

// A route matches a request's method and raw path. In the path pattern "*"
// stands for one whole segment; a pattern with "?" matches the whole target
// (path and query) exactly.
struct Route {
  std::string method;
  std::string pattern;
  std::function<Answer(const RecordedRequest&)> answer;
};

class FakeService {
 public:
  // port 0 picks a free port.
  explicit FakeService(int port = 0);
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Binds and starts serving; false when the port cannot be bound. A fixed
  // port is first waited for while another fake service of this machine
  // serves it.
  bool Start();
  void Stop();
  int port() const { return port_; }
  std::string BaseURL() const;

  // Scripts an answer; a route added later wins over an earlier one.
  void On(std::string method, std::string pattern, int status, std::string body, HeaderList headers = {},
          std::string content_type = "application/json");
  void On(std::string method, std::string pattern, std::function<Answer(const RecordedRequest&)> answer);
  void ClearRoutes();

  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

 private:
  static bool Matches(const std::string& pattern, const RecordedRequest& r);

  int port_;
  int lock_fd_ = -1;  // held while a fixed port is served
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  mutable std::mutex mu_;
  std::vector<Route> routes_;
  std::vector<RecordedRequest> requests_;
};

// A JSON answer.
Answer Json(int status, std::string body);

// Answers for a demo cloud instance with n virtual-server instances and the
// images, networks, volumes, storage types and SSH keys around them, used by
// the host stand-in's demo and the benchmark.
void AddDemoRoutes(FakeService& service, int servers);

// The demo answers of each command family (AddDemoRoutes adds them all).
void AddDemoInstanceRoutes(FakeService& service, int servers);
void AddDemoImageRoutes(FakeService& service);
void AddDemoNetworkRoutes(FakeService& service);
void AddDemoVolumeRoutes(FakeService& service);
void AddDemoKeyRoutes(FakeService& service);
// The id of the i-th virtual server of the demo cloud instance.
std::string DemoServerID(int i);
inline constexpr const char* kDemoCloudInstance = "7c1e0b2a9f4d4b0e8a6d3c5f1e2d4a6b";
inline constexpr const char* kDemoAccount = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

}  // namespace qi::tests
