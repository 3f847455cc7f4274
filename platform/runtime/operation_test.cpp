// The operation shape end to end: declared operations sent through the REST
// transport to a real HTTP server on 127.0.0.1.
#include "platform/runtime/operation.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/http/test_server.h"

namespace qi::platform::runtime {
namespace shapes {

// Stands in for the API's error payload: a record with a verbose form.
struct Problem : fmt::Formattable {
  int64_t Code = 0;
  std::string Description, Error, Message;
  // Both format arguments are ignored, and all four fields are always printed; this is the text
  // that error records print after the status, e.g. "&{Code:0 Description: Error: Message:}" for
  // an empty payload.
  std::string Format(char, bool) const override {
    return "&{Code:" + std::to_string(Code) + " Description:" + Description + " Error:" + Error +
           " Message:" + Message + "}";
  }
};

}  // namespace shapes

template <>
struct JSONCodec<shapes::Problem> {
  // Parses the whole text as generic JSON first and passes its error on unchanged. A JSON null is
  // accepted and leaves every field as it was. Any other non-object, such as "[]", is an error.
  // Keys that are absent also leave their fields untouched.
  static ErrorPtr Read(std::string_view text, shapes::Problem& out) {
    json::Value v;
    if (auto err = JSONCodec<json::Value>::Read(text, v)) return err;
    if (v.is_null()) return nullptr;
    if (!v.is_object()) return NewError("json: cannot unmarshal into Problem");
    // The code must be integral: as_int64 gives no value for "7" (a string) or 7.5, and either
    // case fails the whole read, as the decoding-failure cases below expect.
    if (const auto* c = v.find("code")) {
      auto n = c->as_int64();
      if (!n) return NewError("json: cannot unmarshal code");
      out.Code = *n;
    }
    // Description, error and message take the value's text whatever its JSON type.
    if (const auto* d = v.find("description")) out.Description = d->text();
    if (const auto* e = v.find("error")) out.Error = e->text();
    if (const auto* m = v.find("message")) out.Message = m->text();
    return nullptr;
  }
  // Only code and message are written, and only when non-zero or non-empty, so Description and
  // Error are lost on a write; the result is always true.
  static bool Write(json::Writer& w, const shapes::Problem& p) {
    w.BeginObject();
    if (p.Code) w.Key("code").Int(p.Code);
    if (!p.Message.empty()) w.Key("message").String(p.Message);
    w.EndObject();
    return true;
  }
};

namespace shapes {

using ErrorPayload = std::shared_ptr<Problem>;
using Object = std::optional<json::Value>;

// Each declaration gives the operation ID, method, path template, parameters and response slots.
// The tests show that QI_IN_PLACE slots hold an optional payload in the record, QI_REF slots hold
// a pointer, and QI_ERR statuses become error records carrying a Problem.
QI_OPERATION(ItemsDelete, "items.delete", "DELETE", "/v1/clouds/{cloud_id}/items/{item_id}",
             (QI_PATH(CloudID, "cloud_id"), QI_PATH(ItemID, "item_id")),
             (QI_IN_PLACE(200, OK, Object), QI_ERR(404, NotFound), QI_ERR(410, Gone)))
QI_OPERATION(ItemsGetall, "items.getall", "GET", "/v1/clouds/{cloud_id}/items", (QI_PATH(CloudID, "cloud_id")),
             (QI_REF(200, OK, json::Value), QI_ERR(400, BadRequest), QI_ERR(500, InternalServerError)))
QI_OPERATION(ItemsPost, "items.post", "POST", "/v1/clouds/{cloud_id}/items",
             (QI_BODY(json::Value), QI_PATH(CloudID, "cloud_id")),
             (QI_IN_PLACE(200, OK, Object), QI_IN_PLACE(201, Created, Object), QI_IN_PLACE(202, Accepted, Object),
              QI_ERR(409, Conflict)))
QI_OPERATION(ItemsSearch, "items.search", "GET", "/v1/search/",
             (QI_HEADER(AcceptLanguage, "Accept-Language", std::optional<std::string>),
              QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
              QI_QUERY(Filter, "filter", std::optional<std::string>),
              QI_QUERY(Regions, "regions", std::vector<std::string>), QI_QUERY(Sap, "sap", std::optional<bool>),
              QI_QUERY(T, "t", int64_t), QI_QUERY(Time, "time", std::string)),
             (QI_IN_PLACE(200, OK, Object)))
QI_OPERATION(Login, "login", "GET", "/login",
             (QI_PARAM(Query, AccessType, "access_type", {"online"}, std::optional<std::string>)),
             (QI_IN_PLACE(200, OK, Object)))
QI_OPERATION(Ping, "ping", "HEAD", "/ping", (), (QI_IN_PLACE(200, OK, Object)))
QI_OPERATION(Token, "token", "POST", "/token", (QI_BODY_VALUE(json::Value)), (QI_IN_PLACE(200, OK, Object)))

#define SHAPES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(ItemsDelete) AUTH(ItemsGetall) AUTH(ItemsPost) AUTH(ItemsSearch) NOAUTH(Login) NOAUTH(Ping) NOAUTH(Token)
QI_TAG_CLIENT_DECLARE("shapes", SHAPES_OPERATIONS)
QI_TAG_CLIENT_DEFINE(SHAPES_OPERATIONS)

}  // namespace shapes

namespace {

using http::testing::TestServer;
using namespace shapes;
using namespace std::chrono_literals;

// Dereferences the parse result without a check, so it is only given literals that parse.
json::Value ParseJSON(std::string_view text) { return *json::Parse(text); }

// Captures both strings by value, so the writer can outlive the caller's arguments. It never fails
// and ignores the format registry; the names it sets go out as "Authorization" and "Crn".
AuthorizationWriter BearerAndCRN(std::string token, std::string crn) {
  return [=](OutgoingRequest& r, const FormatRegistry&) -> ErrorPtr {
    r.SetHeaderParam("authorization", {"Bearer " + token});
    r.SetHeaderParam("CRN", {crn});
    return nullptr;
  };
}

// Every test gets its own server, with a transport to it on base path "/" using plain http only,
// and a client with no format registry.
class OperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If this assertion fails, SetUp returns early and transport and client stay null for the test
    // body.
    auto [t, err] = NewRestTransport(server.Host(), "/", {"http"});
    ASSERT_EQ(err, nullptr);
    transport = t;
    client = std::make_shared<Client>(transport, nullptr);
  }

  TestServer server;
  std::shared_ptr<RestTransport> transport;
  std::shared_ptr<Client> client;
};

// A QI_REF slot gives a result whose Payload pointer is set and holds the decoded body.
TEST_F(OperationTest, SingleSuccessSlotCarriesAFreshPayload) {
  server.Reply(200, R"({"items":[{"id":"a","size":1.50}]})");
  auto params = NewItemsGetallParams().WithCloudID("cloud-1");
  auto [ok, err] = client->ItemsGetall(&params, BearerAndCRN("tok", "crn:v1:x"));
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(ok->Payload, nullptr);
  EXPECT_EQ(*ok->Payload, ParseJSON(R"({"items":[{"id":"a","size":1.50}]})"));
  EXPECT_EQ(ok->Code(), 200);
  EXPECT_EQ(ok->TypeName(), "ItemsGetallOK");
  // The text is "[method template][status]", then the type name with its first letter lowered, two
  // spaces, and the body as received; the path template stays unfilled and 1.50 keeps its
  // spelling.
  EXPECT_EQ(ok->Text(), R"([GET /v1/clouds/{cloud_id}/items][200] itemsGetallOK  {"items":[{"id":"a","size":1.50}]})");

  auto got = server.Last();
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.target, "/v1/clouds/cloud-1/items");
  // Accept is always JSON; a GET without a body carries no Content-Type and no body.
  EXPECT_EQ(got.Header("Accept"), "application/json");
  EXPECT_EQ(got.Header("Authorization"), "Bearer tok");
  EXPECT_EQ(got.Header("Crn"), "crn:v1:x");
  EXPECT_FALSE(got.Has("Content-Type"));
  EXPECT_EQ(got.body, "");
  // Header names go out in canonical form.
  bool canonical_crn = false;
  // Scans the raw header list for the exact spelling, since the value checks above go through
  // Header().
  for (const auto& [name, value] : got.headers) canonical_crn = canonical_crn || name == "Crn";
  EXPECT_TRUE(canonical_crn);

  // Written as JSON, a response record is an object with the single key Payload.
  EXPECT_EQ(CompactJSON(*ok), R"({"Payload":{"items":[{"id":"a","size":1.50}]}})");
}

// Each path value must become exactly one segment. "/" and spaces are escaped, braces are escaped
// so no placeholder can be injected, and "." and ".." become %2E forms so they are not collapsed.
// Sub-delimiters and unreserved marks stay literal, while ?, ;, "," and # are escaped. UTF-8 bytes
// are percent-encoded in upper case, "%41" becomes "%2541" rather than "A", and empty values leave
// empty segments.
TEST_F(OperationTest, PathValuesAreEscapedAsOneSegment) {
  struct Case {
    std::string cloud, item, target;
  } cases[] = {
      {"a/b c", "x", "/v1/clouds/a%2Fb%20c/items/x"},
      {"{item_id}", "y", "/v1/clouds/%7Bitem_id%7D/items/y"},
      {".", "..", "/v1/clouds/%2E/items/%2E%2E"},
      {"a$&+:=@-_.~", "q?x;y,z#", "/v1/clouds/a$&+:=@-_.~/items/q%3Fx%3By%2Cz%23"},
      {"\xc3\xa9", "%41", "/v1/clouds/%C3%A9/items/%2541"},
      {"", "", "/v1/clouds//items/"},
  };
  // One reply serves every request made in the loop.
  server.Reply(200, "{}");
  for (const auto& c : cases) {
    auto params = NewItemsDeleteParams().WithCloudID(c.cloud).WithItemID(c.item);
    // With no writer and no transport default, no authorization is sent.
    auto [ok, err] = client->ItemsDelete(&params, nullptr);
    ASSERT_EQ(err, nullptr) << err->Text();
    EXPECT_EQ(server.Last().target, c.target) << c.cloud << " " << c.item;
  }
}

// A null record is replaced by a fresh one, whose empty cloud_id gives the double slash.
TEST_F(OperationTest, NoParameterRecordSendsEmptyPathValuesWithTheDefaultTimeout) {
  server.Reply(200, "[]");
  auto [ok, err] = client->ItemsGetall(nullptr, nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(server.Last().target, "/v1/clouds//items");

  // DefaultRequestTimeout is process-wide. It is saved and put back, and the checks in between are
  // EXPECTs rather than ASSERTs, so the restore line is always reached and later tests see the
  // original.
  auto saved = DefaultRequestTimeout;
  DefaultRequestTimeout = 7s;
  // Both the factory and a plain value-initialised record read the default when they are built.
  EXPECT_EQ(NewItemsGetallParams().Timeout(), 7s);
  EXPECT_EQ(ItemsPostParams().Timeout(), 7s);
  DefaultRequestTimeout = saved;
}

// ItemsPost returns one pointer per success slot plus the error, and only the slot matching the
// status is filled.
TEST_F(OperationTest, MultipleSuccessSlotsFillOnlyTheAnsweredOne) {
  for (int status : {200, 201, 202}) {
    server.Reply(status, "[1, 2.50]");
    auto [ok, created, accepted, err] = client->ItemsPost(nullptr, nullptr);
    ASSERT_EQ(err, nullptr) << err->Text();
    EXPECT_EQ(ok != nullptr, status == 200);
    EXPECT_EQ(created != nullptr, status == 201);
    EXPECT_EQ(accepted != nullptr, status == 202);
    // Reads only the filled slot; the other two pointers are null.
    const Object& payload = status == 200 ? ok->Payload : status == 201 ? created->Payload : accepted->Payload;
    ASSERT_TRUE(payload.has_value());
    // The number's text is kept as sent, not normalised to 2.5.
    EXPECT_EQ(payload->array().at(1).text(), "2.50");  // numbers keep their text
  }
  // In-place payloads stay without a value after an empty body.
  server.Reply(202, "", "");
  auto [ok, created, accepted, err] = client->ItemsPost(nullptr, nullptr);
  ASSERT_EQ(err, nullptr);
  ASSERT_NE(accepted, nullptr);
  EXPECT_FALSE(accepted->Payload.has_value());
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(created, nullptr);
}

// The body is written compactly and keeps the number text 1.0. It leaves "<", "&" and "é"
// unescaped and ends with a newline.
TEST_F(OperationTest, BodiesAndContentTypes) {
  server.Reply(201, "{}");
  auto params = NewItemsPostParams().WithCloudID("c").WithBody(ParseJSON(R"({"name":"<a&b>","n":1.0,"u":"é"})"));
  auto [ok, created, accepted, err] = client->ItemsPost(&params, nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  auto got = server.Last();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.body, "{\"name\":\"<a&b>\",\"n\":1.0,\"u\":\"é\"}\n");
  EXPECT_EQ(got.Header("Content-Type"), "application/json");

  // Without a body, POST and DELETE are still marked as JSON; GET is not.
  auto post = NewItemsPostParams();
  client->ItemsPost(&post, nullptr);
  EXPECT_EQ(server.Last().body, "");
  EXPECT_EQ(server.Last().Header("Content-Type"), "application/json");
  // ItemsDelete declares no body at all, and DELETE still gets the header.
  client->ItemsDelete(nullptr, nullptr);
  EXPECT_EQ(server.Last().method, "DELETE");
  EXPECT_EQ(server.Last().Header("Content-Type"), "application/json");
  client->ItemsGetall(nullptr, nullptr);
  EXPECT_FALSE(server.Last().Has("Content-Type"));

  // A body held by value is always sent.
  server.Reply(200, "{}");
  // Operations listed as NOAUTH take only the parameter record. QI_BODY_VALUE holds the body by
  // value, so even a fresh record sends a default json::Value, written as "null" plus a newline.
  client->Token(nullptr);
  EXPECT_EQ(server.Last().body, "null\n");
}

// The request line's target and header lines of a raw request.
struct RawRequest {
  std::string target;
  std::map<std::string, std::string> headers;  // names as sent
  // Precondition: the data starts with a request line that has at least two spaces, and each
  // header line has a colon. The target is taken between the first and the last space.
  explicit RawRequest(const std::string& data) {
    size_t line_end = data.find("\r\n");
    std::string line = data.substr(0, line_end);
    size_t a = line.find(' '), b = line.rfind(' ');
    target = line.substr(a + 1, b - a - 1);
    size_t pos = line_end + 2;
    for (;;) {
      size_t end = data.find("\r\n", pos);
      // A missing CRLF, or an empty line marking the end of the headers, stops the scan.
      if (end == std::string::npos || end == pos) break;
      std::string h = data.substr(pos, end - pos);
      size_t colon = h.find(':');
      // Only leading spaces are trimmed from the value; trailing ones stay.
      std::string value = h.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      // Keys keep the spelling on the wire, so lookups check canonical names exactly; a repeated
      // name keeps its last value.
      headers[h.substr(0, colon)] = value;
      pos = end + 2;
    }
  }
};

// A raw server returns a fixed closing reply and keeps each request's bytes, so targets and header
// names can be checked exactly as written.
TEST_F(OperationTest, QueryAndHeaderParametersByKind) {
  http::testing::RawServer raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  auto [t, terr] = NewRestTransport(raw.Host(), "/", {"http"});
  ASSERT_EQ(terr, nullptr);
  auto raw_client = New(t, nullptr);
  struct Case {
    const char* name;
    ItemsSearchParams params;
    std::string target;
    // Each listed header must be present with exactly this value, even when the value is empty.
    std::map<std::string, std::string> headers;  // expected, "" values included
    std::vector<std::string> absent;
  };
  std::vector<Case> cases;
  // Unset, a required string header is still sent empty, under the canonical name
  // X-Broker-Api-Version, while an unset optional header is left out. The int64 t is always sent,
  // as 0 here. An empty required time and an empty regions list add nothing to the query.
  cases.push_back({"empty texts", NewItemsSearchParams(), "/v1/search/?t=0", {{"X-Broker-Api-Version", ""}},
                   {"Accept-Language"}});
  // An optional header set to "" is sent empty. An optional filter set to "" is still left out of
  // the query, while sap=false is sent.
  cases.push_back({"present but empty optional texts",
                   NewItemsSearchParams().WithAcceptLanguage("").WithFilter("").WithSap(false).WithT(-5),
                   "/v1/search/?sap=false&t=-5",
                   {{"Accept-Language", ""}},
                   {}});
  // Query values are form-encoded: a space becomes "+" and &, =, ":" and "," are escaped. The
  // regions list is joined with commas before escaping, and the parameters keep the order in which
  // they are declared.
  cases.push_back({"filled",
                   NewItemsSearchParams()
                       .WithAcceptLanguage("de")
                       .WithXBrokerAPIVersion("2.12")
                       .WithFilter("a b&c=d")
                       .WithRegions({"xq-east", "zr ka"})
                       .WithSap(true)
                       .WithT(42)
                       .WithTime("2020-01-02T03:04:05Z"),
                   "/v1/search/?filter=a+b%26c%3Dd&regions=xq-east%2Czr+ka&sap=true&t=42&time=2020-01-02T03%3A04%3A05Z",
                   {{"Accept-Language", "de"}, {"X-Broker-Api-Version", "2.12"}, {"Accept", "application/json"}},
                   {"Content-Type"}});
  for (auto& c : cases) {
    auto [ok, err] = raw_client->ItemsSearch(&c.params, nullptr);
    ASSERT_EQ(err, nullptr) << c.name << ": " << err->Text();
    // Checks the latest raw request received.
    RawRequest got(raw.Requests().back());
    EXPECT_EQ(got.target, c.target) << c.name;
    for (const auto& [n, v] : c.headers) {
      ASSERT_TRUE(got.headers.count(n)) << c.name << ": " << n;
      EXPECT_EQ(got.headers[n], v) << c.name << ": " << n;
    }
    // Absence is checked under the exact spelling too.
    for (const auto& n : c.absent) EXPECT_FALSE(got.headers.count(n)) << c.name << ": " << n;
  }

  // A declared default is in every fresh record, also the one made for a
  // missing record; an emptied one is not sent.
  auto [ok, err] = client->Login(nullptr);
  ASSERT_EQ(err, nullptr);
  EXPECT_EQ(server.Last().target, "/login?access_type=online");
  // Setting the value to "" drops it from the query entirely.
  auto cleared = NewLoginParams().WithAccessType("");
  client->Login(&cleared);
  EXPECT_EQ(server.Last().target, "/login");
}

// An error status declared on the operation yields its error record, with the same text form as a
// success and the status as Code(). Empty and whitespace-only bodies give a zero Problem, and the
// trailing-text case is expected to decode with Message:x.
TEST_F(OperationTest, DeclaredErrorStatusesBecomeErrorRecords) {
  struct Case {
    int status;
    std::string body;
    std::string text;
  } cases[] = {
      {400, R"({"code":7,"description":"d","error":"e","message":"bad id"})",
       "[GET /v1/clouds/{cloud_id}/items][400] itemsGetallBadRequest  &{Code:7 Description:d Error:e Message:bad id}"},
      {500, "", "[GET /v1/clouds/{cloud_id}/items][500] itemsGetallInternalServerError  &{Code:0 Description: Error: Message:}"},
      {500, " \r\n\t", "[GET /v1/clouds/{cloud_id}/items][500] itemsGetallInternalServerError  &{Code:0 Description: Error: Message:}"},
      {400, R"({"message":"x"} trailing text)", "[GET /v1/clouds/{cloud_id}/items][400] itemsGetallBadRequest  &{Code:0 Description: Error: Message:x}"},
  };
  for (const auto& c : cases) {
    server.Reply(c.status, c.body);
    auto params = NewItemsGetallParams().WithCloudID("c1");
    auto [ok, err] = client->ItemsGetall(&params, nullptr);
    EXPECT_EQ(ok, nullptr);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->Text(), c.text);
    EXPECT_EQ(err->Code(), c.status);
  }
  // The payload's own code, 404, is independent of the HTTP status of 400.
  server.Reply(400, R"({"code":404})");
  auto [ok, err] = client->ItemsGetall(nullptr, nullptr);
  // Only a cast to the declared record type exposes the decoded Problem.
  auto record = std::dynamic_pointer_cast<const ItemsGetallBadRequest>(err);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetPayload(), nullptr);
  EXPECT_EQ(record->GetPayload()->Code, 404);
}

// For ItemsGetall, 401, 404, 201 and 302 are all undeclared, even though 201 is a success. 302
// also reaches the reader as an undeclared status here. The text always ends in "{}", not the body
// sent.
TEST_F(OperationTest, UndeclaredStatusesAndDecodingFailures) {
  const std::string undeclared =
      "response status code does not match any response statuses defined for this endpoint in the swagger spec";
  for (int status : {401, 404, 201, 302}) {
    server.Reply(status, R"({"message":"x"})");
    auto [ok, err] = client->ItemsGetall(nullptr, nullptr);
    EXPECT_EQ(ok, nullptr);
    ASSERT_NE(err, nullptr) << status;
    EXPECT_EQ(err->Text(), undeclared + " (status " + std::to_string(status) + "): {}");
    EXPECT_EQ(err->Code(), status);
    // The typed error keeps the bare message, without the status suffix, and keeps the response
    // itself.
    auto typed = std::dynamic_pointer_cast<const UndeclaredStatusError>(err);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Message(), undeclared);
    EXPECT_EQ(typed->Response().status_code, status);
  }

  // A body that does not decode is the decoder's error, also on a declared
  // error status.
  struct Case {
    int status;
    std::string body;
  } failures[] = {{500, "<html>oops</html>"}, {200, "{\"items\":"}, {400, R"({"code":"7"})"}, {400, R"({"code":7.5})"},
                  {400, "[]"}};
  for (const auto& f : failures) {
    server.Reply(f.status, f.body);
    auto [ok, err] = client->ItemsGetall(nullptr, nullptr);
    EXPECT_EQ(ok, nullptr);
    ASSERT_NE(err, nullptr) << f.body;
    EXPECT_EQ(std::dynamic_pointer_cast<const ItemsGetallInternalServerError>(err), nullptr) << f.body;
    EXPECT_EQ(std::dynamic_pointer_cast<const ItemsGetallBadRequest>(err), nullptr) << f.body;
    EXPECT_EQ(err->Code(), 0) << f.body;
  }

  // Empty and blank bodies on a success leave a fresh, empty payload.
  for (const char* body : {"", "  \n"}) {
    server.Reply(200, body);
    auto [ok, err] = client->ItemsGetall(nullptr, nullptr);
    ASSERT_EQ(err, nullptr);
    ASSERT_NE(ok->Payload, nullptr);
    EXPECT_TRUE(ok->Payload->is_null());
  }
  // An in-place slot stays without a value on an empty body, while "{}" gives an empty object.
  server.Reply(200, "");
  auto [deleted, derr] = client->ItemsDelete(nullptr, nullptr);
  ASSERT_EQ(derr, nullptr);
  EXPECT_FALSE(deleted->Payload.has_value());
  server.Reply(200, "{}");
  auto [deleted2, derr2] = client->ItemsDelete(nullptr, nullptr);
  ASSERT_TRUE(deleted2->Payload.has_value());
  EXPECT_EQ(*deleted2->Payload, json::Value::MakeObject());
}

// Media types match regardless of case, and parameters such as charset are ignored. A text/plain
// body becomes a JSON string. An unknown type fails with "no consumer" and the type quoted, and a
// malformed header fails with the MIME parser's message.
TEST_F(OperationTest, ConsumerFollowsTheResponseMediaType) {
  struct Case {
    std::string content_type;
    std::string body;
    std::string error;  // "" for success
    std::optional<json::Value> payload;
  } cases[] = {
      {"application/json; charset=utf-8", R"({"a":1})", "", ParseJSON(R"({"a":1})")},
      {"Application/JSON", "[true]", "", ParseJSON("[true]")},
      {"text/plain", "hello", "", json::Value::String("hello")},
      {"application/x-yaml", "a: 1", "no consumer: \"application/x-yaml\"", std::nullopt},
      {"/json", "{}", "parse content type: mime: no media type", std::nullopt},
      {"application", "{}", "parse content type: mime: expected slash after first token", std::nullopt},
  };
  for (const auto& c : cases) {
    // The handler captures c by reference; each request completes before the loop moves on, so it
    // only reads the current case.
    server.Handle([&](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.body = c.body;
      if (!c.content_type.empty()) res.set_header("Content-Type", c.content_type);
    });
    auto [ok, err] = client->ItemsDelete(nullptr, nullptr);
    if (c.error.empty()) {
      ASSERT_EQ(err, nullptr) << c.content_type << ": " << err->Text();
      EXPECT_EQ(ok->Payload, c.payload) << c.content_type;
    } else {
      ASSERT_NE(err, nullptr) << c.content_type;
      EXPECT_EQ(err->Text(), c.error);
    }
  }

  // Without a Content-Type the body is read as JSON.
  http::testing::RawServer raw("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\n[1]");
  auto [t, terr] = NewRestTransport(raw.Host(), "/", {"http"});
  ASSERT_EQ(terr, nullptr);
  auto [ok, err] = New(t, nullptr)->ItemsDelete(nullptr, nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(ok->Payload, ParseJSON("[1]"));
}

TEST_F(OperationTest, TimeoutsAndContexts) {
  // Answers after 300 ms; the cloud "held" gets its answer only when the test
  // lets it go (or after 20 s), so that a time-out is seen to cut the wait
  // short however busy the machine is; the cloud "slow" answers after 3 s
  // unless let go.
  auto held = std::make_shared<http::testing::Gate>();
  auto slow_gate = std::make_shared<http::testing::Gate>();
  // The handler copies the gate pointers and picks its delay from the cloud segment of the path.
  server.Handle([held, slow_gate](const httplib::Request& req, httplib::Response& res) {
    if (req.path.find("/held/") != std::string::npos) {
      held->Hold(20s);
    } else if (req.path.find("/slow/") != std::string::npos) {
      slow_gate->Hold(3s);
    } else {
      std::this_thread::sleep_for(300ms);
    }
    res.status = 200;
    res.set_content("{}", "application/json");
  });

  // A time-out that has already run out fails before anything is sent.
  for (auto timeout : {Duration::zero(), Duration(-1s)}) {
    auto params = NewItemsGetallParams().WithTimeout(timeout);
    auto [ok, err] = client->ItemsGetall(&params, nullptr);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->Text(), "context deadline exceeded");
  }
  auto canceled = Context();
  canceled.Cancel();
  auto with_canceled = NewItemsGetallParams().WithContext(canceled);
  auto [ok1, err1] = client->ItemsGetall(&with_canceled, nullptr);
  ASSERT_NE(err1, nullptr);
  EXPECT_EQ(err1->Text(), "context canceled");
  // None of the three calls above reached the server.
  EXPECT_TRUE(server.Requests().empty());

  // The request's time-out bounds a slow answer.
  auto slow = NewItemsGetallParams().WithCloudID("held").WithTimeout(50ms);
  auto start = std::chrono::steady_clock::now();
  auto [ok2, err2] = client->ItemsGetall(&slow, nullptr);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Releases the held handler so the server need not wait out the 20 s.
  held->Open();
  ASSERT_NE(err2, nullptr);
  EXPECT_EQ(err2->Text(), "context deadline exceeded");
  EXPECT_LT(waited, 10s);

  // A context replaces the time-out: a zero time-out no longer matters, the
  // context's deadline does.
  auto bounded = NewItemsGetallParams().WithTimeout(Duration::zero()).WithContext(Context::WithTimeout(2s));
  auto [ok3, err3] = client->ItemsGetall(&bounded, nullptr);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  // A 50 ms deadline against the 300 ms answer must fail.
  auto short_ctx = NewItemsGetallParams().WithContext(Context::WithTimeout(50ms));
  auto [ok4, err4] = client->ItemsGetall(&short_ctx, nullptr);
  ASSERT_NE(err4, nullptr);
  EXPECT_EQ(err4->Text(), "context deadline exceeded");

  // A cancellation from another thread ends the request in flight.
  Context caller;
  auto in_flight = NewItemsGetallParams().WithCloudID("slow").WithContext(caller);
  start = std::chrono::steady_clock::now();
  std::thread canceller([&] {
    // Cancels 500 ms in, well before the 3 s answer; the call must return within 1.5 s.
    std::this_thread::sleep_until(start + 500ms);
    caller.Cancel();
  });
  auto [ok5, err5] = client->ItemsGetall(&in_flight, nullptr);
  const auto answered = std::chrono::steady_clock::now() - start;
  // Joins before the checks so the thread never outlives caller; Open then frees the server
  // handler.
  canceller.join();
  slow_gate->Open();
  EXPECT_EQ(ok5, nullptr);
  ASSERT_NE(err5, nullptr);
  EXPECT_EQ(err5->Text(), "context canceled");
  EXPECT_LT(answered, 1500ms);
}

TEST_F(OperationTest, AuthorisationWriters) {
  server.Reply(200, "{}");
  // The operation's writer runs after the parameter writer and may replace
  // what it set; its failure stops the request.
  auto overriding = [](OutgoingRequest& r, const FormatRegistry&) -> ErrorPtr {
    EXPECT_EQ(r.PathParams().at("cloud_id"), "c");
    r.SetHeaderParam("Accept", {"text/plain"});
    return nullptr;
  };
  auto params = NewItemsGetallParams().WithCloudID("c");
  client->ItemsGetall(&params, overriding);
  EXPECT_EQ(server.Last().Header("Accept"), "text/plain");

  size_t before = server.Requests().size();
  // The writer's error comes back unchanged and nothing is sent, as the unchanged request count
  // shows.
  auto failing = [](OutgoingRequest&, const FormatRegistry&) -> ErrorPtr { return NewError("no token"); };
  auto [ok, err] = client->ItemsGetall(&params, failing);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Text(), "no token");
  EXPECT_EQ(server.Requests().size(), before);

  // Without one, the transport's default writer runs, if it has one.
  client->Ping(nullptr);
  EXPECT_FALSE(server.Last().Has("Authorization"));
  transport->DefaultAuthentication = BearerAndCRN("default", "crn");
  client->Ping(nullptr);
  EXPECT_EQ(server.Last().method, "HEAD");
  EXPECT_EQ(server.Last().Header("Authorization"), "Bearer default");
}

// Records the requests it is given and answers each from a real server.
class RecordingTripper : public http::RoundTripper {
 public:
  // Forwards every request to next_, which must be non-null.
  explicit RecordingTripper(std::shared_ptr<http::RoundTripper> next) : next_(std::move(next)) {}
  // Records the request as received, scheme included, then sends a copy rewritten to http so the
  // plain server can answer.
  std::optional<http::Error> RoundTrip(const http::Request& request, http::Response& response) override {
    seen.push_back(request);
    http::Request copy = request;
    copy.scheme = "http";  // the test server speaks plain HTTP only
    return next_->RoundTrip(copy, response);
  }
  std::vector<http::Request> seen;

 private:
  std::shared_ptr<http::RoundTripper> next_;
};

TEST_F(OperationTest, SchemesHostsAndBasePaths) {
  server.Reply(200, "{}");
  // An empty scheme list, or one holding only "", is refused at construction and gives no
  // transport.
  auto [none, err] = NewRestTransport(server.Host(), "/", {});
  EXPECT_EQ(none, nullptr);
  ASSERT_NE(err, nullptr);
  auto [blank, err_blank] = NewRestTransport(server.Host(), "/", {""});
  EXPECT_EQ(blank, nullptr);
  EXPECT_NE(err_blank, nullptr);

  struct Case {
    std::vector<std::string> schemes;
    std::string base;
    std::string scheme, path;
  } cases[] = {
      {{"http", "https"}, "", "https", "/v1/clouds/c/items"},
      {{"http"}, "api", "http", "/api/v1/clouds/c/items"},
      {{"https"}, "/a//b/../c/", "https", "/a/c/v1/clouds/c/items"},
  };
  // One tripper is shared by all cases, so only its latest request is checked.
  auto tripper = std::make_shared<RecordingTripper>(http::DefaultTransport());
  for (const auto& c : cases) {
    auto [t, terr] = NewRestTransport(server.Host(), c.base, c.schemes, tripper);
    ASSERT_EQ(terr, nullptr);
    auto params = NewItemsGetallParams().WithCloudID("c");
    auto [ok, oerr] = New(t, nullptr)->ItemsGetall(&params, nullptr);
    ASSERT_EQ(oerr, nullptr) << oerr->Text();
    EXPECT_EQ(tripper->seen.back().scheme, c.scheme);
    EXPECT_EQ(tripper->seen.back().host, server.Host());
    EXPECT_EQ(tripper->seen.back().path, c.path);
    EXPECT_EQ(server.Last().target, c.path);
  }

  // A template ending in "/" keeps it after the join.
  client->ItemsSearch(nullptr, nullptr);
  EXPECT_EQ(server.Last().target, "/v1/search/?t=0");

  // The record's HTTP client replaces the transport's for that one request.
  auto own = std::make_shared<RecordingTripper>(http::DefaultTransport());
  auto params = NewItemsGetallParams().WithHTTPClient(own);
  client->ItemsGetall(&params, nullptr);
  EXPECT_EQ(own->seen.size(), 1u);

  // An emptied scheme list is refused at send time too.
  transport->Schemes.clear();
  auto [ok, serr] = client->ItemsGetall(nullptr, nullptr);
  ASSERT_NE(serr, nullptr);
}

TEST_F(OperationTest, TransportFailuresAndMissingTransport) {
  // Construction does not connect; the refused connection on port 1 surfaces at send time with
  // Code() 0.
  auto [t, err] = NewRestTransport("127.0.0.1:1", "/", {"http"});
  ASSERT_EQ(err, nullptr);
  auto [ok, terr] = New(t, nullptr)->ItemsGetall(nullptr, nullptr);
  EXPECT_EQ(ok, nullptr);
  ASSERT_NE(terr, nullptr);
  EXPECT_EQ(terr->Code(), 0);

  auto orphan = std::make_shared<Client>(nullptr, nullptr);
  auto [ok2, err2] = orphan->ItemsGetall(nullptr, nullptr);
  ASSERT_NE(err2, nullptr);
  // The error names the operation ID.
  EXPECT_EQ(err2->Text(), "no REST transport for items.getall");
  orphan->SetTransport(transport);
  EXPECT_EQ(orphan->Transport(), transport);
  // Formats() is still the null registry given at construction.
  EXPECT_EQ(orphan->Formats(), nullptr);
}

// A reader that answers with a record of another operation.
class WrongReader : public ResponseReader {
 public:
  explicit WrongReader(const FormatRegistry*) {}
  Outcome ReadResponse(const IncomingResponse&, const Consumer&) const override {
    return {std::make_shared<ItemsDeleteOK>(), nullptr};
  }
};

// Call is driven directly with a reader whose record fits no success slot. A single-slot result
// names the operation ID in its error, a three-slot one names the tag "shapes", and for ItemsPost
// the error is the fourth element.
TEST_F(OperationTest, UnexpectedSuccessNamesTheOperationOrTheTag) {
  server.Reply(200, "{}");
  auto one = Call<ItemsGetallOperation, ItemsGetallParams, WrongReader, ItemsGetallResult>(transport, nullptr, kTagName,
                                                                                          nullptr, nullptr);
  EXPECT_EQ(std::get<0>(one), nullptr);
  EXPECT_EQ(std::get<1>(one)->Text(),
            "unexpected success response for items.getall: API contract not enforced by server. Client expected to get "
            "an error, but got: ItemsDeleteOK");
  auto many =
      Call<ItemsPostOperation, ItemsPostParams, WrongReader, ItemsPostResult>(transport, nullptr, kTagName, nullptr, nullptr);
  EXPECT_EQ(std::get<3>(many)->Text(),
            "unexpected success response for shapes: API contract not enforced by server. Client expected to get an "
            "error, but got: ItemsDeleteOK");
}

}  // namespace
}  // namespace qi::platform::runtime
