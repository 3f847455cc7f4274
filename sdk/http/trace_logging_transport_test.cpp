/*
 * Tests the tracing transport against local servers, with the trace written to a temporary file.
 * The real exchange must reach the server and come back untouched, while the file shows a masked
 * dump. Further cases cover hidden multipart and octet-stream bodies, server escape sequences with
 * colours on and off, transport errors that trace only the request, and tracing turned off.
 */
#include "sdk/http/trace_logging_transport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <re2/re2.h>

#include "platform/http/test_server.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace qi::sdk::http {
namespace {

namespace fs = std::filesystem;
namespace ph = platform::http;
using ph::testing::TestServer;

// Traces into a temporary file for the lifetime of the object.
class TraceFile {
 public:
  TraceFile() {
    char tmpl[] = "/tmp/qi-http-trace-XXXXXX";
    // mkdtemp creates a fresh directory from the template, so each TraceFile gets its own trace
    // file.
    dir_ = ::mkdtemp(tmpl);
    trace::SetTraceLogger(trace::NewFileLogger((dir_ / "trace").string()));
  }
  ~TraceFile() {
    // The logger is detached before the directory is removed, so later traces do not go to a
    // removed file.
    trace::SetTraceLogger(nullptr);
    fs::remove_all(dir_);
  }
  // The trace as written.
  std::string Raw() const {
    std::ifstream in(dir_ / "trace", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The trace with times and durations replaced by fixed marks.
  std::string Text() const {
    std::string t = terminal::Decolorize(Raw());
    // Bracketed RFC 3339 times, in UTC or with an offset, become [TIME] so the expected text can
    // be fixed.
    RE2::GlobalReplace(&t, R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)\])", "[TIME]");
    RE2::GlobalReplace(&t, R"(Elapsed: \d+ms)", "Elapsed: Nms");
    // Date headers vary per response, so they are dropped together with their line ending.
    RE2::GlobalReplace(&t, R"(Date: [^\r]*\r\n)", "");
    return t;
  }

 private:
  fs::path dir_;
};

ph::Request Post(const TestServer& server, std::string path, std::string content_type, std::string body) {
  ph::Request req;
  req.method = "POST";
  req.scheme = "http";
  req.host = server.Host();
  req.path = std::move(path);
  req.headers.Set("Content-Type", std::move(content_type));
  // A bearer token on every request lets each test compare the masked trace with what the server
  // received.
  req.headers.Set("Authorization", "Bearer secret.jwt.value");
  req.body = std::move(body);
  return req;
}

TEST(TraceLoggingTransport, DumpsMaskedExchangeAndSendsTheRealOne) {
  TraceFile trace;
  TestServer server;
  server.Reply(200, R"({"access_token":"A","token_type":"Bearer"})", "application/json");
  auto rt = NewTraceLoggingTransport();
  auto req = Post(server, "/identity/token", "application/x-www-form-urlencoded",
                  "grant_type=refresh_token&refresh_token=R1&response_type=cloud_iam");
  req.headers.Set("X-Auth-User-Token", "U");
  ph::Response res;
  auto err = rt->RoundTrip(req, res);
  ASSERT_FALSE(err) << err->message;

  EXPECT_EQ(res.body, R"({"access_token":"A","token_type":"Bearer"})");
  auto got = server.Last();
  // The server sees the real credentials; only the trace copy is masked.
  EXPECT_EQ(got.Header("Authorization"), "Bearer secret.jwt.value");
  EXPECT_EQ(got.Header("X-Auth-User-Token"), "U");
  EXPECT_EQ(got.body, "grant_type=refresh_token&refresh_token=R1&response_type=cloud_iam");

  // Masked header lines end in "\n" rather than "\r\n". Content-Length 42 is the byte count of the
  // JSON reply.
  EXPECT_EQ(trace.Text(),
            "\nREQUEST: [TIME]\n"
            "POST /identity/token HTTP/1.1\r\n"
            "Host: " + server.Host() + "\r\n"
            "Authorization: [PRIVATE DATA HIDDEN]\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "X-Auth-User-Token: [PRIVATE DATA HIDDEN]\n"
            "\r\n"
            "grant_type=refresh_token&refresh_token=[PRIVATE DATA HIDDEN]&response_type=cloud_iam\n"
            "\nRESPONSE: [TIME] Elapsed: Nms\n"
            "HTTP/1.1 200 OK\r\n"
            "Content-Length: 42\r\n"
            "Content-Type: application/json\r\n"
            "Keep-Alive: timeout=5, max=5\r\n"
            "\r\n"
            R"({"access_token":"[PRIVATE DATA HIDDEN]","token_type":"Bearer"})" "\n");
}

TEST(TraceLoggingTransport, HidesMultipartAndOctetStreamBodies) {
  TraceFile trace;
  TestServer server;
  server.Reply(200, std::string("\x00\x01binary", 8), "application/octet-stream");
  auto rt = NewTraceLoggingTransport(ph::DefaultTransport());
  std::string multipart =
      "--b\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a\"\r\nContent-Type: "
      "application/octet-stream\r\n\r\nFILEBYTES\r\n--b--\r\n";
  auto req = Post(server, "/upload", "multipart/form-data; boundary=b", multipart);
  ph::Response res;
  ASSERT_FALSE(rt->RoundTrip(req, res));
  EXPECT_EQ(res.body, std::string("\x00\x01binary", 8));
  auto files = server.Last().files;
  // The server still parses the multipart upload in full, so the hiding applies only to the trace.
  ASSERT_EQ(files.count("f"), 1u);
  EXPECT_EQ(files.find("f")->second.content, "FILEBYTES");

  std::string text = trace.Text();
  EXPECT_EQ(text.find("FILEBYTES"), std::string::npos);
  EXPECT_EQ(text.find("binary"), std::string::npos);
  // After the headers' blank line comes the "\n" of the trace format, then the marker in place of
  // the body.
  EXPECT_NE(text.find("Content-Type: multipart/form-data; boundary=b\r\n\r\n\n[MULTIPART/FORM-DATA CONTENT HIDDEN]\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Content-Type: application/octet-stream\r\nKeep-Alive: timeout=5, max=5\r\n\r\n\n"
                      "[SKIP BINARY OCTET-STREAM CONTENT]\n"),
            std::string::npos)
      << text;
}

// What a server sends shows its escape sequences as text, colours on or off,
// in a header and in the body: the terminal never obeys them. The trace's own
// labels are bold while colours are on.
TEST(TraceLoggingTransport, ServersEscapeSequencesShowAsText) {
  const std::string body = "{\"description\":\"x\x1b[32;1mOK\x1b[0m\"}";
  ph::testing::RawServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
                                "X-Evil: a\x1b[31;1mRED\x1b[0m\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body);
  // The colour state is switched for each pass; InitColorSupport resets it once the pass has read
  // its trace.
  for (bool colors : {true, false}) {
    SCOPED_TRACE(colors ? "colours on" : "colours off");
    terminal::SetColorsOn(colors);
    std::string raw;
    {
      TraceFile trace;
      ph::Request req;
      req.scheme = "http";
      req.host = server.Host();
      req.path = "/evil";
      ph::Response res;
      auto err = NewTraceLoggingTransport()->RoundTrip(req, res);
      ASSERT_FALSE(err) << err->message;
      EXPECT_EQ(res.body, body);
      raw = trace.Raw();
    }
    terminal::InitColorSupport();
    // The escape byte appears as the four characters \x1b, so the terminal never acts on it.
    EXPECT_NE(raw.find("\r\nX-Evil: a\\x1b[31;1mRED\\x1b[0m\r\n"), std::string::npos) << raw;
    EXPECT_NE(raw.find("\r\n\r\n{\"description\":\"x\\x1b[32;1mOK\\x1b[0m\"}\n"), std::string::npos) << raw;
    const std::string bold = colors ? "\x1b[1m" : "", plain = colors ? "\x1b[0m" : "";
    for (std::string label : {"\n" + bold + "REQUEST:" + plain + " [", "\n" + bold + "RESPONSE:" + plain + " [",
                              "] " + bold + "Elapsed:" + plain + " "}) {
      EXPECT_NE(raw.find(label), std::string::npos) << label << raw;
    }
    // No escape character but those of the labels.
    size_t escapes = 0;
    for (char c : raw) escapes += c == '\x1b' ? 1 : 0;
    // With colours on, each of the three labels carries one bold and one reset sequence, so 3 × 2
    // = 6.
    EXPECT_EQ(escapes, colors ? 6u : 0u) << raw;
  }
}

// A refused connection, and a request whose cancel signal was thrown: the
// signal reaches the wrapped transport, which never sends the request.
TEST(TraceLoggingTransport, TransportErrorTracesOnlyTheRequest) {
  TestServer server;
  auto thrown = std::make_shared<ph::CancelSignal>();
  thrown->Cancel();
  // Port 1 on the loopback address refuses the connection; the second case uses a live server with
  // a signal that is already cancelled.
  for (const auto& [host, cancel] : {std::pair{std::string("127.0.0.1:1"), std::shared_ptr<ph::CancelSignal>()},
                                     std::pair{server.Host(), thrown}}) {
    TraceFile trace;
    ph::Request req;
    req.scheme = "http";
    req.host = host;
    req.path = "/x";
    req.cancel = cancel;
    ph::Response res;
    auto err = NewTraceLoggingTransport()->RoundTrip(req, res);
    ASSERT_TRUE(err);
    EXPECT_TRUE(err->message.starts_with("Get \"http://" + host + "/x\": ")) << err->message;
    // canceled is set only for the cancelled request, not for the refused one.
    EXPECT_EQ(err->canceled, cancel != nullptr);
    // The unset method is dumped as GET, and no response section follows the request.
    EXPECT_EQ(trace.Text(), "\nREQUEST: [TIME]\nGET /x HTTP/1.1\r\nHost: " + host + "\r\n\r\n\n");
  }
  // The cancelled request never reached the live server.
  EXPECT_TRUE(server.Requests().empty());
}

TEST(TraceLoggingTransport, TracingOffPassesThrough) {
  // Detaching the logger turns tracing off for this test.
  trace::SetTraceLogger(nullptr);
  TestServer server;
  server.Reply(201, "{\"password\":\"p\"}", "application/json");
  auto rt = NewTraceLoggingTransport();
  auto req = Post(server, "/p", "application/json", "{\"password\":\"p\"}");
  ph::Response res;
  ASSERT_FALSE(rt->RoundTrip(req, res));
  EXPECT_EQ(res.status_code, 201);
  EXPECT_EQ(res.body, "{\"password\":\"p\"}");
  // The body, password included, goes out unchanged.
  EXPECT_EQ(server.Last().body, "{\"password\":\"p\"}");
}

}  // namespace
}  // namespace qi::sdk::http
