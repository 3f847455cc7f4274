// HTTP requests and responses and the one interface every transport offers.
// The libcurl transport lives beside this header; the trace-logging transport
// of the SDK wraps any RoundTripper.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qi::platform::http {

// "content-type" -> "Content-Type", "crn" -> "Crn", "x-auth-user-token" ->
// "X-Auth-User-Token". Names with characters outside token characters are
// returned unchanged.
std::string CanonicalHeaderKey(std::string_view name);

// Header fields by canonical name, kept in byte order of the names; each name
// may carry several values in the order they were added. Empty values are
// kept and sent.
class Headers {
 public:
  void Set(std::string_view name, std::string value);
  void Add(std::string_view name, std::string value);
  void Del(std::string_view name);
  // First value, or "" when absent.
  std::string Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<std::string>* Values(std::string_view name) const;
  const std::map<std::string, std::vector<std::string>>& All() const { return fields_; }
  bool empty() const { return fields_.empty(); }

 private:
  std::map<std::string, std::vector<std::string>> fields_;
};

// A switch that ends the requests carrying it, thrown once from any thread.
// Copies of a request share it; a transport looks at it before sending and
// waits on its descriptor beside the connection's, so that a request in flight
// ends when it is thrown (within 20 ms where no descriptor can be made), in
// its name lookup too. Two waits of the libcurl transports it does not cut
// short (NewCurlTransport): a request queued behind another thread's request
// for the shared connection handle sees it only when it gets the handle, and
// then ends unsent; and with libcurl before 7.87 a name lookup under way is
// waited for to its end.
class CancelSignal {
 public:
  CancelSignal() = default;
  ~CancelSignal();
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  void Cancel();
  bool Canceled() const { return canceled_.load(std::memory_order_acquire); }
  // A descriptor that is readable once Cancel has been called, made by the
  // first call (a signal that is never waited on holds none); -1 when none
  // can be made, and the waiter then has to look at Canceled now and then.
  int WaitFd() const;

 private:
  std::atomic<bool> canceled_{false};
  mutable std::mutex mu_;
  mutable int fd_ = -1;
  mutable bool fd_made_ = false;
};

struct Request {
  std::string method = "GET";
  std::string scheme = "https";  // "https" or "http"
  std::string host;              // host[:port]
  std::string path = "/";        // already escaped, sent as it is
  std::string raw_query;         // already encoded, without "?"
  Headers headers;
  std::string body;
  // Whole-exchange time-out in milliseconds; 0 means the transport's own.
  int64_t timeout_ms = 0;
  // Ends the exchange when thrown, before or while it runs; none: only the
  // time-outs end it.
  std::shared_ptr<const CancelSignal> cancel;

  // scheme://host/path?query
  std::string URL() const;
  // path?query, the request target of the request line.
  std::string RequestURI() const;
};

struct Response {
  std::string proto = "HTTP/1.1";
  int status_code = 0;
  std::string status;  // "200 OK"
  Headers headers;
  std::string body;
};

struct Error {
  std::string message;
  bool timeout = false;
  bool canceled = false;  // the request's cancel signal ended it
};

// The largest answer body a request takes, far beyond any real answer (a
// listing of 10,000 servers is about 12 MB). A longer body, announced or
// streamed, ends the exchange with an error holding kBodyTooLarge; it is
// never buffered past the limit.
inline constexpr size_t kMaxBodyBytes = size_t{64} << 20;
inline constexpr std::string_view kBodyTooLarge = "the answer is larger than 64 MiB";

class RoundTripper {
 public:
  virtual ~RoundTripper() = default;
  // Sends one request. On success fills response and returns nullopt; on a
  // transport failure (no HTTP answer) returns the error.
  virtual std::optional<Error> RoundTrip(const Request& request, Response& response) = 0;
};

// Builds a request from a method and an absolute URL (path and query taken
// as written, bytes that cannot stand in them escaped). nullopt and the reason
// in error when the method is not a valid token or the URL cannot be read.
std::optional<Request> NewRequest(std::string_view method, std::string_view url, std::string body = {},
                                  std::string* error = nullptr);

// The reason phrase of a status code ("Not Found"); "" for unknown codes.
std::string StatusText(int code);

// The request in HTTP/1.1 message form, as traces show it: the request line,
// a "Host" line, the request's header lines (canonical names in byte order,
// one line per value), an empty line and, when body is true, the body. Lines
// end with CR LF.
std::string DumpRequest(const Request& request, bool body);
// The response in the same form: status line, header lines, empty line, body.
std::string DumpResponse(const Response& response, bool body);

// Settings of a libcurl transport. Proxies always come from the environment
// (HTTP_PROXY, HTTPS_PROXY, NO_PROXY, upper or lower case); loopback hosts
// are never proxied. TLS 1.2 or later, certificates verified unless
// insecure_skip_verify. Redirects are not followed: a 3xx is a response.
struct TransportOptions {
  bool insecure_skip_verify = false;
  // Whole-exchange time-out for requests that carry none (0: none; a
  // transfer that stalls for 60 seconds still ends with a time-out error).
  int64_t timeout_ms = 0;
};

// A transport over libcurl. All libcurl transports of the process share one
// connection handle, so the requests of one run reuse one connection; the
// requests of several threads take turns on it, and one that waits for its
// turn is ended neither by its cancel signal nor by its time-out, which
// counts from when it gets the handle. A request's time-out and its cancel
// signal end it in its name lookup too: libcurl 7.87 and later leave the
// lookup to its own thread; an older libcurl waits for the lookup to end
// (the resolver's own time-out times its attempts when the lookup goes
// unanswered) before the request ends. libcurl itself is loaded by the first
// request; when it cannot be, every request fails with an error that says so.
std::shared_ptr<RoundTripper> NewCurlTransport(TransportOptions options = {});
// The process-wide transport with default options.
std::shared_ptr<RoundTripper> DefaultTransport();
// Closes the connections the libcurl transports keep open for reuse.
void CloseIdleConnections();

// The proxy URL for a request to scheme://host ("" for none), read through
// getenv: HTTPS_PROXY/https_proxy for https, HTTP_PROXY/http_proxy for http
// (the upper-case form first), unless NO_PROXY/no_proxy matches the host ("*", names with their
// subdomains, ".name" for subdomains only, IP addresses, CIDR ranges,
// optional ":port") or the host is loopback ("localhost", 127.0.0.0/8, ::1).
// A proxy without a scheme gets "http://".
std::string ProxyFor(std::string_view scheme, std::string_view host,
                     const std::function<std::string(const char*)>& getenv);

// A transport with an overall time-out for the requests that carry none.
struct Client {
  std::shared_ptr<RoundTripper> transport;  // none: DefaultTransport()
  int64_t timeout_ms = 0;                   // 0: none

  std::optional<Error> Do(Request request, Response& response) const;
};

}  // namespace qi::platform::http
