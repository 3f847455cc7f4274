/*
 * Tests of the service-instance listing against a loopback server that every platform URL points
 * at. The server answers each request target from a map of canned status and body, and sends 404
 * with an empty body for any other target. Each test fills the map with Answer, calls GetServiceID
 * or GetResourceInstances, then checks the result together with the targets and headers the server
 * recorded. A case that needs a request log of its own, or answers built from the path, installs a
 * fresh server and points the platform URLs at it.
 */
#include "plugin/commands/services/service_instances.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "platform/http/test_server.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/plugin/context_fake.h"

namespace qi::plugin::commands::services {
namespace {

using platform::http::testing::TestServer;

// Builds one listing row as JSON text; crn and name are pasted in unescaped, so they must hold no
// quote or backslash.
std::string Entry(const std::string& crn, const std::string& name) {
  return R"({"id": "x", "name": ")" + name + R"(", "crn": ")" + crn + R"(", "state": "active"})";
}
// Builds a listing page with the entries joined by commas under "resources" and next as
// "next_url"; the tests end a listing by passing an empty next.
std::string Page(const std::vector<std::string>& entries, const std::string& next) {
  std::string out = R"({"rows_count": 1, "next_url": ")" + next + R"(", "resources": [)";
  for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
  return out + "]}";
}

// CRNs of quelt-iaas instances in account acc-1; kOther carries another service name, and the
// listing must drop it.
const std::string kOurs1 = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:one::";
const std::string kOurs2 = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:two::";
const std::string kOurs3 = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:three::";
const std::string kOther = "crn:v1:kvocloud:public:other-service:vel04:a/acc-1:nope::";
// Only the second catalog entry matches quelt-iaas, so the lookup must pass over a non-matching
// entry to reach svc-1, the id used in kFirst.
const std::string kCatalog = R"({"resources": [{"name": "other", "id": "o-1"}, {"name": "quelt-iaas", "id": "svc-1"}]})";
// Matched by exact string equality in the handler, so the request must carry these parameters in
// this order and with an empty resource_group_id.
const std::string kFirst = "/v2/resource_instances?resource_group_id=&resource_id=svc-1&type=service_instance";

// Both platform services on one loopback server, answering by request target.
class ListingTest : public ::testing::Test {
 protected:
  // CUST_ACCT_ID is cleared so that the resource-controller listing is taken, and the global
  // platform URLs are saved before all four are pointed at the server.
  void SetUp() override {
    ::unsetenv("CUST_ACCT_ID");
    saved = api::PlatformServices;
    api::PlatformServices = {server.URL(), server.URL(), server.URL(), server.URL()};
    server.Handle([this](const httplib::Request& req, httplib::Response& res) {
      auto found = answers.find(req.target);
      res.status = found == answers.end() ? 404 : found->second.first;
      res.set_content(found == answers.end() ? "" : found->second.second, "application/json");
    });
  }
  // Restores the global so that later tests do not reach a server that no longer exists.
  void TearDown() override { api::PlatformServices = saved; }

  // A later call for the same target replaces the earlier answer; status defaults to 200.
  void Answer(const std::string& target, std::string body, int status = 200) { answers[target] = {status, body}; }
  // The request targets in the order the server received them.
  std::vector<std::string> Targets() {
    std::vector<std::string> out;
    for (const auto& r : server.Requests()) out.push_back(r.target);
    return out;
  }

  TestServer server;
  std::map<std::string, std::pair<int, std::string>> answers;
  api::PlatformURLs saved;
  // Declared before ctx, so the directory exists before the fake context is built from its path.
  sdk::common::file_helpers::TestDir dir;
  sdk::plugin::FakePluginContext ctx{dir.path()};
};

// Covers a match by name, a match by id that wins because it comes first, entries skipped for
// being no object or for lacking a string "id" or a lowercase "name", a "resources" that is no
// array, and a top level that is an array.
TEST_F(ListingTest, ServiceIDFromTheCatalog) {
  struct Case {
    std::string answer, name, id, error;
  };
  const std::vector<Case> cases = {
      {kCatalog, "quelt-iaas", "svc-1", ""},
      {R"({"resources": [{"name": "Quelt", "id": "quelt-iaas"}, {"name": "quelt-iaas", "id": "b"}]})", "Quelt",
       "quelt-iaas", ""},
      {R"({"resources": [1, null, {"name": "quelt-iaas"}, {"name": "quelt-iaas", "id": 7}, {"Name": "quelt-iaas", "id": "c"}]})",
       "", "", "Cannot find service quelt-iaas"},
      {R"({"resources": {"name": "quelt-iaas", "id": "a"}})", "", "", "Cannot find service quelt-iaas"},
      {R"([])", "", "", "Cannot find service quelt-iaas"},
  };
  // The "*" of include is sent percent-encoded as %2A.
  const std::string target = "/api/v1?include=%2A&q=quelt-iaas";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Answer(target, c.answer);
    // A new client for each case, so that no client state carries over between answers.
    auto client = api::NewQiaasClient(ctx);
    auto got = GetServiceID(client, "quelt-iaas");
    EXPECT_EQ(got.name, c.name);
    EXPECT_EQ(got.id, c.id);
    EXPECT_EQ(got.error ? got.error->message : "", c.error);
    EXPECT_EQ(server.Last().target, target);
    EXPECT_EQ(server.Last().Header("Accept-Language"), "en-US");
  }
}

// Three pages: a row without a CRN and rows of another service are dropped, and next_url values
// are requested verbatim, %2F included.
TEST_F(ListingTest, EveryPageIsReadAndOtherServicesDropped) {
  Answer("/api/v1?include=%2A&q=quelt-iaas", kCatalog);
  Answer(kFirst, Page({Entry(kOurs1, "one"), Entry(kOther, "nope")}, "/v2/resource_instances?start=2"));
  Answer("/v2/resource_instances?start=2", Page({R"({"name": "no crn"})", Entry(kOurs2, "two")}, "/v2/p3?s=%2F"));
  Answer("/v2/p3?s=%2F", Page({Entry(kOurs3, "three"), Entry(kOther, "nope")}, ""));
  auto got = GetResourceInstances(ctx);
  ASSERT_FALSE(got.error) << got.error->message;
  ASSERT_EQ(got.instances.size(), 3u);
  EXPECT_EQ(got.instances[0].CRN.String(), kOurs1);
  EXPECT_EQ(got.instances[0].Name, "one");
  EXPECT_EQ(got.instances[1].Name, "two");
  EXPECT_EQ(got.instances[2].CRN.String(), kOurs3);
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/api/v1?include=%2A&q=quelt-iaas", kFirst,
                                                 "/v2/resource_instances?start=2", "/v2/p3?s=%2F"}));
  auto requests = server.Requests();
  EXPECT_EQ(requests[1].Header("Accept-Language"), "en-US");
  // requests[2] is the second listing page, which carries no Accept-Language, unlike the catalog
  // request and the first page.
  EXPECT_FALSE(requests[2].Has("Accept-Language"));
  // The bearer token goes on every request, the catalog included.
  for (const auto& r : requests) EXPECT_EQ(r.Header("X-Auth-User-Token"), "Bearer token-1");
}

// A next page elsewhere than on the resource controller, or one already read
// (the first page too), is refused, and the listing fails naming it: the
// pages read so far are not the whole list.
TEST_F(ListingTest, NextPagesOnlyOnTheResourceControllerAndOnlyOnce) {
  // next is the first page's next_url, targets are the requests expected, and refused is the text
  // the error must end with.
  struct Case {
    std::string next;
    std::vector<std::string> targets;
    std::string refused;
  };
  const std::string catalog = "/api/v1?include=%2A&q=quelt-iaas";
  // A long next page is named by its first 100 bytes, an ellipsis and the bytes left: "x" plus
  // 1048576 bytes is 1048577, and less 100 leaves 1048477.
  const std::vector<Case> cases = {
      // Not a path: the token must not go to another host.
      {server.URL() + "/v2/p2", {catalog, kFirst}, server.URL() + "/v2/p2"},
      {"v2/p2", {catalog, kFirst}, "v2/p2"},
      // A path that leads back to a page already read.
      {"/v2/p2", {catalog, kFirst, "/v2/p2"}, "/v2/p2"},
      {kFirst, {catalog, kFirst}, kFirst},
      // A megabyte of a next page is named by its head.
      {"x" + std::string(1 << 20, 'a'), {catalog, kFirst}, "x" + std::string(99, 'a') + "\u2026(+1048477)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next.substr(0, 200));
    Answer(catalog, kCatalog);
    // The same targets are answered again in each case, so each answer replaces the one from the
    // case before.
    Answer(kFirst, Page({Entry(kOurs1, "one")}, c.next));
    Answer("/v2/p2", Page({Entry(kOurs2, "two")}, "/v2/p2"));
    TestServer fresh;  // a server of its own, so the targets are this case's
    api::PlatformServices = {fresh.URL(), fresh.URL(), fresh.URL(), fresh.URL()};
    fresh.Handle([this](const httplib::Request& req, httplib::Response& res) {
      auto found = answers.find(req.target);
      res.status = found == answers.end() ? 404 : found->second.first;
      res.set_content(found == answers.end() ? "" : found->second.second, "application/json");
    });
    // In the "/v2/p2" case, that page is read once and then refused, because it names itself as
    // next.
    auto got = GetResourceInstances(ctx);
    std::vector<std::string> targets;
    for (const auto& r : fresh.Requests()) targets.push_back(r.target);
    EXPECT_EQ(targets, c.targets);
    ASSERT_TRUE(got.error);
    EXPECT_EQ(got.error->message,
              "Listing ends at a next page that is not a new path on the resource controller: " + c.refused);
    // The refusal is made without an HTTP answer behind it, so it carries no status.
    EXPECT_FALSE(got.error->status);
    EXPECT_TRUE(got.instances.empty());
  }
}

// A server that never stops giving new pages, or pages without end in size,
// ends the listing with a clear failure.
TEST_F(ListingTest, ListingsAreBounded) {
  struct Case {
    std::string name;
    size_t pages;      // pages the server gives before it ends the listing
    size_t name_size;  // bytes of each entry's name
    size_t want_requests;
  };
  // Endless: 1005 pages are offered and reading stops at 1000. Huge: each name is 67108864 / 3 =
  // 22369621 bytes, so three pages pass 64 MiB and no fourth is requested. Exactly 1000 pages must
  // still succeed.
  const std::vector<Case> cases = {
      {"endless pages", kMaxListingPages + 5, 1, kMaxListingPages},
      {"huge pages", 4, kMaxListingBytes / 3, 3},
      {"within the bounds", kMaxListingPages, 1, kMaxListingPages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestServer fresh;
    api::PlatformServices = {fresh.URL(), fresh.URL(), fresh.URL(), fresh.URL()};
    const std::string name(c.name_size, 'n');
    fresh.Handle([&](const httplib::Request& req, httplib::Response& res) {
      if (req.path == "/api/v1") return res.set_content(kCatalog, "application/json");
      // req.path excludes the query; the first page counts as 1 and "/v2/pN" as N, and the page
      // links to N+1 until N reaches c.pages.
      size_t n = req.path == "/v2/resource_instances" ? 1 : std::stoul(req.path.substr(std::string("/v2/p").size()));
      std::string next = n < c.pages ? "/v2/p" + std::to_string(n + 1) : "";
      res.set_content(Page({Entry(kOurs1, name)}, next), "application/json");
    });
    auto got = GetResourceInstances(ctx);
    // The extra request is the catalog lookup.
    EXPECT_EQ(fresh.Requests().size(), c.want_requests + 1);
    if (c.name == "within the bounds") {
      ASSERT_FALSE(got.error) << got.error->message;
      EXPECT_EQ(got.instances.size(), kMaxListingPages);
      continue;
    }
    ASSERT_TRUE(got.error);
    EXPECT_EQ(got.error->message, kListingTooLong);
    EXPECT_FALSE(got.error->status);
    EXPECT_TRUE(got.instances.empty());
  }
}

// Whether the catalog or a later page fails, the rows already taken from the first page are
// dropped, and the message and status come through.
TEST_F(ListingTest, FailuresDiscardWhatWasCollected) {
  struct Case {
    std::string name, catalog, second_page;
    int second_status;
    std::string error;
    std::optional<int> status;
  };
  const std::vector<Case> cases = {
      {"catalog fails", "", "", 200, "Error response from server. Status code: 404; message: ", 404},
      {"not in the catalog", R"({"resources": []})", "", 200, "Cannot find service quelt-iaas", std::nullopt},
      {"page fails", kCatalog, "boom", 500, "Error response from server. Status code: 500; message: boom", 500},
      {"bad crn", kCatalog, Page({Entry("word", "w")}, ""), 200, "malformed CRN", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the "catalog fails" case gets the handler's 404 with an empty body.
    answers.clear();
    if (!c.catalog.empty()) Answer("/api/v1?include=%2A&q=quelt-iaas", c.catalog);
    Answer(kFirst, Page({Entry(kOurs1, "one")}, "/v2/p2"));
    Answer("/v2/p2", c.second_page, c.second_status);
    auto got = GetResourceInstances(ctx);
    ASSERT_TRUE(got.error);
    EXPECT_EQ(got.error->message, c.error);
    EXPECT_EQ(got.error->status, c.status);
    EXPECT_TRUE(got.instances.empty());
  }
}

// Even in customer-account mode, the catalog and first-page requests are sent, as the count of two
// shows.
TEST_F(ListingTest, CustomerAccountWithoutATargetReportsTheFailedRequest) {
  // No service instance targeted: the tenant request has no host to go to,
  // and its failure comes back instead of an empty success.
  Answer("/api/v1?include=%2A&q=quelt-iaas", kCatalog);
  Answer(kFirst, Page({Entry(kOurs1, "one")}, ""));
  ::unsetenv("QCLOUD_LOCAL");
  ::setenv("CUST_ACCT_ID", "cust-1", 1);
  auto got = GetResourceInstances(ctx);
  ::unsetenv("CUST_ACCT_ID");
  ASSERT_TRUE(got.error);
  EXPECT_FALSE(got.error->message.empty());
  EXPECT_FALSE(got.error->status);
  EXPECT_TRUE(got.instances.empty());
  EXPECT_EQ(server.Requests().size(), 2u);
}

// Compact JSON with keys "CRN" and "Name", the CRN written as its text form.
TEST_F(ListingTest, JSONForm) {
  std::vector<ResourceInstance> list = {{sdk::crn::Parse(kOurs1).crn, "one"}};
  std::string out;
  platform::json::Writer w(out);
  WriteJSON(w, list);
  EXPECT_EQ(out, R"([{"CRN":")" + kOurs1 + R"(","Name":"one"}])");
}

}  // namespace
}  // namespace qi::plugin::commands::services
