// A small REST client: requests assembled with chained builder calls (JSON,
// form and multipart bodies, query values, headers), sent with Client::Do,
// which adds default and JSON content headers and turns the answer into a
// value or a typed error.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http.h"
#include "platform/json/json.h"
#include "platform/time/time.h"
#include "platform/url/url.h"

namespace qi::sdk::common::rest {

// Requests sent through a client without an overall time-out of its own get
// this one, so that no request can hang.
inline constexpr int64_t kDefaultTimeoutMs = 60000;

// One file part of a multipart body.
struct File {
  std::string Name;                         // the file name sent
  std::shared_ptr<std::istream> Content;    // read when the request is built
  std::string Type;                         // "" means "application/octet-stream"
};

// A failure status whose body was not decoded into the caller's error value.
struct ErrorResponse {
  int StatusCode = 0;
  std::string Message;  // the response body

  // "Error response from server. Status code: 404; message: BODY"
  std::string Text() const;
};

inline constexpr std::string_view kEmptyResponseBody = "empty response body";

// The error of a build or an exchange.
struct Error {
  enum class Kind {
    Build,      // URL, method, multipart or JSON body could not be made
    Send,       // no HTTP answer (connection, TLS, time-out)
    Status,     // a status outside 200-299; response holds it
    EmptyBody,  // a success answer without a body where JSON was expected
    Decode,     // a success body that could not be read into the result
    Write,      // the success body could not be written to the output stream
  };
  Kind kind = Kind::Build;
  std::string message;                    // the text, except for Status
  std::optional<ErrorResponse> response;  // for Status
  bool timeout = false;                   // for Send

  std::string Text() const { return response ? response->Text() : message; }
};

// Reads a JSON value into a typed result; returns the error text on failure.
using Decoder = std::function<std::optional<std::string>(const platform::json::Value&)>;

class Request {
 public:
  explicit Request(std::string url);

  Request& Method(std::string method);
  // Appends a value to a header (names are kept in canonical form).
  Request& Add(std::string_view name, std::string value);
  // Replaces all values of a header by one value.
  Request& Set(std::string_view name, std::string value);
  Request& Query(std::string name, std::string value);
  Request& Field(std::string name, std::string value);
  Request& File(std::string field, rest::File file);
  // Custom bodies: bytes or text as they are; a JSON value or a JSON writer
  // in compact form; a stream read when the request is built. A custom body
  // sets no content type (Do then sends "application/json").
  Request& Body(std::string bytes);
  Request& Body(const char* text) { return Body(std::string(text)); }
  Request& Body(platform::json::Value value);
  Request& Body(std::function<void(platform::json::Writer&)> write_json);
  Request& Body(std::shared_ptr<std::istream> stream);

  // The HTTP request: the URL with the added query values (all names in byte
  // order), then a multipart body when there are files, else a form body
  // when there are fields, else the custom body; then the headers.
  std::optional<platform::http::Request> Build(Error* error = nullptr) const;

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const platform::http::Headers& header() const { return header_; }

 private:
  enum class BodyKind { None, Bytes, JSONValue, JSONWriter, Stream };

  std::string method_;
  std::string url_;
  platform::http::Headers header_;
  platform::url::Values query_;
  platform::url::Values form_;
  std::map<std::string, std::vector<rest::File>> files_;
  BodyKind body_kind_ = BodyKind::None;
  std::string body_bytes_;
  platform::json::Value body_json_;
  std::function<void(platform::json::Writer&)> body_writer_;
  std::shared_ptr<std::istream> body_stream_;
};

Request NewRequest(std::string url);
Request GetRequest(std::string url);
Request PostRequest(std::string url);

// The outcome of Do: the response whenever an answer arrived (also with a
// Status error), and the error, if any.
struct Result {
  std::optional<platform::http::Response> response;
  std::optional<Error> error;

  bool ok() const { return !error; }
};

class Client {
 public:
  // Sends the requests; none: the platform's default transport. A client
  // without its own time-out gets kDefaultTimeoutMs.
  std::shared_ptr<platform::http::Client> HTTPClient;
  // Added to every request that lacks a value for the name.
  platform::http::Headers DefaultHeader;

  // No result: a success body is not read.
  Result Do(const Request& request) const;
  // The success body copied to out.
  Result Do(const Request& request, std::ostream& out) const;
  // The first JSON value of a success body into result. A failure body that
  // is JSON goes into error_value when one is given, and then Do returns
  // the response and no error; else a Status error.
  Result Do(const Request& request, platform::json::Value* result,
            platform::json::Value* error_value = nullptr) const;
  // As above with typed readers.
  Result Do(const Request& request, const Decoder& result, const Decoder& error_value = nullptr) const;

 private:
  struct Sink;
  Result Send(const Request& request, const Sink& sink, const Decoder* error_value) const;
};

Client NewClient();

// A point in time whose JSON form is the whole number of seconds since
// 1970-01-01T00:00:00Z.
class UnixTime {
 public:
  UnixTime() = default;
  explicit UnixTime(platform::time::DateTime t) : t_(t) {}

  platform::time::DateTime Time() const { return t_; }
  // Whole seconds, rounded down (earlier times are negative).
  std::string MarshalJSON() const;
  // A JSON integer (null reads as 0), shown in the local time zone. On
  // failure the value is unchanged and the error text is returned.
  std::optional<std::string> UnmarshalJSON(const platform::json::Value& value);
  std::optional<std::string> UnmarshalJSON(std::string_view bytes);

 private:
  platform::time::DateTime t_;
};

}  // namespace qi::sdk::common::rest
