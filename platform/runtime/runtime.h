// The REST client runtime: what an API operation hands over (its description,
// parameter writer, response reader and authorisation writer), the request
// and response views those work on, the body consumers and the JSON producer,
// the transport that sends an operation and reads its answer, the error for
// undeclared statuses and the process-wide default request time-out.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/fmt/fmt.h"
#include "platform/http/http.h"
#include "platform/json/json.h"
#include "platform/runtime/formats.h"

namespace qi::platform::runtime {

// Whether T is a std::shared_ptr: payloads held by reference are.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

using Duration = std::chrono::nanoseconds;

// The time-out every parameter record starts with, and every request before
// its parameter writer sets its own: 30 seconds until the plug-in's HTTP
// set-up replaces it with the configured one.
inline Duration DefaultRequestTimeout = std::chrono::seconds(30);

// ---------------------------------------------------------------------------
// Errors

// Every failure an operation reports: transport failures, the runtime's own,
// decoding failures, undeclared statuses and the error records of declared
// error statuses.
class Error {
 public:
  virtual ~Error() = default;
  virtual std::string Text() const = 0;
  // The HTTP status of the answer this error stands for; 0 when there was none.
  virtual int Code() const { return 0; }
};
using ErrorPtr = std::shared_ptr<const Error>;

// An error that is only a text.
class TextError : public Error {
 public:
  explicit TextError(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};
ErrorPtr NewError(std::string text);

// What a consumer reports for a body without any value (empty or white space
// only); readers treat it as "nothing to decode", not as a failure.
ErrorPtr EndOfInput();
bool IsEndOfInput(const ErrorPtr& err);

// The failure of a request whose context was cancelled or whose time ran out.
extern const char kDeadlineExceeded[];  // "context deadline exceeded"
extern const char kCanceled[];          // "context canceled"

// An answer whose status the operation does not declare.
class UndeclaredStatusError : public Error {
 public:
  UndeclaredStatusError(std::string message, http::Response response, int code)
      : message_(std::move(message)), response_(std::move(response)), code_(code) {}
  const std::string& Message() const { return message_; }
  const http::Response& Response() const { return response_; }
  int Code() const override { return code_; }
  // "MESSAGE (status CODE): {}"
  std::string Text() const override;

 private:
  std::string message_;
  http::Response response_;
  int code_;
};

extern const char kUndeclaredStatusMessage[];

// ---------------------------------------------------------------------------
// Cancellation

// A caller's bound on a request: an optional deadline and a cancel switch
// shared by every copy. Cancel may be called from any thread; it ends a
// request sent under the context when it is called, also one in flight, save
// for two waits of the libcurl transport (http::CancelSignal): a request
// queued behind another thread's request for the shared connection handle
// sees the cancel only when it gets the handle, and with libcurl before 7.87
// a name lookup under way is waited for to its end.
class Context {
 public:
  using Clock = std::chrono::steady_clock;

  // Never expires; only Cancel ends it.
  Context();
  static Context WithDeadline(Clock::time_point deadline);
  static Context WithTimeout(Duration timeout);

  void Cancel() const;
  std::optional<Clock::time_point> Deadline() const { return state_->deadline; }
  // kCanceled or kDeadlineExceeded once the context has ended, else nothing.
  ErrorPtr Err() const;
  // The cancel switch, as the requests sent under the context carry it.
  std::shared_ptr<const http::CancelSignal> CancelSignal() const { return {state_, &state_->cancel}; }

 private:
  struct State {
    http::CancelSignal cancel;
    std::optional<Clock::time_point> deadline;
  };
  std::shared_ptr<State> state_;
};

// ---------------------------------------------------------------------------
// JSON form of the values the runtime writes and reads

// How a type is read from and written as JSON. By default through the
// functions ReadJSON(text, value, &error) and WriteJSON(writer, value) found
// by argument-dependent look-up (the API records bring theirs); specialise it
// for other types.
//   static ErrorPtr Read(std::string_view text, T& out);  // one JSON value from the start of text
//   static bool Write(json::Writer& w, const T& in);
template <class T, class Enable = void>
struct JSONCodec {
  static ErrorPtr Read(std::string_view text, T& out) {
    std::string error;
    if (!ReadJSON(text, out, &error)) return NewError(error);
    return nullptr;
  }
  static bool Write(json::Writer& w, const T& in) {
    WriteJSON(w, in);
    return !w.failed();
  }
};

// A free-form value, held as read.
template <>
struct JSONCodec<json::Value> {
  static ErrorPtr Read(std::string_view text, json::Value& out);
  static bool Write(json::Writer& w, const json::Value& in) {
    w.Write(in);
    return !w.failed();
  }
};

// True when text holds JSON null (after white space).
bool IsJSONNull(std::string_view text);

// An optional value: JSON null leaves it without a value.
template <class T>
struct JSONCodec<std::optional<T>> {
  static ErrorPtr Read(std::string_view text, std::optional<T>& out) {
    if (IsJSONNull(text)) {
      out.reset();
      return nullptr;
    }
    T fresh{};
    if (auto err = JSONCodec<T>::Read(text, fresh)) return err;
    out = std::move(fresh);
    return nullptr;
  }
  static bool Write(json::Writer& w, const std::optional<T>& in) {
    if (!in) {
      w.Null();
      return true;
    }
    return JSONCodec<T>::Write(w, *in);
  }
};

// A record held by reference: written as null when absent.
template <class T>
struct JSONCodec<std::shared_ptr<T>> {
  static ErrorPtr Read(std::string_view text, std::shared_ptr<T>& out) {
    if (IsJSONNull(text)) {
      out.reset();
      return nullptr;
    }
    auto fresh = std::make_shared<T>();
    if (auto err = JSONCodec<T>::Read(text, *fresh)) return err;
    out = std::move(fresh);
    return nullptr;
  }
  static bool Write(json::Writer& w, const std::shared_ptr<T>& in) {
    if (!in) {
      w.Null();
      return true;
    }
    return JSONCodec<T>::Write(w, *in);
  }
};

// The compact JSON text of a value ("" when it cannot be written).
template <class T>
std::string CompactJSON(const T& value, bool escape_html = false) {
  std::string out;
  json::WriteOptions options;
  options.escape_html = escape_html;
  json::Writer w(out, options);
  if (!JSONCodec<T>::Write(w, value) || w.failed()) return "";
  return out;
}

// The verbose form of a payload in the texts of response records: records
// print themselves ("&{Code:0 Description: ...}"), an absent reference prints
// "<nil>", other values their compact JSON.
template <class T>
std::string PayloadText(const T& value) {
  if constexpr (std::is_base_of_v<fmt::Formattable, T>) {
    return value.Format('v', true);
  } else {
    return CompactJSON(value);
  }
}
template <class T>
std::string PayloadText(const std::shared_ptr<T>& value) {
  return value ? runtime::PayloadText(*value) : "<nil>";
}
template <class T>
std::string PayloadText(const std::optional<T>& value) {
  return value ? runtime::PayloadText(*value) : "<nil>";
}

// ---------------------------------------------------------------------------
// Request and response views

// Writes the request body as JSON; false when the value cannot be written.
using BodyWriter = std::function<bool(json::Writer&)>;

// The request under construction, as parameter writers and authorisation
// writers see it. None of the setters fails; they return an error so that a
// writer can stop at the first one.
class OutgoingRequest {
 public:
  ErrorPtr SetTimeout(Duration timeout);
  ErrorPtr SetPathParam(std::string_view name, std::string value);
  // Replaces the header's values (name in canonical form).
  ErrorPtr SetHeaderParam(std::string_view name, std::vector<std::string> values);
  // Replaces the query parameter's values; an empty list sends nothing.
  ErrorPtr SetQueryParam(std::string_view name, std::vector<std::string> values);
  ErrorPtr SetBody(BodyWriter body);

  Duration Timeout() const { return timeout_; }
  const std::map<std::string, std::string>& PathParams() const { return path_; }
  const http::Headers& Headers() const { return headers_; }
  const std::map<std::string, std::vector<std::string>>& Query() const { return query_; }
  const BodyWriter& Body() const { return body_; }

 private:
  Duration timeout_ = DefaultRequestTimeout;
  std::map<std::string, std::string> path_;
  http::Headers headers_;
  std::map<std::string, std::vector<std::string>> query_;
  BodyWriter body_;
};

// The answer as readers see it.
class IncomingResponse {
 public:
  explicit IncomingResponse(const http::Response& response) : response_(response) {}
  int Code() const { return response_.status_code; }
  // The status line's text after the code ("OK").
  std::string Message() const;
  std::string GetHeader(std::string_view name) const { return response_.headers.Get(name); }
  std::string_view Body() const { return response_.body; }
  const http::Response& Raw() const { return response_; }

 private:
  const http::Response& response_;
};

// What a consumer decodes into.
class DecodeTarget {
 public:
  virtual ~DecodeTarget() = default;
  // Reads one JSON value from the start of text.
  virtual ErrorPtr FromJSON(std::string_view text) = 0;
};

// A decode target over any value with a JSONCodec.
template <class T>
class ValueTarget : public DecodeTarget {
 public:
  explicit ValueTarget(T& value) : value_(value) {}
  ErrorPtr FromJSON(std::string_view text) override { return JSONCodec<T>::Read(text, value_); }

 private:
  T& value_;
};

// Decodes a response body into a target. A body without a value reports
// EndOfInput().
class Consumer {
 public:
  virtual ~Consumer() = default;
  virtual ErrorPtr Consume(std::string_view body, DecodeTarget& target) const = 0;
};

// One JSON value from the start of the body; whatever follows it is ignored.
std::shared_ptr<const Consumer> JSONConsumer();
// The body as one text value (plain text, HTML, CSV, XML and byte streams:
// no operation of the API declares them; a free-form payload takes the text).
std::shared_ptr<const Consumer> TextConsumer();

// Writes a request body of one media type.
class Producer {
 public:
  virtual ~Producer() = default;
  virtual ErrorPtr Produce(const BodyWriter& body, std::string& out) const = 0;
};

// JSON without HTML escaping, followed by one line feed.
std::shared_ptr<const Producer> JSONProducer();

// ---------------------------------------------------------------------------
// What an operation hands to the transport

// Writes an operation's parameters into the request (a parameter record).
class RequestWriter {
 public:
  virtual ~RequestWriter() = default;
  virtual ErrorPtr WriteToRequest(OutgoingRequest& request, const FormatRegistry& formats) const = 0;
};

// A success record of some operation; only its type is asked for by the
// runtime.
class Result {
 public:
  virtual ~Result() = default;
  virtual std::string TypeName() const = 0;
};
using ResultPtr = std::shared_ptr<Result>;

// Either the success record or the error.
struct Outcome {
  ResultPtr result;
  ErrorPtr error;
};

// Turns an answer into a success record or an error.
class ResponseReader {
 public:
  virtual ~ResponseReader() = default;
  virtual Outcome ReadResponse(const IncomingResponse& response, const Consumer& consumer) const = 0;
};

// Adds authorisation to a request, after the parameter writer.
using AuthorizationWriter = std::function<ErrorPtr(OutgoingRequest& request, const FormatRegistry& formats)>;

struct OperationDescription {
  std::string ID;
  std::string Method;
  std::string PathPattern;
  std::vector<std::string> ProducesMediaTypes;
  std::vector<std::string> ConsumesMediaTypes;
  std::vector<std::string> Schemes;
  const RequestWriter* Params = nullptr;
  const ResponseReader* Reader = nullptr;
  AuthorizationWriter AuthInfo;                // empty: none
  std::optional<runtime::Context> Context;    // bounds the request instead of its time-out
  std::shared_ptr<http::RoundTripper> Client;  // in place of the transport's
};

// ---------------------------------------------------------------------------
// The transport

class RestTransport {
 public:
  // Use NewRestTransport.
  RestTransport(std::string host, std::string base_path, std::vector<std::string> schemes,
                std::shared_ptr<http::RoundTripper> client);

  // Builds the request, sends it and hands the answer to the operation's
  // reader; returns the reader's outcome, or the failure that stopped it.
  Outcome Submit(const OperationDescription& operation) const;

  std::string Host;                    // host[:port]
  std::string BasePath;                // begins with "/"
  std::vector<std::string> Schemes;    // "https" preferred when listed
  std::shared_ptr<http::RoundTripper> Client;  // none: the platform's default, on first use
  AuthorizationWriter DefaultAuthentication;   // for operations that bring none
  const FormatRegistry* Formats = &DefaultFormats();
  std::map<std::string, std::shared_ptr<const Consumer>> Consumers;
  std::map<std::string, std::shared_ptr<const Producer>> Producers;
};

// A transport on host[:port] under base_path (a "/" is put in front when
// missing). The scheme list must name at least one scheme: the transport
// never falls back to a scheme nobody chose. Without a client the platform's
// default transport is used.
std::pair<std::shared_ptr<RestTransport>, ErrorPtr> NewRestTransport(
    std::string host, std::string base_path, std::vector<std::string> schemes,
    std::shared_ptr<http::RoundTripper> client = nullptr);

// The path template joined to the base path and filled with the escaped path
// parameters ("{name}" becomes the value as one escaped segment).
std::string BuildPath(std::string_view base_path, std::string_view pattern,
                      const std::map<std::string, std::string>& params);

// The media type of a Content-Type value in lower case, without parameters;
// nullopt and the reason when it cannot be read.
std::optional<std::string> ParseMediaType(std::string_view value, std::string* error = nullptr);

}  // namespace qi::platform::runtime
