// The stand-in for the remote services in tests and demos: scripted routes on
// the loopback test server, which records every request it receives
// (method, raw target, headers, body) for the test to look at.
#pragma once

#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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

// text as a JSON string (quotes included; "<", ">" and "&" as they are).
std::string Quoted(std::string_view text);

// What a request's JSON body asks for, for answers that follow it as the
// service's do. The member key of the body (a JSON object) as compact JSON
// text; nullopt when the body is no JSON object, lacks the member or gives
// it as null.
std::optional<std::string> RequestMember(std::string_view body, std::string_view key);
// The JSON object record with each member of keys that the body gives (not
// null) taken from the body: in the record's place of that member, or at its
// end. record as it is when the body is no JSON object.
std::string WithRequested(std::string_view record, std::string_view body, std::initializer_list<std::string_view> keys);

// The resource controller's listing: one service-instance entry, and a page
// of entries with the target of the next page ("" on the last).
std::string ResourceInstanceEntry(std::string_view crn, std::string_view name);
std::string ResourceInstancePage(const std::vector<std::string>& entries, std::string_view next);

// Answers for a demo cloud instance with n virtual-server instances and the
// images, networks, volumes, storage types and SSH keys around them, and the
// platform services that list it, used by the host stand-in's demo and the
// benchmark.
void AddDemoRoutes(FakeService& service, int servers);

// The demo answers of each command family (AddDemoRoutes adds them all).
void AddDemoInstanceRoutes(FakeService& service, int servers);
void AddDemoImageRoutes(FakeService& service);
void AddDemoNetworkRoutes(FakeService& service);
void AddDemoVolumeRoutes(FakeService& service);
void AddDemoKeyRoutes(FakeService& service);
// The platform services of the demo account: the global catalog's entry of
// the service, the resource controller's listing with the demo service
// instance, and any customer's tenant with the demo cloud instance.
void AddDemoServiceRoutes(FakeService& service);
// The demo cloud instance's listing of n virtual servers, as the service
// answers it.
std::string DemoInstanceListing(int servers);
// The id of the i-th virtual server of the demo cloud instance.
std::string DemoServerID(int i);
inline constexpr const char* kDemoCloudInstance = "7c1e0b2a9f4d4b0e8a6d3c5f1e2d4a6b";
inline constexpr const char* kDemoAccount = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
// The CRN of the demo service instance (the demo cloud instance of the demo
// account).
std::string DemoServiceCRN();

}  // namespace qi::tests
