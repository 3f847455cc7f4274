// service-list and service-target of the executable as a test build, whose
// resource controller and global catalog are the fake service on
// 127.0.0.1:8080, run as the host runs them: an isolated configuration home
// with a logged-in account and a cleared environment.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e {
namespace {

namespace json = platform::json;

// Sent unchanged as both the Authorization and X-Auth-User-Token header, and the tests compare
// those headers against this exact string.
constexpr char kToken[] =
    "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
// Two quelt-iaas CRNs in account acc-1. kCRN2 is three characters shorter than kCRN1 (region vel04
// against xq-west-2, instance inst-22 against inst-1), which makes the padding of the table's ID
// column visible.
const std::string kCRN1 = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:inst-1::";
const std::string kCRN2 = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-22::";
// A CRN of another service: listings must drop it and service-target must reject it.
const std::string kOther = "crn:v1:kvocloud:public:other-service:vel04:a/acc-1:x::";
const std::string kCatalog = "/api/v1?include=%2A&q=quelt-iaas";
// Built from the resource group rg-1 that LogIn writes and the id svc-1 that the scripted catalog
// gives quelt-iaas. Routes match on method and the full target, query included, so a different
// query gets no scripted answer.
const std::string kFirstPage = "/v2/resource_instances?resource_group_id=rg-1&resource_id=svc-1&type=service_instance";
// Equal to the next link that the first pages return, so a match shows that the executable
// requests the returned link as it stands.
const std::string kSecondPage = "/v2/resource_instances?resource_group_id=rg-1&start=t2";
// Printed before the table in plain mode only; runs with --json leave it out, even when they fail.
const std::string kProgress = "Listing services under account Demo Account as user dev@example.com...\n";
// Written before each service-target case; every failing case must leave the file byte for byte
// like this.
const std::string kOldStore = R"({"ServiceCRN": "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:old::"})";

// Expected English output of a failing command, e.g. Failed("x") gives "FAILED\nx\n\n"; other
// locales replace only the word FAILED.
std::string Failed(const std::string& message) { return "FAILED\n" + message + "\n\n"; }

// Entries and pages of the resource controller's listing.
constexpr auto* Entry = &ResourceInstanceEntry;
// The second argument of Page is the next-page link; the tests pass an empty string for a last
// page.
constexpr auto* Page = &ResourceInstancePage;

// Each test gets a fresh fake service and an isolated configuration home, started and logged in by
// SetUp before the test body runs.
class ServiceCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp stops the test, and PortTaken supplies the reason shown when port 8080 is
    // already in use.
    ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
    LogIn();
  }

  // The host's record of a logged-in user (a token refresh rewrites it).
  void LogIn() {
    // The refresh token refresh-1 is what the refresh request must carry, and rg-1 is the group
    // that appears in every listing query.
    home.LogIn(kToken, R"("IAMRefreshToken": "refresh-1", "ResourceGroup": {"GUID": "rg-1", "Name": "Default"})");
  }

  std::string HostFile() const { return home.HostFile(); }
  // The host file holds the tokens and locale; the store file holds the ServiceCRN that
  // service-target writes.
  std::string StoreFile() const { return home.StoreFile(); }

  // Clears the recorded requests first, so Requests and Targets afterwards show only this run;
  // extra variables are added to the home's environment.
  ProcessResult Run(const std::vector<std::string>& args, Env extra = {}) {
    service.ClearRequests();
    return RunProcess(QI_EXECUTABLE, args, home.Environment(extra));
  }

  // The catalog knows the service; the listing has two pages with an entry
  // of another service on each.
  void ScriptListing(const std::string& first_page, const std::string& second_page) {
    // The catalog lists another resource first, so the executable must pick quelt-iaas by name,
    // and its id svc-1 must then show up in kFirstPage.
    service.On("GET", kCatalog, 200,
               R"({"resources": [{"name": "other", "id": "o-1"}, {"name": "quelt-iaas", "id": "svc-1"}]})");
    service.On("GET", kFirstPage, 200, first_page);
    service.On("GET", kSecondPage, 200, second_page);
  }

  // Returns "METHOD target" for each request since the last Run, in the order received.
  std::vector<std::string> Targets() {
    std::vector<std::string> out;
    for (const auto& r : service.Requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  // The fixed port must match the address the test build is configured to use.
  FakeService service{8080};
  ConfigHome home;
};

// service-target must never contact the service, must store the CRN exactly as typed on success,
// and must leave the store untouched on any failure.
TEST_F(ServiceCommands, TargetStoresTheCRNAsTyped) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int exit_code;
  };
  // Differs from kCRN1 only in its account and is still accepted.
  const std::string other_account = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-9:inst-1::";
  const std::string bad_region = "crn:v1:kvocloud:public:quelt-iaas:evil.example.com:a/acc-1:inst-1::";
  // Contains an ESC character; the output must show it as the four characters \x1b, as in shown.
  const std::string control = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:in\x1bst::";
  const std::string shown = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:in\\x1bst::";
  // The argument count is checked before anything is printed: zero or two arguments give only
  // FAILED, while a single argument, even an empty one, first prints the Targeting line.
  const std::vector<Case> cases = {
      {{kCRN1}, "Targeting service " + kCRN1 + "...\n", 0},
      // The account is checked by the next command, not here.
      {{other_account}, "Targeting service " + other_account + "...\n", 0},
      {{}, Failed("Service ID is required"), 1},
      {{kCRN1, kCRN2}, Failed("Service ID is required"), 1},
      {{"abc"}, "Targeting service abc...\n" + Failed("abc is not a valid CRN"), 1},
      {{""}, "Targeting service ...\n" + Failed("CRN is not for the quelt-iaas service"), 1},
      {{kOther}, "Targeting service " + kOther + "...\n" + Failed("CRN is not for the quelt-iaas service"), 1},
      {{bad_region}, "Targeting service " + bad_region + "...\n" + Failed(bad_region + " is not a valid CRN"), 1},
      // Shown with its control character made visible.
      {{control}, "Targeting service " + shown + "...\n" + Failed(shown + " is not a valid CRN"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no argument" : c.args[0]);
    // Rewritten for each case so that a failing case is compared with kOldStore and not with a CRN
    // stored by an earlier successful case.
    WriteFile(StoreFile(), kOldStore);
    std::vector<std::string> args = {"service-target"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = Run(args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, c.exit_code);
    if (c.exit_code == 0) {
      auto stored = json::Parse(ReadFile(StoreFile()));
      ASSERT_TRUE(stored && stored->find("ServiceCRN"));
      EXPECT_EQ(stored->find("ServiceCRN")->text(), c.args[0]);
    } else {
      EXPECT_EQ(ReadFile(StoreFile()), kOldStore);
    }
    // Run cleared the requests, so an empty list means this run sent none.
    EXPECT_TRUE(service.Requests().empty());
  }
}

TEST_F(ServiceCommands, ListReadsEveryPageOfTheService) {
  // Each page also holds a kOther entry to check filtering, and the first page's next link is
  // kSecondPage, so both pages must be read.
  ScriptListing(Page({Entry(kCRN1, "one"), Entry(kOther, "x")}, "/v2/resource_instances?resource_group_id=rg-1&start=t2"),
                Page({Entry(kOther, "y"), Entry(kCRN2, "two")}, ""));
  auto table = Run({"service-list"});
  // Every column but the last is padded to its widest cell, and each cell is followed by three
  // spaces; so kCRN1 gets 3 spaces, the shorter kCRN2 gets 6, and the unpadded Name cells "one"
  // and "two" get 3.
  EXPECT_EQ(table.out, kProgress +
                           "ID                                                             Name   \n" +
                           kCRN1 + "   one   \n" +
                           kCRN2 + "      two   \n");
  EXPECT_EQ(table.err, "");
  EXPECT_EQ(table.exit_code, 0);
  // Exactly three requests, in order: the catalog once, then each page once.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"GET " + kCatalog, "GET " + kFirstPage, "GET " + kSecondPage}));
  auto requests = service.Requests();
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].Header("Authorization"), kToken) << i;
    EXPECT_EQ(requests[i].Header("X-Auth-User-Token"), kToken) << i;
    // Accept-Language is sent on the catalog and first-page requests (i < 2) but not on the
    // followed next link.
    EXPECT_EQ(requests[i].Header("Accept-Language"), i < 2 ? "en-US" : "") << i;
  }

  // A second run, with JSON indented four spaces, the keys CRN and Name, and the same filtered
  // entries.
  auto listed = Run({"service-list", "--json"});
  EXPECT_EQ(listed.out, "[\n    {\n        \"CRN\": \"" + kCRN1 + "\",\n        \"Name\": \"one\"\n    },\n    {\n"
                        "        \"CRN\": \"" + kCRN2 + "\",\n        \"Name\": \"two\"\n    }\n]\n");
  EXPECT_EQ(listed.exit_code, 0);
  // The JSON run reads the catalog and both pages again, since nothing is cached between runs.
  EXPECT_EQ(Targets().size(), 3u);
}

TEST_F(ServiceCommands, ListWithNothingToList) {
  // The only entry belongs to another service; the empty next link means the second-page route is
  // never requested.
  ScriptListing(Page({Entry(kOther, "x")}, ""), "");
  auto table = Run({"service-list"});
  EXPECT_EQ(table.out, kProgress + "No instances found in the current account.\n");
  EXPECT_EQ(table.exit_code, 0);
  auto listed = Run({"service-list", "--json"});
  // With --json an empty result is printed as an empty array instead of the "No instances"
  // sentence.
  EXPECT_EQ(listed.out, "[]\n");
  EXPECT_EQ(listed.exit_code, 0);
}

TEST_F(ServiceCommands, ExpiredTokenIsRefreshedOnceAndStored) {
  // The empty first-page answer is replaced by the handler below, since the later registration for
  // the same method and target is the one that answers.
  ScriptListing("", Page({}, ""));
  int turn = 0;
  service.On("GET", kFirstPage, [&](const RecordedRequest&) {
    // turn counts calls: the first request gets 401, and the retry gets one kCRN1 entry.
    return ++turn == 1 ? Json(401, R"({"message": "expired"})") : Json(200, Page({Entry(kCRN1, "one")}, ""));
  });
  service.On("POST", "/identity/token", 200,
             R"({"access_token": "new-access", "refresh_token": "refresh-2", "token_type": "Bearer", "expiration": 4102444800})");
  // IAM_ENDPOINT points the token refresh at the fake service; without it the run fails with "IAM
  // endpoint is not set".
  auto r = Run({"service-list", "--json"}, {{"IAM_ENDPOINT", "http://127.0.0.1:8080"}});
  EXPECT_EQ(r.out, "[\n    {\n        \"CRN\": \"" + kCRN1 + "\",\n        \"Name\": \"one\"\n    }\n]\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  // Only the failed page is retried, after one token request; the catalog is not fetched again.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"GET " + kCatalog, "GET " + kFirstPage, "POST /identity/token",
                                                 "GET " + kFirstPage}));
  auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 4u);
  // The refresh request must carry the refresh token stored by LogIn, form-encoded in its body.
  EXPECT_NE(requests[2].body.find("refresh_token=refresh-1"), std::string::npos) << requests[2].body;
  EXPECT_EQ(requests[3].Header("Authorization"), "Bearer new-access");
  EXPECT_EQ(requests[3].Header("X-Auth-User-Token"), "Bearer new-access");
  // The host file is rewritten with the new access and refresh tokens, so later runs use them.
  auto host = json::Parse(ReadFile(HostFile()));
  ASSERT_TRUE(host);
  EXPECT_EQ(host->find("IAMToken")->text(), "Bearer new-access");
  EXPECT_EQ(host->find("IAMRefreshToken")->text(), "refresh-2");
}

TEST_F(ServiceCommands, ListFailures) {
  const std::string relogin =
      "Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI again.";
  struct Case {
    std::string name, catalog;
    Answer page;
    Env env;
    std::string message;
    // The number of requests made before failing, e.g. "still expired" is 4: catalog, page 401,
    // token request, page 401 again, so the refresh is tried only once before asking the user to
    // log in again.
    size_t requests;
  };
  const std::string known = R"({"resources": [{"name": "quelt-iaas", "id": "svc-1"}]})";
  // The next-page case fails after 2 requests: a link to another host is not followed, and the
  // entries already read are not printed.
  const std::vector<Case> cases = {
      {"service not in the catalog", R"({"resources": []})", Json(200, "{}"), {}, "Cannot find service quelt-iaas", 1},
      {"page fails", known, Json(500, "boom"), {}, "Error response from server. Status code: 500; message: boom", 2},
      {"still expired", known, Json(401, "no"), {{"IAM_ENDPOINT", "http://127.0.0.1:8080"}}, relogin, 4},
      {"no identity service", known, Json(401, "no"), {}, "IAM endpoint is not set", 2},
      {"bad page", known, Json(200, Page({Entry("word", "w")}, "")), {}, "malformed CRN", 2},
      // A next page that cannot be read: what was listed is not the whole list.
      {"next page elsewhere", known, Json(200, Page({Entry(kCRN1, "one")}, "https://elsewhere.example/v2/p2")), {},
       "Listing ends at a next page that is not a new path on the resource controller: "
       "https://elsewhere.example/v2/p2",
       2},
  };
  // Registered once; it serves every case that sets IAM_ENDPOINT.
  service.On("POST", "/identity/token", 200,
             R"({"access_token": "new-access", "refresh_token": "refresh-2", "token_type": "Bearer", "expiration": 4102444800})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.On("GET", kCatalog, 200, c.catalog);
    Answer page = c.page;
    // The handler gives the same answer on every call, so in "still expired" the retry after the
    // refresh gets 401 again.
    service.On("GET", kFirstPage, [page](const RecordedRequest&) { return page; });
    // Each case runs with and without --json; the only expected difference is the progress line.
    for (const auto& json_option : {false, true}) {
      // Restores refresh-1 and the original token, because the "still expired" case's refresh
      // rewrites the host file.
      LogIn();
      std::vector<std::string> args = {"service-list"};
      if (json_option) args.push_back("--json");
      auto r = Run(args, c.env);
      EXPECT_EQ(r.out, (json_option ? "" : kProgress) + Failed(c.message));
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.exit_code, 1);
      // requests.size() must equal c.requests for both runs, since Run clears the recorded
      // requests each time.
      EXPECT_EQ(service.Requests().size(), c.requests);
    }
  }
}

TEST_F(ServiceCommands, CustomerAccountListsTheTenantsCloudInstances) {
  const std::string tenant = "/qcloud/v1/tenants/cust-1";
  const std::string request_line = "\nService access request for customer account cust-1...\n";
  const std::string crn_a = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:a::";
  const std::string crn_b = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:b::";
  // The tenant's service speaks through QCLOUD_LOCAL on the same fake service.
  const Env customer = {{"CUST_ACCT_ID", "cust-1"}, {"QCLOUD_LOCAL", "1"}};
  // The account's own listing is read first; its first quelt-iaas instance, kCRN1, is the base for
  // the customer's CRNs.
  ScriptListing(Page({Entry(kCRN1, "one")}, "/v2/resource_instances?resource_group_id=rg-1&start=t2"),
                Page({Entry(kCRN2, "two")}, ""));
  // Of the four entries, the null one and the one without a name are skipped; "b" has no
  // cloudInstanceID yet is listed, so a name alone is enough.
  service.On("GET", tenant, 200,
             R"({"tenantID": "cust-1", "enabled": true, "creationDate": "2026-01-02T03:04:05Z", "cloudInstances": [)"
             R"({"name": "a", "cloudInstanceID": "c-a"}, null, {"cloudInstanceID": "c-none"}, {"name": "b"}]})");

  auto table = Run({"service-list"}, customer);
  // Each customer CRN is the base CRN with the instance name as its instance segment; the ID
  // column is padded to crn_a's width plus three spaces, and Name cells are empty.
  EXPECT_EQ(table.out, kProgress + request_line + "Found customer service instance a\n\n" +
                           "Found customer service instance b\n\n" +
                           "ID" + std::string(crn_a.size() + 1, ' ') + "Name   \n" + crn_a + "   " + "   \n" +
                           crn_b + "   " + "   \n");
  EXPECT_EQ(table.err, "");
  EXPECT_EQ(table.exit_code, 0);
  auto requests = service.Requests();
  // Catalog, two listing pages, then the tenant request.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[3].method + " " + requests[3].target, "GET " + tenant);
  EXPECT_EQ(requests[3].Header("Authorization"), kToken);
  // The account's first own instance, without its instance segment.
  EXPECT_EQ(requests[3].Header("CRN"), "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:::");

  // With --json the progress line is omitted, but the request and found lines are still printed
  // before the array.
  auto listed = Run({"service-list", "--json"}, customer);
  EXPECT_EQ(listed.out, request_line + "Found customer service instance a\n\nFound customer service instance b\n\n" +
                            "[\n    {\n        \"CRN\": \"" + crn_a + "\",\n        \"Name\": \"\"\n    },\n    {\n" +
                            "        \"CRN\": \"" + crn_b + "\",\n        \"Name\": \"\"\n    }\n]\n");
  EXPECT_EQ(listed.exit_code, 0);
}

TEST_F(ServiceCommands, CustomerAccountFailures) {
  const std::string request_line = "\nService access request for customer account cust-1...\n";
  const Env customer = {{"CUST_ACCT_ID", "cust-1"}, {"QCLOUD_LOCAL", "1"}};
  service.On("GET", "/qcloud/v1/tenants/cust-1", 404, R"({"description": "tenant not found"})");

  // No instance of the account's own to base the customer's CRNs on.
  ScriptListing(Page({}, ""), "");
  // Only the catalog and one page are requested; with no own instance the tenant is never asked.
  auto none = Run({"service-list", "--json"}, customer);
  EXPECT_EQ(none.out, request_line + Failed("The current account has no service instance through which customer "
                                            "account cust-1 can be reached."));
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(service.Requests().size(), 2u);

  // Re-scripted with one own instance so that the run reaches the tenant and gets its 404.
  ScriptListing(Page({Entry(kCRN1, "one")}, ""), "");
  auto missing = Run({"service-list", "--json"}, customer);
  const std::string prefix = request_line + "Unable to get customer account cust-1 cloud instance or does not exist: \n";
  ASSERT_TRUE(missing.out.starts_with(prefix)) << missing.out;
  // The error's text, once in the message and once after FAILED.
  std::string rest = missing.out.substr(prefix.size());
  size_t end = rest.find('\n');
  ASSERT_NE(end, std::string::npos);
  std::string text = rest.substr(0, end);
  EXPECT_NE(text.find("404"), std::string::npos) << text;
  EXPECT_EQ(rest.substr(end + 1), Failed(text));
  EXPECT_EQ(missing.exit_code, 1);
  // Catalog, one page, tenant.
  EXPECT_EQ(service.Requests().size(), 3u);
}

// The lines of customer-account mode, the failed look-up of the service and
// the trace lines of failed catalog and listing requests read the same in
// languages that translate the plug-in's other texts.
TEST_F(ServiceCommands, CustomerAccountAndLookUpTextsAreTheSameInEveryLanguage) {
  const std::string request_line = "\nService access request for customer account cust-1...\n";
  const Env customer = {{"CUST_ACCT_ID", "cust-1"}, {"QCLOUD_LOCAL", "1"}};
  // Turns on a trace written to stderr, whose lines the failing cases look for.
  const Env traced = {{"VIDIZODE_TRACE", "true"}};
  const std::string known = R"({"resources": [{"name": "quelt-iaas", "id": "svc-1"}]})";
  const std::string listed = "[\n    {\n        \"CRN\": \"crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:a::\",\n"
                             "        \"Name\": \"\"\n    }\n]\n";
  // The expected tenant error text, the same in every locale.
  const std::string missing = "[GET /qcloud/v1/tenants/{tenant_id}][404] qcloudTenantsGetNotFound  "
                              "&{Code:0 Description:tenant not found Error: Message:}";
  struct Case {
    std::string name;
    Env env;
    std::string catalog;
    int page_status, tenant_status;
    std::string shown;    // printed before any failure
    std::string message;  // of the failure; empty when the run succeeds
    std::string traced;   // one line of the trace
  };
  const std::vector<Case> cases = {
      {"tenant found", customer, known, 200, 200, request_line + "Found customer service instance a\n\n" + listed, "",
       ""},
      {"tenant missing", customer, known, 200, 404,
       request_line + "Unable to get customer account cust-1 cloud instance or does not exist: \n" + missing + "\n",
       missing, ""},
      {"service not in the catalog", traced, R"({"resources": []})", 200, 200, "", "Cannot find service quelt-iaas",
       "Failed to get service ID for:quelt-iaas"},
      {"listing page fails", traced, known, 500, 200, "", "Error response from server. Status code: 500; message: boom",
       "Instances request failed: 500 Internal Server Error"},
  };
  // "FAILED" in each language.
  const std::vector<std::pair<std::string, std::string>> languages = {{"it_IT", "NON RIUSCITO"},
                                                                      {"de_DE", "FEHLGESCHLAGEN"}};
  // LogIn writes the locale into the host file; this record has no refresh token.
  for (const auto& [locale, failed] : languages) {
    home.LogIn(kToken, R"("ResourceGroup": {"GUID": "rg-1", "Name": "Default"}, "Locale": ")" + locale + "\"");
    for (const auto& c : cases) {
      SCOPED_TRACE(locale + ": " + c.name);
      service.On("GET", kCatalog, 200, c.catalog);
      // A failing page answers "boom", which appears in the server error message.
      service.On("GET", kFirstPage, c.page_status, c.page_status == 200 ? Page({Entry(kCRN1, "one")}, "") : "boom");
      service.On("GET", "/qcloud/v1/tenants/cust-1", c.tenant_status,
                 c.tenant_status == 200 ? R"({"cloudInstances": [{"name": "a"}]})"
                                        : R"({"description": "tenant not found"})");
      auto r = Run({"service-list", "--json"}, c.env);
      // Only the FAILED word changes with the locale; the printed lines and the message stay in
      // English.
      EXPECT_EQ(r.out, c.shown + (c.message.empty() ? "" : failed + "\n" + c.message + "\n\n"));
      EXPECT_EQ(r.exit_code, c.message.empty() ? 0 : 1);
      if (!c.traced.empty()) {
        // The trace line must appear as a whole line, with a newline on each side.
        EXPECT_NE(r.err.find("\n" + c.traced + "\n"), std::string::npos) << r.err;
      }
    }
  }
}

// What the tenant's service says, an instance name or the text of a failure,
// stays on the one line of its message.
TEST_F(ServiceCommands, CustomerAccountServerTextsStayOnTheirLines) {
  const std::string tenant = "/qcloud/v1/tenants/cust-1";
  const std::string request_line = "\nService access request for customer account cust-1...\n";
  const Env customer = {{"CUST_ACCT_ID", "cust-1"}, {"QCLOUD_LOCAL", "1"}};
  ScriptListing(Page({Entry(kCRN1, "one")}, ""), "");

  // The newline in the instance name is printed as backslash-n, so the found line stays one line.
  service.On("GET", tenant, 200, R"({"cloudInstances": [{"name": "a\nOK"}]})");
  auto found = Run({"service-list", "--json"}, customer);
  EXPECT_TRUE(found.out.starts_with(request_line + "Found customer service instance a\\nOK\n\n[")) << found.out;
  EXPECT_EQ(found.exit_code, 0);

  service.On("GET", tenant, 404, R"({"description": "tenant\nnot found"})");
  auto missing = Run({"service-list", "--json"}, customer);
  // The description's newline is escaped the same way, both in the message and after FAILED.
  const std::string text = "[GET /qcloud/v1/tenants/{tenant_id}][404] qcloudTenantsGetNotFound  "
                           "&{Code:0 Description:tenant\\nnot found Error: Message:}";
  EXPECT_EQ(missing.out, request_line + "Unable to get customer account cust-1 cloud instance or does not exist: \n" +
                             text + "\n" + Failed(text));
  EXPECT_EQ(missing.exit_code, 1);
}

// The fake service's demo answers, as scripts/demo shows them: the demo
// service instance in the account's listing, and the demo cloud instance in
// a customer's tenant.
TEST_F(ServiceCommands, DemoService) {
  // Drops the fixture's routes so that only the demo answers are served.
  service.ClearRoutes();
  AddDemoServiceRoutes(service);
  const std::string crn = DemoServiceCRN();
  auto own = Run({"service-list"});
  EXPECT_EQ(own.out, kProgress + "ID" + std::string(crn.size() + 1, ' ') + "Name   \n" + crn +
                         "   Demo Service   \n");
  EXPECT_EQ(own.exit_code, 0) << own.err;
  ASSERT_EQ(Targets().size(), 2u);
  EXPECT_EQ(Targets()[0], "GET " + kCatalog);
  // Only the query's start is checked; the resource id comes from the demo catalog.
  EXPECT_TRUE(Targets()[1].starts_with("GET /v2/resource_instances?resource_group_id=rg-1&resource_id=")) << Targets()[1];

  auto customer = Run({"service-list", "--json"}, {{"CUST_ACCT_ID", "cust-7"}, {"QCLOUD_LOCAL", "1"}});
  // The customer's CRN comes out equal to DemoServiceCRN, built from the demo instance as in the
  // own listing.
  EXPECT_EQ(customer.out, "\nService access request for customer account cust-7...\n"
                          "Found customer service instance " + std::string(kDemoCloudInstance) + "\n\n" +
                              "[\n    {\n        \"CRN\": \"" + crn + "\",\n        \"Name\": \"\"\n    }\n]\n");
  EXPECT_EQ(customer.exit_code, 0) << customer.err;
  // The tenant path takes the customer account id from CUST_ACCT_ID.
  EXPECT_EQ(Targets().back(), "GET /qcloud/v1/tenants/cust-7");
}

}  // namespace
}  // namespace qi::tests::e2e
