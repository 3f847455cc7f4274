// Running commands in the test process: the command-line application over a
// logged-in plug-in context with a targeted service instance, an API client
// whose transport is a table of scripted answers (method and target to status
// and body), and a terminal UI that writes into strings. A command runs in
// milliseconds, without a server or a port.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/http.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/plugin/context_fake.h"

namespace qi::plugin::commands::testing {

// The service API as a table: each request is answered by the answer
// scripted for its method and target ("/path" or "/path?query"), and
// recorded. A request nothing is scripted for fails as a transport failure
// naming it, so an unexpected request shows in the command's output.
class FakeAPI : public platform::http::RoundTripper {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  // Scripts the answer for a method and target; a later one replaces it.
  void On(const std::string& method, const std::string& target, int status, std::string body = "");

  std::optional<platform::http::Error> RoundTrip(const platform::http::Request& request,
                                                 platform::http::Response& response) override;

  // The requests received, in order.
  std::vector<platform::http::Request> requests;

 private:
  std::map<std::pair<std::string, std::string>, Answer> answers_;
};

// What a command run printed and its exit status.
struct Ran {
  std::string out;
  std::string err;
  int status = 0;
};

// The plug-in context and API of the commands under test: logged in as
// dev@example.com in account "acc-1" ("Demo Account") with the bearer token
// kToken, targeting the service instance kCRN (cloud instance "cloud-1");
// colours off.
class Commands {
 public:
  static constexpr char kToken[] = "Bearer token-1";
  static constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:cloud-1::";
  static constexpr char kAs[] = " under account Demo Account as user dev@example.com...\n";

  Commands();
  ~Commands();
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  // Runs the command line ("instances", "--json", ...) as the plug-in runs
  // it, after the checks every command passes.
  Ran Run(const std::vector<std::string>& args);

  // The method, target and body of each request of the last run, in order;
  // every request is checked to carry the run's credentials unless
  // unauthorised is true, in which case it must carry none.
  struct Sent {
    std::string method, target, body;
    bool operator==(const Sent&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Sent& s) {
      return out << s.method << " " << s.target << " " << s.body;
    }
  };
  std::vector<Sent> Requests(bool unauthorised = false) const;

  FakeAPI& api() { return *api_; }
  sdk::plugin::FakePluginContext& context() { return context_; }

 private:
  sdk::common::file_helpers::TestDir dir_;
  sdk::plugin::FakePluginContext context_;
  std::shared_ptr<FakeAPI> api_;
};

// Output as the terminal prints it with colours off.

// "FAILED", the message and an empty line.
std::string Failed(const std::string& message);

// A table: every column but the last padded to its widest cell, three blanks
// after every cell, cells with line breaks spread over several lines.
std::string Table(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows);

// A detail view: a table under two empty headings, one row per field.
std::string Detail(const std::vector<std::pair<std::string, std::string>>& rows);

// The JSON text compacted (members in their order), for comparing bodies and
// output; "" when it is not JSON.
std::string Compact(const std::string& json);

}  // namespace qi::plugin::commands::testing
