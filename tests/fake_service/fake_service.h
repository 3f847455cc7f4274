// The stand-in for the remote services in tests and demos: scripted routes on
// the loopback test server, which records every request it receives
// (method, raw target, headers, body) for the test to look at.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/test_server.h"

namespace qi::tests {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// A request as the server received it: method, raw target, headers (names
// as sent, in order) and body, with Path(), Query(), Header(name) and
// HasHeader(name).
using RecordedRequest = platform::http::testing::Received;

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
  // port 0 picks a free port; a fixed one is served in turn with the other
  // servers of this project that take turns (see TestServer::Start).
  explicit FakeService(int port = 0, bool take_turns = true);
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Binds and starts serving; false when the port cannot be bound. A fixed
  // port taken in turns is first waited for while another server of this
  // project serves it on the same loopback.
  bool Start();
  void Stop();
  int port() const { return server_.port(); }
  std::string BaseURL() const;

  // Scripts an answer; a route added later wins over an earlier one.
  void On(std::string method, std::string pattern, int status, std::string body, HeaderList headers = {},
          std::string content_type = "application/json");
  void On(std::string method, std::string pattern, std::function<Answer(const RecordedRequest&)> answer);
  void ClearRoutes();

  std::vector<RecordedRequest> Requests() const { return server_.Requests(); }
  void ClearRequests() { server_.ClearRequests(); }

 private:
  static bool Matches(const std::string& pattern, const RecordedRequest& r);
  void Respond(const httplib::Request& req, httplib::Response& res);

  platform::http::testing::TestServer server_;
  mutable std::mutex mu_;
  std::vector<Route> routes_;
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
// The demo cloud instance's listing of n virtual servers, as the service
// answers it.
std::string DemoInstanceListing(int servers);
// The id of the i-th virtual server of the demo cloud instance.
std::string DemoServerID(int i);
inline constexpr const char* kDemoCloudInstance = "7c1e0b2a9f4d4b0e8a6d3c5f1e2d4a6b";
inline constexpr const char* kDemoAccount = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

}  // namespace qi::tests
