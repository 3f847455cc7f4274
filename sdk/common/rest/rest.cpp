/*
 * Request gathers a method, URL, query values, headers, form fields, files and one kind of body,
 * and Build turns them into a platform HTTP request. Client::Send builds that request, adds
 * default headers and a timeout, and sends it. A non-2xx answer becomes a Status error unless an
 * error decoder accepts its JSON body. A 2xx answer goes to an output stream or a JSON decoder.
 * The Do overloads only choose that sink. UnixTime reads and writes times as whole seconds since
 * 1970.
 */
#include "sdk/common/rest/rest.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/fmt/fmt.h"

namespace qi::sdk::common::rest {

namespace ph = platform::http;
namespace json = platform::json;
namespace url = platform::url;

std::string ErrorResponse::Text() const {
  return platform::fmt::Format("Error response from server. Status code: %v; message: %v", StatusCode, Message);
}

Request::Request(std::string url) : url_(std::move(url)) {}

Request NewRequest(std::string url) { return Request(std::move(url)); }
Request GetRequest(std::string url) { return Request(std::move(url)).Method("GET"); }
Request PostRequest(std::string url) { return Request(std::move(url)).Method("POST"); }

Request& Request::Method(std::string method) {
  method_ = std::move(method);
  return *this;
}
Request& Request::Add(std::string_view name, std::string value) {
  header_.Add(name, std::move(value));
  return *this;
}
Request& Request::Set(std::string_view name, std::string value) {
  header_.Set(name, std::move(value));
  return *this;
}
Request& Request::Query(std::string name, std::string value) {
  // Repeating a name appends a value and keeps the order of the calls. Field and File below do the
  // same.
  query_[std::move(name)].push_back(std::move(value));
  return *this;
}
Request& Request::Field(std::string name, std::string value) {
  form_[std::move(name)].push_back(std::move(value));
  return *this;
}
Request& Request::File(std::string field, rest::File file) {
  files_[std::move(field)].push_back(std::move(file));
  return *this;
}
// Each Body call sets the kind, so the last one wins. Build uses the body only when the request
// has no files and no form fields.
Request& Request::Body(std::string bytes) {
  body_kind_ = BodyKind::Bytes;
  body_bytes_ = std::move(bytes);
  return *this;
}
Request& Request::Body(json::Value value) {
  body_kind_ = BodyKind::JSONValue;
  body_json_ = std::move(value);
  return *this;
}
Request& Request::Body(std::function<void(json::Writer&)> write_json) {
  body_kind_ = BodyKind::JSONWriter;
  body_writer_ = std::move(write_json);
  return *this;
}
Request& Request::Body(std::shared_ptr<std::istream> stream) {
  // A null stream sets the kind to None, so Build never reads through a null pointer.
  body_kind_ = stream ? BodyKind::Stream : BodyKind::None;
  body_stream_ = std::move(stream);
  return *this;
}

namespace {

// Backslash-escapes the characters that would end a quoted header parameter: a"b becomes a\"b.
std::string EscapeQuotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// Makes 30 random bytes into 60 hex digits, drawn fresh for each request.
std::string RandomBoundary() {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 30; ++i) {
    unsigned v = rd() & 0xff;
    out += kHex[v >> 4];
    out += kHex[v & 15];
  }
  return out;
}

void CloseStream(const std::shared_ptr<std::istream>& s) {
  // Only file streams are closed. Any other stream is left as it is.
  if (auto* f = dynamic_cast<std::ifstream*>(s.get())) f->close();
}

// Reaching the end of input is normal here. Only badbit counts as a read failure.
bool ReadAll(std::istream& in, std::string& out) {
  out.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

Error BuildError(std::string message) { return Error{Error::Kind::Build, std::move(message), std::nullopt, false}; }

}  // namespace

std::optional<ph::Request> Request::Build(Error* error) const {
  auto fail = [&](std::string message) -> std::optional<ph::Request> {
    if (error) *error = BuildError(std::move(message));
    return std::nullopt;
  };

  // URL.
  std::string target = url_;
  // Values from Query are appended after those already in the URL for the same name: "?a=1" plus
  // Query("a","2") gives a=1&a=2. The fragment is appended again after String().
  if (!url_.empty() && !query_.empty()) {
    std::string why;
    auto u = url::Parse(url_, &why);
    if (!u) return fail(why);
    url::Values all = url::ParseQuery(u->raw_query);
    for (const auto& [name, values] : query_) {
      auto& list = all[name];
      list.insert(list.end(), values.begin(), values.end());
    }
    u->raw_query = url::Encode(all);
    target = u->String();
    if (!u->fragment.empty()) target += "#" + u->fragment;
  }

  // Body.
  ph::Headers header = header_;
  std::string body;
  // Files make the body multipart, with form fields as parts after all file parts. Any Body set on
  // the request is ignored.
  if (!files_.empty()) {
    std::string boundary = RandomBoundary();
    std::optional<std::string> failure;
    bool first = true;
    auto open_part = [&]() {
      // Only later delimiters begin with CRLF, which also ends the previous part's content.
      body += first ? "--" : "\r\n--";
      body += boundary;
      body += "\r\n";
      first = false;
    };
    for (const auto& [field, list] : files_) {
      for (const auto& f : list) {
        // After a failed read, the remaining streams are still closed but add nothing to the body.
        if (failure) {
          CloseStream(f.Content);
          continue;
        }
        open_part();
        body += "Content-Disposition: form-data; name=\"" + EscapeQuotes(field) + "\"; filename=\"" +
                EscapeQuotes(f.Name) + "\"\r\nContent-Type: " +
                (f.Type.empty() ? std::string("application/octet-stream") : f.Type) + "\r\n\r\n";
        // A file with a null Content gets an empty part.
        if (f.Content && !ReadAll(*f.Content, body)) failure = "cannot read the content of file \"" + f.Name + "\"";
        CloseStream(f.Content);
      }
    }
    if (failure) return fail(*failure);
    for (const auto& [name, values] : form_) {
      for (const auto& v : values) {
        open_part();
        body += "Content-Disposition: form-data; name=\"" + EscapeQuotes(name) + "\"\r\n\r\n";
        body += v;
      }
    }
    // The closing delimiter ends with "--".
    body += "\r\n--" + boundary + "--\r\n";
    header.Set("Content-Type", "multipart/form-data; boundary=" + boundary);
  } else if (!form_.empty()) {
    header.Set("Content-Type", "application/x-www-form-urlencoded");
    body = url::Encode(form_);
  } else {
    switch (body_kind_) {
      case BodyKind::None:
        break;
      case BodyKind::Bytes:
        body = body_bytes_;
        break;
      case BodyKind::JSONValue: {
        auto text = json::Write(body_json_, {.indent = 0, .escape_html = true});
        if (!text) return fail("Invalid JSON request: a number that has no JSON form");
        body = std::move(*text);
        break;
      }
      case BodyKind::JSONWriter: {
        json::Writer w(body, {.indent = 0, .escape_html = true});
        body_writer_(w);
        if (w.failed()) return fail("Invalid JSON request: a number that has no JSON form");
        break;
      }
      case BodyKind::Stream:
        if (!ReadAll(*body_stream_, body)) return fail("cannot read the request body");
        break;
    }
  }

  // NewRequest can reject the method or target. Its reason becomes a Build error.
  std::string why;
  auto request = ph::NewRequest(method_, target, std::move(body), &why);
  if (!request) return fail(why);
  // Headers are copied with Add, so every value of a repeated header is kept.
  for (const auto& [name, values] : header.All()) {
    for (const auto& v : values) request->headers.Add(name, v);
  }
  return request;
}

Client NewClient() { return Client{}; }

// When a Sink has both an output stream and a decoder, Send uses only the stream.
struct Client::Sink {
  std::ostream* out = nullptr;
  const Decoder* decode = nullptr;
};

Result Client::Send(const Request& request, const Sink& sink, const Decoder* error_value) const {
  Result result;
  Error build_error;
  auto built = request.Build(&build_error);
  if (!built) {
    result.error = std::move(build_error);
    return result;
  }
  ph::Request& req = *built;
  // A default header is used only for names the request left unset.
  for (const auto& [name, values] : DefaultHeader.All()) {
    if (req.headers.Get(name).empty()) {
      for (const auto& v : values) req.headers.Add(name, v);
    }
  }
  // Form and multipart bodies already set their Content-Type in Build, so only the other bodies
  // get the JSON default.
  if (req.headers.Get("Accept").empty()) req.headers.Set("Accept", "application/json");
  if (req.headers.Get("Content-Type").empty()) req.headers.Set("Content-Type", "application/json");

  // This is a copy, so raising its timeout leaves HTTPClient unchanged.
  ph::Client http = HTTPClient ? *HTTPClient : ph::Client{};
  if (http.timeout_ms <= 0) http.timeout_ms = kDefaultTimeoutMs;
  ph::Response response;
  if (auto err = http.Do(std::move(req), response)) {
    result.error = Error{Error::Kind::Send, err->message, std::nullopt, err->timeout};
    return result;
  }
  // The response stays in the result even when an error follows.
  result.response = std::move(response);
  const ph::Response& res = *result.response;

  // A JSON error body that the error decoder accepts returns with no error. Any other answer, such
  // as 503 "busy", becomes ErrorResponse{503, "busy"}.
  if (res.status_code < 200 || res.status_code > 299) {
    if (!res.body.empty() && error_value && *error_value && json::IsValid(res.body)) {
      auto v = json::Parse(res.body);
      if (v && !(*error_value)(*v)) return result;
    }
    result.error = Error{Error::Kind::Status, "", ErrorResponse{res.status_code, res.body}, false};
    return result;
  }
  if (sink.out) {
    sink.out->write(res.body.data(), static_cast<std::streamsize>(res.body.size()));
    sink.out->flush();
    // A stream left failed after writing and flushing gives a Write error.
    if (!*sink.out) result.error = Error{Error::Kind::Write, "cannot write the response body", std::nullopt, false};
    return result;
  }
  if (sink.decode) {
    // A body that is empty or only whitespace gives EmptyBody instead of a parse error.
    if (res.body.find_first_not_of(" \t\r\n") == std::string::npos) {
      result.error = Error{Error::Kind::EmptyBody, std::string(kEmptyResponseBody), std::nullopt, false};
      return result;
    }
    std::string why;
    auto v = json::Parse(res.body, &why);
    if (!v) {
      result.error = Error{Error::Kind::Decode, why, std::nullopt, false};
      return result;
    }
    // The decoder's message becomes the text of the Decode error.
    if (auto err = (*sink.decode)(*v)) result.error = Error{Error::Kind::Decode, *err, std::nullopt, false};
  }
  return result;
}

Result Client::Do(const Request& request) const { return Send(request, Sink{}, nullptr); }

Result Client::Do(const Request& request, std::ostream& out) const { return Send(request, Sink{&out, nullptr}, nullptr); }

// The lambdas live until Send returns, so passing their addresses is enough. Each one copies the
// parsed value into its target.
Result Client::Do(const Request& request, json::Value* result, json::Value* error_value) const {
  Decoder into_result = [result](const json::Value& v) -> std::optional<std::string> {
    *result = v;
    return std::nullopt;
  };
  Decoder into_error = [error_value](const json::Value& v) -> std::optional<std::string> {
    *error_value = v;
    return std::nullopt;
  };
  Sink sink;
  if (result) sink.decode = &into_result;
  return Send(request, sink, error_value ? &into_error : nullptr);
}

Result Client::Do(const Request& request, const Decoder& result, const Decoder& error_value) const {
  Sink sink;
  // An empty std::function counts as no decoder.
  if (result) sink.decode = &result;
  return Send(request, sink, error_value ? &error_value : nullptr);
}

std::string UnixTime::MarshalJSON() const { return std::to_string(t_.unix_seconds); }

std::optional<std::string> UnixTime::UnmarshalJSON(const json::Value& value) {
  int64_t seconds = 0;
  // null reads as 0, which is the start of 1970. A number like 1.5 fails with "cannot read 1.5 as
  // whole seconds since 1970", and a string or object is shown in its JSON form.
  if (!value.is_null()) {
    auto n = value.is_number() ? value.as_int64() : std::nullopt;
    if (!n) {
      std::string shown = value.is_number() ? value.text() : json::Write(value).value_or("");
      return "cannot read " + shown + " as whole seconds since 1970";
    }
    seconds = *n;
  }
  // The time is kept in local time. MarshalJSON writes back only its whole seconds.
  t_ = platform::time::ToLocal(platform::time::FromUnix(seconds));
  return std::nullopt;
}

// Text that is not valid JSON fails with the parser's reason.
std::optional<std::string> UnixTime::UnmarshalJSON(std::string_view bytes) {
  std::string why;
  auto v = json::Parse(bytes, &why);
  if (!v) return why;
  return UnmarshalJSON(*v);
}

}  // namespace qi::sdk::common::rest
