// HTTP requests and responses and the one interface every transport offers.
// The libcurl transport lives beside this header; the trace-logging transport
// of the SDK wraps any RoundTripper.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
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
};

class RoundTripper {
 public:
  virtual ~RoundTripper() = default;
  // Sends one request. On success fills response and returns nullopt; on a
  // transport failure (no HTTP answer) returns the error.
  virtual std::optional<Error> RoundTrip(const Request& request, Response& response) = 0;
};

}  // namespace qi::platform::http
