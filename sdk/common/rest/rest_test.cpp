/*
 * Exercises the REST client against a local TestServer, which answers with the status, body and
 * content type last given to Reply and records the last request it received. Each test builds
 * requests with the chained builders and sends them through one form of Client::Do. It then checks
 * what the server saw (target, method, header lines, body, parsed file parts) or the Result's
 * response and typed Error. The multipart test also calls Request::Build directly to compare the
 * exact body bytes. Table tests send their cases in order through one client and server, so a
 * case's Reply or header state applies to the sends that follow it.
 */
#include "sdk/common/rest/rest.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "platform/http/test_server.h"

namespace qi::sdk::common::rest {
namespace {

namespace json = platform::json;
using platform::http::testing::TestServer;

// One 204 reply serves every case below, so each check covers only the request side and the empty
// answer that needs no decoding.
TEST(RestClient, HeadersOfEveryRequest) {
  TestServer server;
  server.Reply(204, "", "");
  Client client = NewClient();
  client.DefaultHeader.Set("Authorization", "Bearer default");
  // Added under an upper-case name; the expected lines show it sent as X-Auth-User-Token, with
  // both values kept in the order added.
  client.DefaultHeader.Add("X-AUTH-USER-TOKEN", "u1");
  client.DefaultHeader.Add("X-AUTH-USER-TOKEN", "u2");

  struct Case {
    Request request;
    std::vector<std::string> want;
  };
  // Case two shows that a request's own values win over the defaults and over Accept, whatever
  // case the name was set in. Content-Type still gets application/json, because the request set
  // none.
  Case cases[] = {
      {GetRequest(server.URL() + "/a"),
       {"Accept: application/json", "Authorization: Bearer default", "Content-Type: application/json",
        "X-Auth-User-Token: u1", "X-Auth-User-Token: u2"}},
      {GetRequest(server.URL() + "/b").Set("authorization", "Bearer own").Set("Accept", "text/plain"),
       {"Accept: text/plain", "Authorization: Bearer own", "Content-Type: application/json", "X-Auth-User-Token: u1",
        "X-Auth-User-Token: u2"}},
      // An empty value counts as missing.
      {GetRequest(server.URL() + "/c").Set("Authorization", "").Set("Content-Type", ""),
       {"Accept: application/json", "Authorization: Bearer default", "Content-Type: application/json",
        "X-Auth-User-Token: u1", "X-Auth-User-Token: u2"}},
  };
  for (auto& c : cases) {
    Result r = client.Do(c.request);
    ASSERT_TRUE(r.ok()) << r.error->Text();
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->status_code, 204);
    auto got = server.Last();
    EXPECT_EQ(got.method, "GET");
    // A GET sends no body even though Content-Type application/json is added to it.
    EXPECT_EQ(got.body, "");
    // The expected vectors list header lines in name order, one line per value; the target is
    // printed only to tell the cases apart on failure.
    EXPECT_EQ(got.HeaderLines(), c.want) << got.target;
  }
  // Defaults are read at every send.
  Request again = GetRequest(server.URL() + "/d");
  // again was built before this change, yet the send carries the new Authorization value, so
  // DefaultHeader is applied when Do runs and not when the request is made.
  client.DefaultHeader = {};
  client.DefaultHeader.Set("Authorization", "Bearer refreshed");
  ASSERT_TRUE(client.Do(again).ok());
  EXPECT_EQ(server.Last().Header("Authorization"), "Bearer refreshed");
}

TEST(RestClient, AnswersBecomeValuesOrErrors) {
  TestServer server;
  Client client;
  struct Case {
    int status;
    std::string body;
    bool with_result, with_error_value;
    std::optional<Error::Kind> want_error;
    std::string want_text;
    std::string want_value;  // result or error value written compactly
  };
  // Outcomes in order: only the first JSON value is read and trailing text is ignored. A 201
  // decodes into result even with an error value given. An empty 200 is EmptyBody, and a non-JSON
  // 200 is Decode. Without a result pointer the body is never read. A JSON 404 with an error value
  // gives no error. An empty or non-JSON failure body, or one with no error value to receive it,
  // gives Status.
  const Case cases[] = {
      {200, R"({"a":1} trailing)", true, false, std::nullopt, "", R"({"a":1})"},
      {201, "[1,2]", true, true, std::nullopt, "", "[1,2]"},
      {200, "", true, false, Error::Kind::EmptyBody, "empty response body", ""},
      {200, "not json", true, false, Error::Kind::Decode, "", ""},
      {204, "", false, false, std::nullopt, "", ""},
      {200, "not json", false, false, std::nullopt, "", ""},
      {404, R"({"errorCode":"X"})", true, true, std::nullopt, "", R"({"errorCode":"X"})"},
      {404, "", true, true, Error::Kind::Status, "Error response from server. Status code: 404; message: ", ""},
      {404, R"({"errorCode":"X"})", true, false, Error::Kind::Status,
       R"(Error response from server. Status code: 404; message: {"errorCode":"X"})", ""},
      {502, "<html>bad gateway</html>", true, true, Error::Kind::Status,
       "Error response from server. Status code: 502; message: <html>bad gateway</html>", ""},
  };
  for (const auto& c : cases) {
    // The content type is sent only with a non-empty body, so the empty cases carry no
    // Content-Type header at all.
    server.Reply(c.status, c.body, c.body.empty() ? "" : "application/json");
    json::Value result, error_value;
    Result r = client.Do(GetRequest(server.URL() + "/x"), c.with_result ? &result : nullptr,
                         c.with_error_value ? &error_value : nullptr);
    std::string label = std::to_string(c.status) + " " + c.body;
    // Every case here gets an answer, so response is set even when the error is Status, EmptyBody
    // or Decode.
    ASSERT_TRUE(r.response) << label;
    EXPECT_EQ(r.response->status_code, c.status) << label;
    EXPECT_EQ(r.error.has_value(), c.want_error.has_value()) << label;
    if (r.error && c.want_error) {
      EXPECT_EQ(r.error->kind, *c.want_error) << label;
      // An empty want_text skips the text check, as for the Decode case, whose text comes from the
      // JSON reader.
      if (!c.want_text.empty()) {
        EXPECT_EQ(r.error->Text(), c.want_text) << label;
      }
      if (*c.want_error == Error::Kind::Status) {
        EXPECT_EQ(r.error->response->StatusCode, c.status);
        EXPECT_EQ(r.error->response->Message, c.body);
      }
    }
    if (!c.want_value.empty()) {
      // Success statuses fill result and failure statuses fill error_value; in this table every
      // success is below 300.
      const json::Value& got = c.status < 300 ? result : error_value;
      EXPECT_EQ(json::Write(got).value_or("?"), c.want_value) << label;
    }
  }
}

TEST(RestClient, TypedDecodersAndStreams) {
  TestServer server;
  server.Reply(200, R"({"n":"x"})", "application/json");
  Client client;
  std::string n;
  // A Decoder returns nullopt on success; any text it returns becomes the error text, as the
  // second exchange shows with "no n".
  Decoder read = [&](const json::Value& v) -> std::optional<std::string> {
    const json::Value* m = v.find("n");
    if (!m || !m->is_string()) return "no n";
    n = m->text();
    return std::nullopt;
  };
  ASSERT_TRUE(client.Do(GetRequest(server.URL()), read).ok());
  EXPECT_EQ(n, "x");

  server.Reply(200, R"({"n":1})", "application/json");
  Result r = client.Do(GetRequest(server.URL()), read);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->kind, Error::Kind::Decode);
  EXPECT_EQ(r.error->Text(), "no n");

  // A failure body the error reader rejects stays an ErrorResponse.
  server.Reply(400, R"({"other":1})", "application/json");
  // The same reader rejects {"other":1} as an error value, so the failure is not turned into a
  // decoded value and stays a Status error.
  r = client.Do(GetRequest(server.URL()), read, read);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->kind, Error::Kind::Status);

  server.Reply(200, "raw bytes", "text/plain");
  std::ostringstream out;
  // The stream form copies the raw success body whatever its type; here it is plain text that
  // would fail JSON decoding.
  ASSERT_TRUE(client.Do(GetRequest(server.URL()), out).ok());
  EXPECT_EQ(out.str(), "raw bytes");
}

TEST(RestClient, QueryFormAndCustomBodies) {
  TestServer server;
  server.Reply(200, "{}", "application/json");
  Client client;

  // The URL's own query and the added values are merged and re-encoded with names in byte order.
  // The URL's a=1 precedes the added a=0, and "x y&z" becomes x+y%26z.
  ASSERT_TRUE(client.Do(GetRequest(server.URL() + "/p?b=2&a=1").Query("a", "0").Query("c", "x y&z")).ok());
  EXPECT_EQ(server.Last().target, "/p?a=1&a=0&b=2&c=x+y%26z");
  // With no added query values, the target keeps its original order (z before a), so the query is
  // rewritten only when Query was used.
  ASSERT_TRUE(client.Do(GetRequest(server.URL() + "/p?z=1&a=2")).ok());
  EXPECT_EQ(server.Last().target, "/p?z=1&a=2");

  // Form fields come out sorted by name, and the two b values keep the order they were added in.
  // The form body sets its own content type, so no JSON Content-Type is added; this client has no
  // defaults.
  ASSERT_TRUE(client.Do(PostRequest(server.URL() + "/form").Field("b", "x y").Field("a", "1").Field("b", "=&")).ok());
  auto got = server.Last();
  EXPECT_EQ(got.body, "a=1&b=x+y&b=%3D%26");
  EXPECT_EQ(got.HeaderLines(), (std::vector<std::string>{"Accept: application/json",
                                                          "Content-Type: application/x-www-form-urlencoded"}));

  json::Value v = json::Value::MakeObject();
  v.add("name", json::Value::String("<n>"));
  v.add("size", json::Value::Integer(2));
  ASSERT_TRUE(client.Do(NewRequest(server.URL() + "/j").Method("PUT").Body(v)).ok());
  got = server.Last();
  EXPECT_EQ(got.method, "PUT");
  EXPECT_EQ(got.body, R"({"name":"\u003cn\u003e","size":2})");
  EXPECT_EQ(got.Header("Content-Type"), "application/json");

  // A content type set on the request replaces the application/json that Do adds to custom bodies.
  ASSERT_TRUE(client.Do(PostRequest(server.URL() + "/t").Body("plain").Set("Content-Type", "text/plain")).ok());
  EXPECT_EQ(server.Last().body, "plain");
  EXPECT_EQ(server.Last().Header("Content-Type"), "text/plain");

  ASSERT_TRUE(client.Do(PostRequest(server.URL() + "/s").Body(std::make_shared<std::istringstream>("streamed"))).ok());
  EXPECT_EQ(server.Last().body, "streamed");
}

// The first half checks the exact bytes from Build; the second checks that a real server can parse
// a multipart body.
TEST(RestClient, MultipartBody) {
  Request req = PostRequest("http://h/upload");
  req.Field("note", "n1")
      .File("image", File{"a\"b\\c.qcow2", std::make_shared<std::istringstream>("IMG"), ""})
      .File("image", File{"second.txt", std::make_shared<std::istringstream>("TXT"), "text/plain"})
      .Set("Content-Type", "application/json");
  // The Content-Type set above is replaced by the multipart type and its boundary, since a body
  // with files uses its own type.
  auto built = req.Build();
  ASSERT_TRUE(built);
  std::string ct = built->headers.Get("Content-Type");
  ASSERT_TRUE(ct.starts_with("multipart/form-data; boundary=")) << ct;
  std::string b = ct.substr(std::string("multipart/form-data; boundary=").size());
  EXPECT_EQ(b.size(), 60u);
  // In this case the two image parts come first, in the order added, then the note field. A quote
  // and a backslash in the filename are escaped with a backslash, and an empty Type is sent as
  // application/octet-stream.
  EXPECT_EQ(built->body,
            "--" + b + "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"a\\\"b\\\\c.qcow2\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\nIMG"
            "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"second.txt\"\r\n"
            "Content-Type: text/plain\r\n\r\nTXT"
            "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nn1"
            "\r\n--" + b + "--\r\n");

  TestServer server;
  server.Reply(200, "{}", "application/json");
  Request send = PostRequest(server.URL() + "/upload");
  send.File("f", File{"x.bin", std::make_shared<std::istringstream>("BYTES"), ""}).Field("k", "v");
  ASSERT_TRUE(Client{}.Do(send).ok());
  auto files = server.Last().files;
  ASSERT_EQ(files.count("f"), 1u);
  EXPECT_EQ(files.find("f")->second.filename, "x.bin");
  EXPECT_EQ(files.find("f")->second.content, "BYTES");
  EXPECT_EQ(files.find("k")->second.content, "v");
}

// Build failures and send failures both return no response, so callers cannot tell a status from a
// missing answer through response alone.
TEST(RestClient, BuildAndSendErrors) {
  Client client;
  struct Case {
    Request request;
    Error::Kind kind;
    std::string text_prefix;
  };
  // Adding a query value does not stop the bad URL from being rejected at parse time. An infinite
  // number makes the JSON writer fail, which is a Build error. Nothing is expected to listen on
  // port 1 of the loopback address, so the last case gets no answer and is a Send error.
  Case cases[] = {
      {GetRequest("http://h/\x01").Query("a", "1"), Error::Kind::Build, "parse \"http://h/\x01\""},
      {GetRequest("http://h/\n"), Error::Kind::Build, "parse \"http://h/\n\": invalid control character in URL"},
      {NewRequest("http://h").Method("BAD METHOD"), Error::Kind::Build, "invalid method \"BAD METHOD\""},
      {PostRequest("http://h").Body([](json::Writer& w) { w.Number(std::numeric_limits<double>::infinity()); }),
       Error::Kind::Build, "Invalid JSON request: "},
      {GetRequest("http://127.0.0.1:1/x"), Error::Kind::Send, "Get \"http://127.0.0.1:1/x\": "},
  };
  for (auto& c : cases) {
    Result r = client.Do(c.request);
    ASSERT_TRUE(r.error) << c.text_prefix;
    EXPECT_FALSE(r.response);
    EXPECT_EQ(r.error->kind, c.kind) << r.error->Text();
    EXPECT_TRUE(r.error->Text().starts_with(c.text_prefix)) << r.error->Text();
  }
}

TEST(UnixTime, JSONForm) {
  namespace pt = platform::time;
  struct Case {
    pt::DateTime t;
    std::string json;
  };
  // Seconds are rounded down: 1596456309.9 gives 1596456309. FromUnix(-2, 500000000) is -1.5 s,
  // which rounds down to -2; the 3600 s offset does not change the number.
  const Case cases[] = {
      {pt::FromUnix(1596456309, 900000000), "1596456309"},
      {pt::FromUnix(0), "0"},
      {pt::FromUnix(-2, 500000000, 3600), "-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnixTime(c.t).MarshalJSON(), c.json);

  UnixTime u(pt::FromUnix(77));
  EXPECT_FALSE(u.UnmarshalJSON("1596456309"));
  EXPECT_EQ(u.Time().unix_seconds, 1596456309);
  // After decoding, the zone offset is the local offset at that instant, not the one the value
  // held before.
  EXPECT_EQ(u.Time().offset_seconds, pt::ToLocal(pt::FromUnix(1596456309)).offset_seconds);
  EXPECT_FALSE(u.UnmarshalJSON("null"));
  EXPECT_EQ(u.Time().unix_seconds, 0);
  // Each bad input leaves the value at 5 and returns error text: a fraction, a string, an exponent
  // form, a number past the integer range, a boolean and empty input.
  for (const char* bad : {"1.5", "\"12\"", "1e3", "99999999999999999999", "true", ""}) {
    UnixTime keep(pt::FromUnix(5));
    EXPECT_TRUE(keep.UnmarshalJSON(std::string_view(bad))) << bad;
    EXPECT_EQ(keep.Time().unix_seconds, 5) << bad;
  }
}

}  // namespace
}  // namespace qi::sdk::common::rest
