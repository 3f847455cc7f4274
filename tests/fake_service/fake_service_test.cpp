/*
 * Drives a FakeService over real HTTP with an httplib client. It checks route precedence, wildcard
 * and exact-query matching, the 404 fallback, and what gets recorded for each request. It then
 * checks WithRequested and RequestMember against fixed JSON texts.
 */
#include "tests/fake_service/fake_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

namespace qi::tests {
namespace {

TEST(FakeService, AnswersScriptedRoutesAndRecordsRawRequests) {
  FakeService s;
  ASSERT_TRUE(s.Start());
  s.On("GET", "/v1/items/*", 200, R"({"id":"a"})");
  // Added after the wildcard route, this one wins for /v1/items/special, though "*" would match it
  // too.
  s.On("GET", "/v1/items/special", 500, R"({"error":"x"})");
  s.On("GET", "/v1/page?start=2", 200, R"({"page":2})");

  httplib::Client c("127.0.0.1", s.port());
  // The encoded slash stays in the raw path, so "*" sees the one segment "a%2Fb" and the wildcard
  // route answers.
  auto r = c.Get("/v1/items/a%2Fb", {{"Crn", "crn:v1"}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, R"({"id":"a"})");
  r = c.Get("/v1/items/special");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 500);
  r = c.Get("/v1/page?start=2");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, R"({"page":2})");
  r = c.Post("/unknown", "{}", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);

  auto reqs = s.Requests();
  ASSERT_EQ(reqs.size(), 4u);
  EXPECT_EQ(reqs[0].target, "/v1/items/a%2Fb");
  // The header was sent as "Crn" and is looked up in lower case.
  EXPECT_EQ(reqs[0].Header("crn"), "crn:v1");
  EXPECT_EQ(reqs[2].Query(), "start=2");
  EXPECT_EQ(reqs[3].method, "POST");
  EXPECT_EQ(reqs[3].body, "{}");
}

// The demo answers follow the requests through these two.
TEST(FakeService, AnswersTakeWhatTheRequestAsks) {
  const std::string record = R"({"name":"old","size":1,"tags":["a"]})";
  struct Case {
    std::string body, want;
  };
  // In the first case, "2.50" and the unescaped "<&>" come back exactly as the body wrote them,
  // and "other" is dropped because it is not in keys.
  const std::vector<Case> cases = {
      {R"({"size":2.50,"name":"n <&>\"","other":1})", R"({"name":"n <&>\"","size":2.50,"tags":["a"]})"},
      // null and absent members leave the record's; a new one goes last.
      {R"({"name":null,"state":{"x":[1]}})", R"({"name":"old","size":1,"tags":["a"],"state":{"x":[1]}})"},
      {"[1]", record},
      {"not json", record},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(WithRequested(record, c.body, {"name", "size", "state"}), c.want);
  }
  // The nested member comes back compact, with the body's spaces removed.
  EXPECT_EQ(RequestMember(R"({"a":{"b": [1, "x"]},"n":null})", "a"), R"({"b":[1,"x"]})");
  EXPECT_EQ(RequestMember(R"({"a":1,"n":null})", "n"), std::nullopt);
  EXPECT_EQ(RequestMember("[]", "a"), std::nullopt);
}

}  // namespace
}  // namespace qi::tests
