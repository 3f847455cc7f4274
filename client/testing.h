// Test support shared by the tests of the tag clients: a loopback server with
// a client of the tag on it, the summary of what one operation call gave, and
// the table check of what each operation sends and which record or error each
// status gives. Tests only (needs GoogleTest and cpp-httplib).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/http/http.h"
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
  int code = 0;  // the status of the record or error; 0 for other errors
  // Set by TagTest::Call: whether the method takes the authorisation writer,
  // which operation it is (the type of its parameter record), and the request
  // as it was handed to the HTTP transport (every header field, empty values
  // included; the loopback server's parser drops a header without a value).
  bool authorised = true;
  const std::type_info* operation = nullptr;
  platform::http::Request sent;
};

// Exactly one of an operation's results is filled: a success record or the
// error.
template <class Tuple>
Outcome Summarise(const Tuple& result) {
  Outcome out;
  constexpr size_t n = std::tuple_size_v<Tuple> - 1;
  int filled = 0;
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((std::get<I>(result) ? (out.slot = std::get<I>(result)->TypeName(), out.code = std::get<I>(result)->Code(),
                             ++filled)
                          : 0),
     ...);
  }(std::make_index_sequence<n>());
  const auto& err = std::get<n>(result);
  if (err) {
    out.error = err->Text();
    out.code = err->Code();
  }
  EXPECT_TRUE((filled == 1 && !err) || (filled == 0 && err)) << out.slot << " / " << out.error;
  return out;
}

// The platform's HTTP transport, keeping the last request handed to it.
class RecordingTransport : public platform::http::RoundTripper {
 public:
  std::optional<platform::http::Error> RoundTrip(const platform::http::Request& request,
                                                 platform::http::Response& response) override {
    last = request;
    return platform::http::DefaultTransport()->RoundTrip(request, response);
  }
  platform::http::Request last;
};

// A client of one tag on a loopback server, and the authorisation writer its
// calls use: "Authorization: Bearer t" and "Crn: crn:v1:x".
template <class Client, auto NewClient>
class TagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [t, err] = platform::runtime::NewRestTransport(server.Host(), "/", {"http"}, transport);
    ASSERT_EQ(err, nullptr);
    // The tag's own factory, as the aggregate makes it.
    client = std::dynamic_pointer_cast<Client>(NewClient(t, &platform::runtime::DefaultFormats()));
    ASSERT_NE(client, nullptr);
  }
  // A call of the operation method with these parameters, summarised; the
  // writer goes to the methods that take one.
  template <class Method, class Params>
  std::function<Outcome()> Call(Method method, const Params* params) {
    return [this, method, params] {
      transport->last = {};
      Outcome out;
      if constexpr (std::is_invocable_v<Method, Client&, const Params*, const platform::runtime::AuthorizationWriter&>) {
        out = Summarise(((*client).*method)(params, auth));
      } else {
        out = Summarise(((*client).*method)(params));
        out.authorised = false;
      }
      out.operation = &typeid(Params);
      out.sent = transport->last;
      return out;
    };
  }

  platform::runtime::AuthorizationWriter auth = [](platform::runtime::OutgoingRequest& r,
                                                    const platform::runtime::FormatRegistry&) {
    r.SetHeaderParam("Authorization", {"Bearer t"});
    r.SetHeaderParam("Crn", {"crn:v1:x"});
    return platform::runtime::ErrorPtr();
  };
  platform::http::testing::TestServer server;
  std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
  std::shared_ptr<Client> client;
};

// Whether an operation method takes the authorisation writer, for a test's
// static_assert: TakesWriter<&Client::Op>.
template <class Method>
struct TakesWriterOf;
template <class R, class C, class P>
struct TakesWriterOf<R (C::*)(const P*)> : std::false_type {};
template <class R, class C, class P>
struct TakesWriterOf<R (C::*)(const P*, const platform::runtime::AuthorizationWriter&)> : std::true_type {};
template <auto Method>
inline constexpr bool TakesWriter = TakesWriterOf<decltype(Method)>::value;

// One operation call, what it must send and what it must give.
struct OperationCase {
  const char* name;
  std::function<Outcome()> call;
  std::string method, target, body;  // what is sent
  int status;                         // what the server answers (empty body)
  std::string slot;                   // the success record expected, or
  std::string error;                  // the error text expected
  // Header fields of the operation's own parameters: the value each must
  // carry (an empty one included), or nullopt for one that must be absent.
  std::vector<std::pair<std::string, std::optional<std::string>>> headers = {};
};

// Runs every case against the server. Then answers 401 and 403 to every call
// of an operation whose cases do not show that status declared (a case
// expecting an error other than the undeclared-status one).
inline void CheckOperations(platform::http::testing::TestServer& server, const std::vector<OperationCase>& cases) {
  std::map<const std::type_info*, std::set<int>> declared;
  std::vector<const std::type_info*> operations;
  for (const auto& c : cases) {
    server.Reply(c.status, "");
    Outcome got = c.call();
    operations.push_back(got.operation);
    if (!c.error.empty() && c.error != Undeclared(c.status)) declared[got.operation].insert(c.status);
    EXPECT_EQ(got.slot, c.slot) << c.name;
    EXPECT_EQ(got.error, c.error) << c.name;
    EXPECT_EQ(got.code, c.status) << c.name;
    auto wire = server.Last();
    EXPECT_EQ(wire.method, c.method) << c.name;
    EXPECT_EQ(wire.target, c.target) << c.name;
    EXPECT_EQ(wire.body, c.body) << c.name;
    EXPECT_EQ(wire.Header("Accept"), "application/json") << c.name;
    const auto& fields = got.sent.headers;
    if (got.authorised) {
      EXPECT_EQ(wire.Header("Authorization"), "Bearer t") << c.name;
      EXPECT_EQ(wire.Header("Crn"), "crn:v1:x") << c.name;
    } else {
      EXPECT_FALSE(fields.Has("Authorization") || wire.Has("Authorization")) << c.name;
      EXPECT_FALSE(fields.Has("Crn") || wire.Has("Crn")) << c.name;
    }
    // POST, PUT, PATCH and DELETE name their media type even without a body;
    // GET and HEAD have none.
    bool sends_content = c.method == "POST" || c.method == "PUT" || c.method == "PATCH" || c.method == "DELETE";
    EXPECT_EQ(wire.Header("Content-Type"), sends_content ? "application/json" : "") << c.name;
    EXPECT_EQ(fields.Has("Content-Type"), sends_content) << c.name;
    for (const auto& [name, value] : c.headers) {
      EXPECT_EQ(fields.Has(name), value.has_value()) << c.name << ": " << name;
      const auto* values = fields.Values(name);
      if (value && values) {
        EXPECT_EQ(*values, std::vector<std::string>{*value}) << c.name << ": " << name;
      }
      EXPECT_EQ(wire.Header(name), value.value_or("")) << c.name << ": " << name;
    }
  }
  for (int status : {401, 403}) {
    server.Reply(status, R"({"message":"denied"})");
    for (size_t i = 0; i < cases.size(); ++i) {
      if (declared[operations[i]].contains(status)) continue;
      Outcome got = cases[i].call();
      EXPECT_EQ(got.error, Undeclared(status)) << cases[i].name;
      EXPECT_EQ(got.code, status) << cases[i].name;
    }
  }
}

// A reader that gives a fresh Record as the result whatever the answer: with
// a success record of another operation it reaches an operation's guard
// against an unexpected success.
template <class Record>
class ReaderGiving : public platform::runtime::ResponseReader {
 public:
  explicit ReaderGiving(const platform::runtime::FormatRegistry*) {}
  platform::runtime::Outcome ReadResponse(const platform::runtime::IncomingResponse&,
                                          const platform::runtime::Consumer&) const override {
    return {std::make_shared<Record>(), nullptr};
  }
};

}  // namespace qi::client::testing
