// Test support shared by the tests of the tag clients: a loopback server with
// a client of the tag on it, the summary of what one operation call gave, and
// the table check of what each operation sends and which record or error each
// status gives. Tests only (needs GoogleTest and cpp-httplib).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/http/test_server.h"
#include "platform/runtime/runtime.h"

namespace qi::client::testing {

inline const std::string kUndeclared =
    "response status code does not match any response statuses defined for this endpoint in the swagger spec";
// The text an error record read from an empty body adds to its operation's.
inline const std::string kEmptyError = "  &{Code:0 Description: Error: Message:}";

// The error of a status the operation does not declare, answered with "{}"
// or nothing.
inline std::string Undeclared(int status) { return kUndeclared + " (status " + std::to_string(status) + "): {}"; }

// What one call gave: the type of the filled slot, or the error's text.
struct Outcome {
  std::string slot;  // "" when there was an error
  std::string error;
  int code = 0;
};

// Exactly one of an operation's results is filled: a success record or the
// error.
template <class Tuple>
Outcome Summarise(const Tuple& result) {
  Outcome out;
  constexpr size_t n = std::tuple_size_v<Tuple> - 1;
  int filled = 0;
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((std::get<I>(result) ? (out.slot = std::get<I>(result)->TypeName(), ++filled) : 0), ...);
  }(std::make_index_sequence<n>());
  const auto& err = std::get<n>(result);
  if (err) {
    out.error = err->Text();
    out.code = err->Code();
  }
  EXPECT_TRUE((filled == 1 && !err) || (filled == 0 && err)) << out.slot << " / " << out.error;
  return out;
}

// A client of one tag on a loopback server, and the authorisation writer its
// calls use: "Authorization: Bearer t" and "Crn: crn:v1:x".
template <class Client, auto NewClient>
class TagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [t, err] = platform::runtime::NewRestTransport(server.Host(), "/", {"http"});
    ASSERT_EQ(err, nullptr);
    client = NewClient(t, &platform::runtime::DefaultFormats());
  }
  // A call of the operation method with these parameters, summarised.
  template <class Method, class Params>
  std::function<Outcome()> Call(Method method, const Params* params) {
    return [this, method, params] { return Summarise(((*client).*method)(params, auth)); };
  }

  platform::runtime::AuthorizationWriter auth = [](platform::runtime::OutgoingRequest& r,
                                                    const platform::runtime::FormatRegistry&) {
    r.SetHeaderParam("Authorization", {"Bearer t"});
    r.SetHeaderParam("Crn", {"crn:v1:x"});
    return platform::runtime::ErrorPtr();
  };
  platform::http::testing::TestServer server;
  std::shared_ptr<Client> client;
};

// One operation call, what it must send and what it must give.
struct OperationCase {
  const char* name;
  std::function<Outcome()> call;
  std::string method, target, body;  // what is sent
  int status;                         // what the server answers (empty body)
  std::string slot;                   // the success record expected, or
  std::string error;                  // the error text expected
};

// Runs every case against the server; then answers 401 and 403, which no
// operation declares, to every call.
inline void CheckOperations(platform::http::testing::TestServer& server, const std::vector<OperationCase>& cases) {
  for (const auto& c : cases) {
    server.Reply(c.status, "");
    Outcome got = c.call();
    EXPECT_EQ(got.slot, c.slot) << c.name;
    EXPECT_EQ(got.error, c.error) << c.name;
    EXPECT_EQ(got.code, c.error.empty() ? 0 : c.status) << c.name;
    auto sent = server.Last();
    EXPECT_EQ(sent.method, c.method) << c.name;
    EXPECT_EQ(sent.target, c.target) << c.name;
    EXPECT_EQ(sent.body, c.body) << c.name;
    EXPECT_EQ(sent.Header("Authorization"), "Bearer t") << c.name;
    EXPECT_EQ(sent.Header("Crn"), "crn:v1:x") << c.name;
    EXPECT_EQ(sent.Header("Accept"), "application/json") << c.name;
    // POST, PUT and DELETE name their media type even without a body; a GET has none.
    EXPECT_EQ(sent.Header("Content-Type"), c.method == "GET" ? "" : "application/json") << c.name;
  }
  for (int status : {401, 403}) {
    server.Reply(status, R"({"message":"denied"})");
    for (const auto& c : cases) {
      Outcome got = c.call();
      EXPECT_EQ(got.error, Undeclared(status)) << c.name;
      EXPECT_EQ(got.code, status) << c.name;
    }
  }
}

}  // namespace qi::client::testing
