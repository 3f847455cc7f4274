/*
 * Implements the REST client runtime declared in runtime.h: error values, cancellable contexts,
 * the request and response views, body consumers and the JSON producer, path and media-type
 * helpers, and the transport. RestTransport::Submit drives one operation end to end. It picks a
 * scheme and fills an OutgoingRequest through the parameter writer and then the authorisation
 * writer. It serialises the body with the producer for the chosen media type, builds the
 * http::Request with a path from BuildPath and an encoded query, and bounds it by a context or
 * time-out. After the round trip, it hands the answer to the reader with the consumer matching the
 * parsed Content-Type. The consumers, the producer and the EOF error are process-wide shared
 * instances.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>

#include "platform/ascii/ascii.h"
#include "platform/url/url.h"

namespace qi::platform::runtime {

const char kDeadlineExceeded[] = "context deadline exceeded";
const char kCanceled[] = "context canceled";
const char kUndeclaredStatusMessage[] =
    "response status code does not match any response statuses defined for this endpoint in the swagger spec";

ErrorPtr NewError(std::string text) { return std::make_shared<TextError>(std::move(text)); }

// One static instance is kept so that IsEndOfInput can compare by pointer identity; a separate
// NewError("EOF") does not count as end of input.
ErrorPtr EndOfInput() {
  static const ErrorPtr eof = NewError("EOF");
  return eof;
}

bool IsEndOfInput(const ErrorPtr& err) { return err && err == EndOfInput(); }

// For example, message "bad" and code 418 give "bad (status 418): {}".
std::string UndeclaredStatusError::Text() const {
  // The response itself has no JSON form of its own: it always shows as {}.
  return message_ + " (status " + std::to_string(code_) + "): {}";
}

// ---------------------------------------------------------------------------
// Context

Context::Context() : state_(std::make_shared<State>()) {}

// The context gets fresh state of its own, so cancelling any other context never ends it.
Context Context::WithDeadline(Clock::time_point deadline) {
  Context c;
  c.state_->deadline = deadline;
  return c;
}

// Measured on the steady clock from now; a zero or negative time-out gives a context whose Err
// already reports kDeadlineExceeded.
Context Context::WithTimeout(Duration timeout) { return WithDeadline(Clock::now() + timeout); }

// Const because the state is shared: the cancel reaches every copy of this context.
void Context::Cancel() const { state_->cancel.Cancel(); }

// Cancellation is checked first, so a cancelled context past its deadline reports kCanceled; each
// call builds a new error object.
ErrorPtr Context::Err() const {
  if (state_->cancel.Canceled()) return NewError(kCanceled);
  if (state_->deadline && Clock::now() >= *state_->deadline) return NewError(kDeadlineExceeded);
  return nullptr;
}

// On a parse failure the parser's reason becomes the error text and out is left as it was.
ErrorPtr JSONCodec<json::Value>::Read(std::string_view text, json::Value& out) {
  std::string reason;
  auto value = json::Parse(text, &reason);
  if (!value) return NewError(reason);
  out = std::move(*value);
  return nullptr;
}

// Only the four characters after leading white space are compared; empty or all-blank text is not
// null.
bool IsJSONNull(std::string_view text) {
  size_t i = text.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos && text.substr(i, 4) == "null";
}

// ---------------------------------------------------------------------------
// Request and response views

ErrorPtr OutgoingRequest::SetTimeout(Duration timeout) {
  timeout_ = timeout;
  return nullptr;
}

ErrorPtr OutgoingRequest::SetPathParam(std::string_view name, std::string value) {
  path_[std::string(name)] = std::move(value);
  return nullptr;
}

ErrorPtr OutgoingRequest::SetHeaderParam(std::string_view name, std::vector<std::string> values) {
  // Deleting first makes this a replacement, and an empty list removes the header altogether.
  headers_.Del(name);
  for (auto& v : values) headers_.Add(name, std::move(v));
  return nullptr;
}

ErrorPtr OutgoingRequest::SetQueryParam(std::string_view name, std::vector<std::string> values) {
  // An empty list is stored here but dropped when Submit builds the query.
  query_[std::string(name)] = std::move(values);
  return nullptr;
}

ErrorPtr OutgoingRequest::SetBody(BodyWriter body) {
  body_ = std::move(body);
  return nullptr;
}

// A status "404 Not Found" gives "Not Found"; a status without a space gives "".
std::string IncomingResponse::Message() const {
  const std::string& s = response_.status;
  size_t blank = s.find(' ');
  return blank == std::string::npos ? std::string() : s.substr(blank + 1);
}

// ---------------------------------------------------------------------------
// Consumers and producers

namespace {

bool IsBlank(std::string_view body) {
  // An empty body counts as blank, because all_of over no characters is true.
  return std::all_of(body.begin(), body.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

class JSONBodyConsumer : public Consumer {
 public:
  ErrorPtr Consume(std::string_view body, DecodeTarget& target) const override {
    if (IsBlank(body)) return EndOfInput();
    return target.FromJSON(body);
  }
};

class TextBodyConsumer : public Consumer {
 public:
  ErrorPtr Consume(std::string_view body, DecodeTarget& target) const override {
    // Only a truly empty body is end of input here; a body of spaces is passed on as a text value.
    if (body.empty()) return EndOfInput();
    std::string text;
    // The raw body is written as one JSON string literal, so the target decodes it as a single
    // text value.
    json::WriteString(text, body, false);
    return target.FromJSON(text);
  }
};

class JSONBodyProducer : public Producer {
 public:
  ErrorPtr Produce(const BodyWriter& body, std::string& out) const override {
    std::string text;
    json::WriteOptions options;
    options.escape_html = false;
    json::Writer w(text, options);
    // If the writer reports false or the JSON writer failed, out is left untouched.
    if (!body(w) || w.failed()) return NewError("json: unsupported value");
    out = std::move(text);
    // The trailing line feed is part of every JSON body sent.
    out += '\n';
    return nullptr;
  }
};

}  // namespace

std::shared_ptr<const Consumer> JSONConsumer() {
  // A function-local static is initialised once, even with concurrent first calls, so every caller
  // shares one consumer.
  static const auto c = std::make_shared<const JSONBodyConsumer>();
  return c;
}

std::shared_ptr<const Consumer> TextConsumer() {
  static const auto c = std::make_shared<const TextBodyConsumer>();
  return c;
}

std::shared_ptr<const Producer> JSONProducer() {
  static const auto p = std::make_shared<const JSONBodyProducer>();
  return p;
}

// ---------------------------------------------------------------------------
// Paths and media types

namespace {

// Joins the two as one rooted path: repeated slashes, "." and ".." segments
// removed; a trailing slash of pattern is kept.
std::string JoinPath(std::string_view base, std::string_view pattern) {
  // For example, base "/api/v1" and pattern "/users/{id}/" join to "/api/v1//users/{id}/". This
  // reduces to "/api/v1/users/{id}", and the trailing slash is then restored.
  std::string joined;
  joined.reserve(base.size() + pattern.size() + 1);
  joined.append(base);
  joined += '/';
  joined.append(pattern);
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Empty segments come from doubled slashes and from the separator added above.
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      // A ".." at the root is discarded, so the path never climbs above "/".
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(seg);
  }
  std::string out;
  for (auto seg : segments) {
    out += '/';
    out.append(seg);
  }
  if (out.empty()) out = "/";
  // A pattern of just "/" is excluded by the size check; the result is already "/" then.
  if (pattern.size() > 1 && pattern.back() == '/' && out.back() != '/') out += '/';
  return out;
}

bool IsTokenChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // Controls, space and non-ASCII bytes are not token characters, nor are the MIME separators
  // listed below.
  if (u <= 32 || u >= 127) return false;
  return std::string_view("()<>@,;:\\\"/[]?=").find(c) == std::string_view::npos;
}


}  // namespace

std::string BuildPath(std::string_view base_path, std::string_view pattern,
                      const std::map<std::string, std::string>& params) {
  std::string path = JoinPath(base_path, pattern);
  for (const auto& [name, value] : params) {
    const std::string placeholder = "{" + name + "}";
    const std::string escaped = url::PathEscape(value);
    size_t pos = 0;
    // pos moves past the inserted text, so an escaped value containing the placeholder is not
    // searched again and the loop always ends.
    while ((pos = path.find(placeholder, pos)) != std::string::npos) {
      path.replace(pos, placeholder.size(), escaped);
      pos += escaped.size();
    }
  }
  return path;
}

std::optional<std::string> ParseMediaType(std::string_view value, std::string* error) {
  auto fail = [&](const char* reason) -> std::optional<std::string> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // Parameters after the first ';' are dropped: "Text/HTML; charset=utf-8" yields "text/html".
  std::string_view v = value.substr(0, value.find(';'));
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (v.empty()) return fail("mime: no media type");
  size_t i = 0;
  while (i < v.size() && IsTokenChar(v[i])) ++i;
  if (i == 0) return fail("mime: no media type");
  if (i == v.size() || v[i] != '/') return fail("mime: expected slash after first token");
  size_t j = ++i;
  while (j < v.size() && IsTokenChar(v[j])) ++j;
  if (j == i) return fail("mime: expected token after slash");
  // Anything after the subtype, such as a space and more text, fails the parse.
  if (j != v.size()) return fail("mime: unexpected content after media subtype");
  return ascii::Lower(v);
}

// ---------------------------------------------------------------------------
// The transport

RestTransport::RestTransport(std::string host, std::string base_path, std::vector<std::string> schemes,
                             std::shared_ptr<http::RoundTripper> client)
    : Host(std::move(host)), BasePath(std::move(base_path)), Schemes(std::move(schemes)), Client(std::move(client)) {
  // "api" becomes "/api" and an empty base path becomes "/".
  if (BasePath.empty() || BasePath.front() != '/') BasePath.insert(BasePath.begin(), '/');
  auto json = JSONConsumer();
  auto text = TextConsumer();
  // Only JSON is decoded as JSON; every other registered type is passed to the target as one text
  // value.
  Consumers = {{"application/json", json},   {"application/xml", text}, {"text/plain", text},
               {"text/html", text},          {"text/csv", text},        {"application/octet-stream", text}};
  Producers = {{"application/json", JSONProducer()}};
}

std::pair<std::shared_ptr<RestTransport>, ErrorPtr> NewRestTransport(std::string host, std::string base_path,
                                                                     std::vector<std::string> schemes,
                                                                     std::shared_ptr<http::RoundTripper> client) {
  // A list holding only empty strings is rejected like an empty one.
  bool any = std::any_of(schemes.begin(), schemes.end(), [](const std::string& s) { return !s.empty(); });
  if (!any) return {nullptr, NewError("no URL scheme given for the API transport")};
  return {std::make_shared<RestTransport>(std::move(host), std::move(base_path), std::move(schemes), std::move(client)),
          nullptr};
}

namespace {

// "https" wins wherever it is listed; otherwise the first non-empty entry is used, so {"http",
// "https"} gives "https".
std::string ChooseScheme(const std::vector<std::string>& schemes) {
  for (const auto& s : schemes) {
    if (s == "https") return s;
  }
  for (const auto& s : schemes) {
    if (!s.empty()) return s;
  }
  return "";
}


// Names appear in the map's sorted order, space-separated, for example "[application/json]".
std::string JoinForError(const std::map<std::string, std::shared_ptr<const Producer>>& producers) {
  std::string out = "[";
  for (const auto& [name, p] : producers) {
    if (out.size() > 1) out += ' ';
    out += name;
  }
  return out + "]";
}

}  // namespace

Outcome RestTransport::Submit(const OperationDescription& operation) const {
  auto fail = [](ErrorPtr err) { return Outcome{nullptr, std::move(err)}; };

  // The scheme list was checked when the transport was made; it can still
  // have been emptied since.
  std::string scheme = ChooseScheme(Schemes);
  if (scheme.empty()) return fail(NewError("no URL scheme given for the API transport"));
  if (!operation.Params || !operation.Reader) return fail(NewError("operation without parameter writer or reader"));

  OutgoingRequest request;
  // An empty produces list sends no Accept header, since SetHeaderParam deletes before adding.
  request.SetHeaderParam("Accept", operation.ProducesMediaTypes);
  request.SetTimeout(DefaultRequestTimeout);

  // An empty std::function is false, so operations without AuthInfo use the transport's default,
  // which may itself be empty.
  const AuthorizationWriter& auth = operation.AuthInfo ? operation.AuthInfo : DefaultAuthentication;

  std::string media_type = "application/json";
  // The first non-empty consumes entry wins; without one, the body is sent as JSON.
  for (const auto& m : operation.ConsumesMediaTypes) {
    if (!m.empty()) {
      media_type = m;
      break;
    }
  }
  auto producer = Producers.find(media_type);
  // Form media types pass here without a producer; they fail later only if the parameter writer
  // sets a body.
  if (producer == Producers.end() && media_type != "multipart/form-data" &&
      media_type != "application/x-www-form-urlencoded") {
    return fail(NewError("none of producers: " + JoinForError(Producers) + " registered. try " + media_type));
  }

  const FormatRegistry& formats = Formats ? *Formats : DefaultFormats();
  // Parameters are written first because only they decide whether there is a body.
  if (auto err = operation.Params->WriteToRequest(request, formats)) return fail(err);

  http::Request out;
  out.method = operation.Method;
  if (request.Body()) {
    if (producer == Producers.end()) return fail(NewError("no producer for " + media_type));
    if (auto err = producer->second->Produce(request.Body(), out.body)) return fail(err);
    // Set after the parameter writer, so it replaces any Content-Type that writer chose.
    request.SetHeaderParam("Content-Type", {media_type});
  } else {
    std::string method = ascii::Upper(operation.Method);
    bool sends_content = method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
    // Body-less POST, PUT, PATCH and DELETE still announce a media type, unless the writer already
    // set one.
    if (sends_content && !request.Headers().Has("Content-Type")) request.SetHeaderParam("Content-Type", {media_type});
  }

  // Authorisation runs after the parameters, so it sees and may override everything they set.
  if (auth) {
    if (auto err = auth(request, formats)) return fail(err);
  }

  out.scheme = scheme;
  out.host = Host;
  out.path = BuildPath(BasePath, operation.PathPattern, request.PathParams());
  url::Values query;
  for (const auto& [name, values] : request.Query()) {
    // Parameters with no values are left out of the query entirely.
    if (!values.empty()) query[name] = values;
  }
  out.raw_query = url::Encode(query);
  out.headers = request.Headers();

  // The caller's context bounds the exchange, and its cancellation ends it
  // in flight; without one, the request's own time-out does, and a time-out
  // that has already run out fails at once.
  std::optional<Context::Clock::time_point> deadline;
  // With a context, the request's own time-out is ignored; a context without a deadline leaves
  // timeout_ms unset.
  if (operation.Context) {
    // An already ended context fails before anything is sent.
    if (auto err = operation.Context->Err()) return fail(err);
    deadline = operation.Context->Deadline();
    out.cancel = operation.Context->CancelSignal();
  } else {
    if (request.Timeout() <= Duration::zero()) return fail(NewError(kDeadlineExceeded));
    deadline = Context::Clock::now() + request.Timeout();
  }
  if (deadline) {
    // Rounding up keeps a small positive remainder from becoming zero: 0.3 ms left gives 1 ms and
    // 1.2 ms gives 2.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Context::Clock::now());
    if (left.count() <= 0) return fail(NewError(kDeadlineExceeded));
    out.timeout_ms = left.count();
  }

  // The operation's client comes first, then the transport's, then the platform default.
  std::shared_ptr<http::RoundTripper> client = operation.Client ? operation.Client : Client;
  if (!client) client = http::DefaultTransport();

  http::Response response;
  if (auto err = client->RoundTrip(out, response)) {
    if (err->canceled) return fail(NewError(kCanceled));
    // A transport time-out is reported as kDeadlineExceeded only when the deadline has really
    // passed; otherwise the transport's own message is kept.
    if (err->timeout && deadline && Context::Clock::now() >= *deadline) return fail(NewError(kDeadlineExceeded));
    return fail(NewError(err->message));
  }
  // A context that ended during the exchange still fails the operation, even though an answer
  // arrived.
  if (operation.Context && operation.Context->Err()) return fail(operation.Context->Err());

  std::string content_type = response.headers.Get("Content-Type");
  // An answer without Content-Type is read as JSON.
  if (content_type.empty()) content_type = "application/json";
  std::string reason;
  auto parsed = ParseMediaType(content_type, &reason);
  if (!parsed) return fail(NewError("parse content type: " + reason));
  // The parsed type is lower case, so lookup only matches consumer keys written in lower case.
  auto consumer = Consumers.find(*parsed);
  if (consumer == Consumers.end()) return fail(NewError("no consumer: " + fmt::Quote(content_type)));

  // incoming refers to the local response, so it is valid only during the reader's call.
  IncomingResponse incoming(response);
  return operation.Reader->ReadResponse(incoming, *consumer->second);
}

}  // namespace qi::platform::runtime
