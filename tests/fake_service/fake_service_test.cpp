#include "tests/fake_service/fake_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace qi::tests {
namespace {

TEST(FakeService, AnswersScriptedRoutesAndRecordsRawRequests) {
  FakeService s;
  ASSERT_TRUE(s.Start());
  s.On("GET", "/v1/items/*", 200, R"({"id":"a"})");
  s.On("GET", "/v1/items/special", 500, R"({"error":"x"})");
  s.On("GET", "/v1/page?start=2", 200, R"({"page":2})");

  httplib::Client c("127.0.0.1", s.port());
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
  EXPECT_EQ(reqs[0].Header("crn"), "crn:v1");
  EXPECT_EQ(reqs[2].Query(), "start=2");
  EXPECT_EQ(reqs[3].method, "POST");
  EXPECT_EQ(reqs[3].body, "{}");
}

}  // namespace
}  // namespace qi::tests
