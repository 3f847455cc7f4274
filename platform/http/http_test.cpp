/*
 * Tests the header map, request building, message dumps and proxy selection directly, then drives
 * the libcurl transports against local servers. Those tests check the bytes sent on the wire and
 * how statuses, body limits, failures, time-outs and cancellation surface. They also cover
 * connection reuse across transports, proxying from the environment and certificate checks. Tests
 * that send requests do so inside an EnvGuard, so proxy variables from the surrounding environment
 * cannot reroute them. The test servers record each request they receive, letting tests compare
 * methods, headers, bodies and remote ports.
 */
#include "platform/http/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "platform/http/test_server.h"

namespace qi::platform::http {
namespace {

using testing::TestServer;

// Scopes the six proxy variables to one test and puts back whatever the process had before.
class EnvGuard {
 public:
  explicit EnvGuard(std::map<std::string, std::string> vars) {
    // Every variable, upper and lower case, is cleared first, so only the given vars are set while
    // the guard lives.
    for (const char* n : {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "NO_PROXY", "no_proxy"}) {
      const char* old = std::getenv(n);
      if (old) saved_[n] = old;
      unsetenv(n);
    }
    // The last argument 1 overwrites any existing value.
    for (const auto& [n, v] : vars) setenv(n.c_str(), v.c_str(), 1);
  }
  ~EnvGuard() {
    // Everything is cleared before restoring, so a variable the test set that was absent before
    // ends up unset again.
    for (const char* n : {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "NO_PROXY", "no_proxy"}) unsetenv(n);
    for (const auto& [n, v] : saved_) setenv(n.c_str(), v.c_str(), 1);
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST(HttpHeaders, CanonicalNamesAndValues) {
  Headers h;
  // Both spellings reach one canonical entry, and the values keep their insertion order: {"a",
  // "b"}.
  h.Add("x-auth-user-token", "a");
  h.Add("X-AUTH-USER-TOKEN", "b");
  h.Set("crn", "c");
  // An empty value is still a present field: Has is true and Get returns "".
  h.Add("X-Empty", "");
  EXPECT_EQ(h.Get("X-Auth-User-Token"), "a");
  ASSERT_NE(h.Values("x-auth-user-token"), nullptr);
  EXPECT_EQ(*h.Values("x-auth-user-token"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(h.Get("CRN"), "c");
  EXPECT_TRUE(h.Has("x-empty"));
  EXPECT_EQ(h.Get("x-empty"), "");
  EXPECT_FALSE(h.Has("Missing"));
  EXPECT_EQ(h.Values("Missing"), nullptr);
  // Set replaces both earlier values with the single "z".
  h.Set("X-Auth-User-Token", "z");
  EXPECT_EQ(*h.Values("X-Auth-User-Token"), std::vector<std::string>{"z"});
  h.Del("CRN");
  EXPECT_FALSE(h.Has("Crn"));
  std::vector<std::string> names;
  for (const auto& [n, v] : h.All()) names.push_back(n);
  // Byte order of the names puts "X-Auth-User-Token" before "X-Empty", since 'A' sorts before 'E';
  // "Crn" is gone after Del.
  EXPECT_EQ(names, (std::vector<std::string>{"X-Auth-User-Token", "X-Empty"}));
}

TEST(HttpNewRequest, FromURL) {
  std::string err;
  // The path keeps its %2F as written, while the space in the query is escaped to %20.
  auto r = NewRequest("PATCH", "https://h.example:8443/a%2Fb/c?x=1&y=a b", "body", &err);
  ASSERT_TRUE(r) << err;
  EXPECT_EQ(r->method, "PATCH");
  EXPECT_EQ(r->scheme, "https");
  EXPECT_EQ(r->host, "h.example:8443");
  EXPECT_EQ(r->path, "/a%2Fb/c");
  EXPECT_EQ(r->raw_query, "x=1&y=a%20b");
  EXPECT_EQ(r->URL(), "https://h.example:8443/a%2Fb/c?x=1&y=a%20b");
  EXPECT_EQ(r->body, "body");
  // An empty method defaults to GET and an empty path to "/".
  EXPECT_EQ(NewRequest("", "http://h")->method, "GET");
  EXPECT_EQ(NewRequest("", "http://h")->RequestURI(), "/");

  EXPECT_FALSE(NewRequest("BAD METHOD", "http://h", "", &err));
  EXPECT_EQ(err, "invalid method \"BAD METHOD\"");
  // A CR LF inside the URL is rejected by url::Parse, and its message reaches err.
  EXPECT_FALSE(NewRequest("GET", "http://h/\r\nX: 1", "", &err));
  EXPECT_EQ(err, "parse \"http://h/\r\nX: 1\": invalid control character in URL");
}

TEST(HttpDump, RequestAndResponseMessageForm) {
  Request req;
  req.method = "POST";
  req.host = "api.example";
  req.path = "/v1/things";
  req.raw_query = "a=1";
  req.headers.Add("content-type", "application/json");
  req.headers.Add("accept", "application/json");
  req.headers.Add("X-Multi", "1");
  req.headers.Add("X-Multi", "2");
  req.headers.Add("X-Empty", "");
  req.body = "{\"a\":1}";
  // Host comes first from req.host, then headers in byte order (Accept before Content-Type), one
  // line per X-Multi value, and an empty value after ": ".
  EXPECT_EQ(DumpRequest(req, true),
            "POST /v1/things?a=1 HTTP/1.1\r\nHost: api.example\r\nAccept: application/json\r\n"
            "Content-Type: application/json\r\nX-Empty: \r\nX-Multi: 1\r\nX-Multi: 2\r\n\r\n{\"a\":1}");
  // Without the body, the dump still ends with the blank line that closes the header section.
  EXPECT_EQ(DumpRequest(req, false).substr(DumpRequest(req, false).size() - 4), "\r\n\r\n");

  Request get;
  get.host = "h";
  get.path = "";
  // The method comes from the struct default, and the empty path is still printed as "/".
  EXPECT_EQ(DumpRequest(get, true), "GET / HTTP/1.1\r\nHost: h\r\n\r\n");

  Response res;
  res.status_code = 404;
  res.status = "404 Not Found";
  res.headers.Add("content-length", "2");
  res.body = "{}";
  // The status string is used verbatim, and "content-length" is printed in canonical form.
  EXPECT_EQ(DumpResponse(res, true), "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\n{}");
  EXPECT_EQ(DumpResponse(res, false), "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\n");
  Response bare;
  bare.status_code = 201;
  // With status empty, the line is built from 201 and StatusText.
  EXPECT_EQ(DumpResponse(bare, true), "HTTP/1.1 201 Created\r\n\r\n");
}

TEST(HttpProxyFor, EnvironmentRules) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string scheme, host, want;
  };
  const Case cases[] = {
      {{}, "https", "api.example", ""},
      {{{"HTTPS_PROXY", "http://p:3128"}}, "https", "api.example", "http://p:3128"},
      {{{"https_proxy", "p:3128"}}, "https", "api.example", "http://p:3128"},
      {{{"HTTPS_PROXY", "http://up"}, {"https_proxy", "http://low"}}, "https", "h", "http://up"},
      {{{"HTTP_PROXY", "http://p"}}, "https", "api.example", ""},
      {{{"http_proxy", "socks5://p:1080"}}, "http", "api.example", "socks5://p:1080"},
      {{{"HTTPS_PROXY", "http://p"}}, "https", "localhost:443", ""},
      {{{"HTTPS_PROXY", "http://p"}}, "https", "127.0.0.1:8080", ""},
      {{{"HTTPS_PROXY", "http://p"}}, "https", "127.8.9.10", ""},
      {{{"HTTPS_PROXY", "http://p"}}, "https", "[::1]:8443", ""},
      {{{"HTTPS_PROXY", "http://p"}}, "https", "a.localhost", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", "*"}}, "https", "h", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"no_proxy", "example.com"}}, "https", "example.com", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"no_proxy", "example.com"}}, "https", "api.example.com", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"no_proxy", "example.com"}}, "https", "notexample.com", "http://p"},
      {{{"HTTPS_PROXY", "http://p"}, {"no_proxy", ".example.com"}}, "https", "example.com", "http://p"},
      {{{"HTTPS_PROXY", "http://p"}, {"no_proxy", ".example.com"}}, "https", "a.example.com", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"no_proxy", "*.example.com"}}, "https", "a.example.com", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", " other , EXAMPLE.com:443 "}}, "https", "example.com", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", "example.com:8443"}}, "https", "example.com", "http://p"},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", "10.0.0.0/8"}}, "https", "10.1.2.3:443", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", "10.0.0.0/8"}}, "https", "11.1.2.3", "http://p"},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", "192.0.2.7"}}, "https", "192.0.2.7", ""},
      {{{"HTTPS_PROXY", "http://p"}, {"NO_PROXY", "2001:db8::/32"}}, "https", "[2001:db8::1]", ""},
  };
  for (const auto& c : cases) {
    // get reads only the case's own map, so the process environment plays no part in these cases.
    auto get = [&](const char* n) {
      auto it = c.env.find(n);
      return it == c.env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(ProxyFor(c.scheme, c.host, get), c.want) << c.scheme << "://" << c.host;
  }
}

TEST(CurlTransport, SendsExactlyTheRequest) {
  EnvGuard env({});
  // The server answers with these fixed bytes and records the raw bytes of each request it reads.
  testing::RawServer server(
      "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nx-request-id: r1\r\n"
      "Content-Length: 8\r\nConnection: close\r\n\r\n{\"id\":1}");
  Request req;
  req.method = "POST";
  req.scheme = "http";
  req.host = server.Host();
  // Dot segments and %2F must reach the server untouched, and so must the '+' in the query.
  req.path = "/a/./b/../c%2Fd";
  req.raw_query = "x=1&y=a+b";
  req.headers.Add("content-type", "application/json");
  req.headers.Add("X-Empty", "");
  req.headers.Add("X-Multi", "1");
  req.headers.Add("X-Multi", "2");
  req.body = "{\"name\":\"n\"}";
  Response res;
  auto err = DefaultTransport()->RoundTrip(req, res);
  ASSERT_FALSE(err) << err->message;

  ASSERT_EQ(server.Requests().size(), 1u);
  // On the wire: Host first, headers in byte order, the empty value as "X-Empty:" with no space,
  // and a Content-Length the transport adds; nothing else.
  EXPECT_EQ(server.Requests()[0],
            "POST /a/./b/../c%2Fd?x=1&y=a+b HTTP/1.1\r\nHost: " + server.Host() +
                "\r\nContent-Type: application/json\r\nX-Empty:\r\nX-Multi: 1\r\nX-Multi: 2\r\n"
                "Content-Length: 12\r\n\r\n{\"name\":\"n\"}");

  EXPECT_EQ(res.proto, "HTTP/1.1");
  EXPECT_EQ(res.status_code, 201);
  EXPECT_EQ(res.status, "201 Created");
  EXPECT_EQ(res.headers.Get("X-Request-Id"), "r1");
  std::vector<std::string> names;
  for (const auto& [n, v] : res.headers.All()) names.push_back(n);
  // Response names come back canonical and sorted, such as "x-request-id" as X-Request-Id.
  EXPECT_EQ(names, (std::vector<std::string>{"Connection", "Content-Length", "Content-Type", "X-Request-Id"}));
  EXPECT_EQ(res.body, "{\"id\":1}");
}

TEST(CurlTransport, MethodsBodiesAndLibraryDefaults) {
  EnvGuard env({});
  TestServer server;
  server.Reply(200, "", "");
  struct Case {
    std::string method, body, want_length;  // want_length "-" for no Content-Length
  };
  // GET and DELETE without a body carry no Content-Length, while POST with an empty body carries
  // "0". The 2 MiB body checks that a large upload arrives whole.
  const Case cases[] = {
      {"GET", "", "-"},
      {"DELETE", "", "-"},
      {"POST", "", "0"},
      {"PUT", "x=1", "3"},
      {"PATCH", "{}", "2"},
      {"POST", std::string(2 * 1024 * 1024, 'z'), std::to_string(2 * 1024 * 1024)},
  };
  for (const auto& c : cases) {
    Request req;
    req.method = c.method;
    req.scheme = "http";
    req.host = server.Host();
    req.path = "/m";
    req.body = c.body;
    Response res;
    auto err = DefaultTransport()->RoundTrip(req, res);
    ASSERT_FALSE(err) << err->message;
    auto got = server.Last();
    EXPECT_EQ(got.method, c.method);
    EXPECT_EQ(got.body, c.body) << c.method;
    EXPECT_EQ(got.Has("Content-Length") ? got.Header("Content-Length") : "-", c.want_length) << c.method;
    // Nothing the request did not carry: no Accept, Expect, User-Agent or form type.
    EXPECT_EQ(got.HeaderLines(), std::vector<std::string>{}) << c.method;
  }
}

TEST(CurlTransport, AnswersAreResponsesNotErrors) {
  EnvGuard env({});
  TestServer server;
  server.Handle([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/redirect") {
      res.status = 302;
      res.set_header("Location", "/elsewhere");
      return;
    }
    res.status = 404;
    res.set_content("{\"error\":\"no\"}", "application/json");
  });
  Request req;
  req.scheme = "http";
  req.host = server.Host();
  for (const char* path : {"/missing", "/redirect"}) {
    req.path = path;
    Response res;
    // A 404 and a 302 both return no error; the caller reads them as responses.
    ASSERT_FALSE(DefaultTransport()->RoundTrip(req, res));
    if (std::string(path) == "/missing") {
      EXPECT_EQ(res.status_code, 404);
      EXPECT_EQ(res.status, "404 Not Found");
      EXPECT_EQ(res.body, "{\"error\":\"no\"}");
    } else {
      EXPECT_EQ(res.status_code, 302);
      EXPECT_EQ(res.headers.Get("Location"), "/elsewhere");
    }
  }
  // Only two requests arrive, so the 302 was not followed to /elsewhere.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(CurlTransport, ReusesOneConnection) {
  EnvGuard env({});
  TestServer server;
  server.Reply(200, "ok", "text/plain");
  auto plain = NewCurlTransport();
  // Transports with different options still share the one connection handle.
  auto insecure = NewCurlTransport({.insecure_skip_verify = true, .timeout_ms = 5000});
  for (auto& rt : {plain, plain, DefaultTransport(), insecure}) {
    Request req;
    req.scheme = "http";
    req.host = server.Host();
    Response res;
    ASSERT_FALSE(rt->RoundTrip(req, res));
  }
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 4u);
  // The same client port on all four requests means one TCP connection carried them all.
  for (const auto& r : got) EXPECT_EQ(r.remote_port, got[0].remote_port);
}

// A server cannot make the process hold more than one bounded body, whether
// it announces the length or streams without end.
TEST(CurlTransport, BodiesAreBounded) {
  EnvGuard env({});
  TestServer server;
  server.Handle([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/streamed") {
      // Ends on its own a little past the limit.
      res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
        // The static 1 MiB piece is built once and reused for every chunk.
        static const std::string piece(1 << 20, '[');
        // The stream stops 8 MiB past the limit on its own, so the test ends even if the client
        // kept reading.
        if (offset > kMaxBodyBytes + (8 << 20)) {
          sink.done();
        } else {
          sink.write(piece.data(), piece.size());
        }
        return true;
      });
    } else {
      // /exact sends exactly kMaxBodyBytes, which is accepted; /announced sends one byte more
      // under a Content-Length.
      res.set_content(std::string(req.path == "/exact" ? kMaxBodyBytes : kMaxBodyBytes + 1, 'x'), "text/plain");
    }
  });
  for (const char* path : {"/streamed", "/announced", "/exact"}) {
    Request req;
    req.scheme = "http";
    req.host = server.Host();
    req.path = path;
    Response res;
    auto err = NewCurlTransport()->RoundTrip(req, res);
    if (std::string_view(path) == "/exact") {
      ASSERT_FALSE(err) << err->message;
      EXPECT_EQ(res.body.size(), kMaxBodyBytes);
    } else {
      ASSERT_TRUE(err) << path;
      // The method GET appears as "Get" in the message prefix, followed by the quoted URL.
      EXPECT_EQ(err->message, "Get \"" + server.URL() + path + "\": " + std::string(kBodyTooLarge));
      // No partial body is left in the response after the limit is hit.
      EXPECT_EQ(res.body, "");
    }
  }
}

TEST(CurlTransport, Failures) {
  EnvGuard env({});
  TestServer server;
  server.Handle([](const httplib::Request&, httplib::Response& res) {
    // The 3 s delay outlasts every case, so a quick return proves the transport ended the exchange
    // itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    res.set_content("late", "text/plain");
  });
  std::string base = "\"" + server.URL();

  struct Case {
    std::string method, scheme, host, path;
    std::string header_value;
    int64_t timeout_ms;
    std::string want_prefix;
    bool want_timeout;
  };
  // In order: a 200 ms time-out that sets timeout; a refused loopback port 1; CR LF in a header
  // value, rejected before sending; an ftp scheme; and an empty host.
  const Case cases[] = {
      {"GET", "http", server.Host(), "/slow", "v", 200, "Get " + base + "/slow\": ", true},
      {"POST", "http", "127.0.0.1:1", "/x", "v", 0, "Post \"http://127.0.0.1:1/x\": ", false},
      {"GET", "http", server.Host(), "/h", "a\r\nX-Injected: 1", 0,
       "Get " + base + "/h\": invalid header field value for \"X-Test\"", false},
      {"GET", "ftp", server.Host(), "/f", "v", 0, "Get \"ftp://" + server.Host() + "/f\": unsupported protocol scheme \"ftp\"",
       false},
      {"GET", "http", "", "/f", "v", 0, "Get \"http:///f\": no Host in request URL", false},
  };
  for (const auto& c : cases) {
    Request req;
    req.method = c.method;
    req.scheme = c.scheme;
    req.host = c.host;
    req.path = c.path;
    req.timeout_ms = c.timeout_ms;
    req.headers.Set("X-Test", c.header_value);
    Response res;
    auto start = std::chrono::steady_clock::now();
    auto err = DefaultTransport()->RoundTrip(req, res);
    ASSERT_TRUE(err) << c.path;
    EXPECT_TRUE(err->message.starts_with(c.want_prefix)) << err->message;
    EXPECT_EQ(err->timeout, c.want_timeout) << err->message;
    // Every case must finish well inside the 3 s handler delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << c.path;
    EXPECT_EQ(res.status_code, 0);
  }
  // Requests refused before sending never reach the server.
  for (const auto& r : server.Requests()) EXPECT_EQ(r.target, "/slow");
}

// A cancel signal thrown from another thread ends a request in flight at
// once, and the connection it was read from half-way is never used again; a
// signal thrown before sending keeps the request off the network.
TEST(CurlTransport, CancelEndsTheExchangeInFlight) {
  using namespace std::chrono_literals;
  EnvGuard env({});
  TestServer server;
  auto gate = std::make_shared<testing::Gate>();
  server.Handle([gate](const httplib::Request& req, httplib::Response& res) {
    // The gate holds /slow for up to 3 s, or until the test opens it.
    if (req.path == "/slow") gate->Hold(3s);
    res.set_content("ok", "text/plain");
  });
  auto transport = NewCurlTransport();
  auto send = [&](const std::string& path, std::shared_ptr<const CancelSignal> cancel) {
    Request req;
    req.scheme = "http";
    req.host = server.Host();
    req.path = path;
    req.cancel = std::move(cancel);
    Response res;
    auto err = transport->RoundTrip(req, res);
    if (err) {
      EXPECT_EQ(res.status_code, 0) << path;
    }
    return err;
  };

  auto idle = std::make_shared<CancelSignal>();  // carried, never thrown
  // /before opens the connection that /slow will then reuse.
  auto err = send("/before", idle);
  ASSERT_FALSE(err) << err->message;

  auto signal = std::make_shared<CancelSignal>();
  std::chrono::steady_clock::time_point thrown;
  std::thread canceller([&] {
    // The signal is thrown only once the handler holds the request, so it is truly in flight.
    gate->AwaitHeld(10s);
    std::this_thread::sleep_for(500ms);
    thrown = std::chrono::steady_clock::now();
    signal->Cancel();
  });
  err = send("/slow", signal);
  const auto returned = std::chrono::steady_clock::now();
  canceller.join();
  // Releases the held handler thread after the client has already given up.
  gate->Open();
  ASSERT_TRUE(err);
  // The cancel shows as canceled, not as a time-out, with a "context canceled" message.
  EXPECT_EQ(err->message, "Get \"" + server.URL() + "/slow\": context canceled");
  EXPECT_TRUE(err->canceled);
  EXPECT_FALSE(err->timeout);
  EXPECT_LT(returned - thrown, 1s);

  err = send("/after", nullptr);
  ASSERT_FALSE(err) << err->message;
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].remote_port, got[0].remote_port);  // the open connection carried the slow one
  EXPECT_NE(got[2].remote_port, got[1].remote_port);  // and was closed with it

  // The signal is already thrown, so nothing is sent and the count stays at 3.
  err = send("/never", signal);
  ASSERT_TRUE(err);
  EXPECT_TRUE(err->canceled);
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST(CurlTransport, ProxyFromEnvironment) {
  TestServer proxy;
  proxy.Reply(200, "via proxy", "text/plain");
  {
    // service.invalid cannot resolve, so success shows the request went through the proxy.
    EnvGuard env({{"http_proxy", proxy.URL()}});
    Request req;
    req.scheme = "http";
    req.host = "service.invalid";
    req.path = "/v1/x";
    Response res;
    auto err = DefaultTransport()->RoundTrip(req, res);
    ASSERT_FALSE(err) << err->message;
    EXPECT_EQ(res.body, "via proxy");
    // Through the proxy the request line carries the absolute URL, and Host names the target.
    EXPECT_EQ(proxy.Last().target, "http://service.invalid/v1/x");
    EXPECT_EQ(proxy.Last().Header("Host"), "service.invalid");
  }
  {
    // Loopback targets and NO_PROXY matches go direct, past a proxy that
    // does not exist.
    TestServer direct;
    direct.Reply(200, "direct", "text/plain");
    // The proxy at port 1 refuses connections, so success shows the loopback target bypassed it.
    EnvGuard env({{"HTTP_PROXY", "http://127.0.0.1:1"}, {"NO_PROXY", "service.invalid"}});
    Request req;
    req.scheme = "http";
    req.host = direct.Host();
    Response res;
    auto err = DefaultTransport()->RoundTrip(req, res);
    ASSERT_FALSE(err) << err->message;
    EXPECT_EQ(res.body, "direct");
  }
  // Only the first block's request ever reached the proxy.
  EXPECT_EQ(proxy.Requests().size(), 1u);
}

TEST(HttpClient, AppliesItsTimeOutToRequestsWithoutOne) {
  EnvGuard env({});
  TestServer server;
  server.Handle([](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    res.set_content("late", "text/plain");
  });
  // The null transport makes Do use DefaultTransport, with a 100 ms time-out.
  Client client{nullptr, 100};
  Request req;
  req.scheme = "http";
  req.host = server.Host();
  Response res;
  // 100 ms runs out before the handler's 600 ms delay ends.
  auto err = client.Do(req, res);
  ASSERT_TRUE(err);
  EXPECT_TRUE(err->timeout);
  req.timeout_ms = 5000;  // the request's own wins
  err = client.Do(req, res);
  ASSERT_FALSE(err) << err->message;
  EXPECT_EQ(res.body, "late");
}

}  // namespace
}  // namespace qi::platform::http

namespace qi::platform::http {
namespace {

TEST(CurlTransport, VerifiesCertificatesUnlessTurnedOff) {
  EnvGuard env({});
  // The self-signed key pair lives in testdata beside this source file.
  std::string dir = std::filesystem::path(__FILE__).parent_path() / "testdata";
  httplib::SSLServer server((dir + "/selfsigned-cert.pem").c_str(), (dir + "/selfsigned-key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  // Port 0 binding returns the port actually chosen, which the request then targets.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Request req;
  req.scheme = "https";
  req.host = "127.0.0.1:" + std::to_string(port);
  Response res;
  // The default transport verifies certificates, so the self-signed one fails before any status is
  // read.
  auto err = DefaultTransport()->RoundTrip(req, res);
  ASSERT_TRUE(err);
  EXPECT_TRUE(err->message.starts_with("Get \"https://127.0.0.1:" + std::to_string(port) + "/\": ")) << err->message;
  EXPECT_EQ(res.status_code, 0);

  // Skipping verification lets the same request succeed.
  err = NewCurlTransport({.insecure_skip_verify = true})->RoundTrip(req, res);
  ASSERT_FALSE(err) << err->message;
  EXPECT_EQ(res.status_code, 200);
  EXPECT_EQ(res.body, "secure");

  // A verifying transport does not ride on the unverified connection.
  err = DefaultTransport()->RoundTrip(req, res);
  EXPECT_TRUE(err);

  // Drops the connections kept for reuse before the server stops, so no later request is offered
  // one to this server.
  CloseIdleConnections();
  server.stop();
  thread.join();
}

}  // namespace
}  // namespace qi::platform::http
