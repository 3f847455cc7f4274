/*
 * Implements the HTTP value types and helpers: a cancel switch that backs itself with an eventfd
 * on demand, so waiters can poll it beside their sockets; a header map keyed by canonical names;
 * request building from a URL; reason phrases; and trace dumps in HTTP/1.1 message form. Set, Add,
 * Del and Values canonicalise the name first, so "crn" and "CRN" reach one map entry. Get and Has
 * go through Values. Both dumps share AppendHeaderLines, which walks the map in key order and
 * writes one line per value. Client::Do only fills in a time-out and passes the request to a
 * transport's RoundTrip.
 */
#include "platform/http/http.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/url/url.h"

namespace qi::platform::http {

// fd_ stays -1 when WaitFd was never called or eventfd failed, so only a descriptor that was
// really made is closed.
CancelSignal::~CancelSignal() {
  if (fd_ >= 0) ::close(fd_);
}

void CancelSignal::Cancel() {
  // exchange returns the previous value, so only the first Cancel goes on to write; later calls
  // return without taking the mutex.
  if (canceled_.exchange(true, std::memory_order_acq_rel)) return;
  // A descriptor made before the flag was set is marked here; one made after
  // it is marked when it is made.
  std::lock_guard<std::mutex> lock(mu_);
  // Adding 1 to the eventfd counter makes the descriptor readable for every waiter polling it.
  if (fd_ >= 0) ::eventfd_write(fd_, 1);
}

int CancelSignal::WaitFd() const {
  std::lock_guard<std::mutex> lock(mu_);
  // fd_made_ is tracked apart from fd_ so a failed eventfd (-1) is not retried on each call; every
  // caller then gets -1 and must poll Canceled.
  if (!fd_made_) {
    fd_made_ = true;
    fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Covers a Cancel that came first. If Cancel set the flag but has not yet reached the lock, it
    // writes again afterwards; the counter becomes 2 and the descriptor stays readable.
    if (fd_ >= 0 && Canceled()) ::eventfd_write(fd_, 1);
  }
  // Every caller gets the same descriptor. The signal owns it and closes it in its destructor.
  return fd_;
}

std::string CanonicalHeaderKey(std::string_view name) { return url::CanonicalHeaderKey(name); }

void Headers::Set(std::string_view name, std::string value) {
  // operator[] creates the entry when it is absent; clearing it before the push leaves exactly one
  // value, whatever Add put there before.
  auto& values = fields_[CanonicalHeaderKey(name)];
  values.clear();
  values.push_back(std::move(value));
}

void Headers::Add(std::string_view name, std::string value) {
  // Earlier values are kept, so Add("a") then Add("b") under one name yields {"a", "b"}.
  fields_[CanonicalHeaderKey(name)].push_back(std::move(value));
}

void Headers::Del(std::string_view name) { fields_.erase(CanonicalHeaderKey(name)); }

std::string Headers::Get(std::string_view name) const {
  const auto* values = Values(name);
  // A name holding an empty value returns "", just as an absent name does; Has tells the two
  // apart.
  return values && !values->empty() ? values->front() : std::string();
}

bool Headers::Has(std::string_view name) const { return Values(name) != nullptr; }

const std::vector<std::string>* Headers::Values(std::string_view name) const {
  auto it = fields_.find(CanonicalHeaderKey(name));
  // The pointer refers into the map and stays valid until that name is deleted or the Headers
  // object is destroyed.
  return it == fields_.end() ? nullptr : &it->second;
}

std::string Request::RequestURI() const { return url::RequestTarget(path, raw_query); }

std::string Request::URL() const { return scheme + "://" + host + RequestURI(); }

std::optional<Request> NewRequest(std::string_view method, std::string_view url, std::string body,
                                  std::string* error) {
  // The default is applied before validation, so an empty method never fails the token check.
  if (method.empty()) method = "GET";
  // Each byte must be a token character; "BAD METHOD" fails at the space.
  for (unsigned char c : method) {
    if (!url::IsTokenChar(c)) {
      if (error) *error = "invalid method \"" + std::string(method) + "\"";
      return std::nullopt;
    }
  }
  // On failure url::Parse has already written the reason into error.
  auto u = url::Parse(url, error);
  if (!u) return std::nullopt;
  Request request;
  request.method = std::string(method);
  request.scheme = u->scheme;
  request.host = u->host;
  request.path = u->path.empty() ? "/" : u->path;
  request.raw_query = u->raw_query;
  request.body = std::move(body);
  return request;
}

std::string StatusText(int code) {
  switch (code) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Request Entity Too Large";
    case 414: return "Request URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Requested Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 424: return "Failed Dependency";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 507: return "Insufficient Storage";
    case 511: return "Network Authentication Required";
    default: return "";
  }
}

namespace {

void AppendHeaderLines(std::string& out, const Headers& headers, bool skip_host) {
  for (const auto& [name, values] : headers.All()) {
    // DumpRequest writes its own Host line first, so a Host header would otherwise appear twice.
    // An exact comparison works because keys are stored in canonical form.
    if (skip_host && name == "Host") continue;
    for (const auto& value : values) {
      out += name;
      out += ": ";
      out += value;
      out += "\r\n";
    }
  }
}

}  // namespace

std::string DumpRequest(const Request& request, bool body) {
  std::string out;
  out.reserve(256 + (body ? request.body.size() : 0));
  // An empty method is printed as GET, the same default NewRequest applies.
  out += request.method.empty() ? "GET" : request.method;
  out += ' ';
  out += request.RequestURI();
  out += " HTTP/1.1\r\nHost: ";
  // When a Host header is present, its first value takes the place of request.host.
  out += request.headers.Has("Host") ? request.headers.Get("Host") : request.host;
  out += "\r\n";
  AppendHeaderLines(out, request.headers, true);
  out += "\r\n";
  if (body) out += request.body;
  return out;
}

std::string DumpResponse(const Response& response, bool body) {
  std::string out;
  out.reserve(256 + (body ? response.body.size() : 0));
  out += response.proto.empty() ? "HTTP/1.1" : response.proto;
  out += ' ';
  // A non-empty status is written verbatim ("404 Not Found"). Otherwise the line is built from the
  // code: 201 gives "201 Created", while a code with no phrase, such as 299, gives "299" alone.
  if (!response.status.empty()) {
    out += response.status;
  } else {
    out += std::to_string(response.status_code);
    std::string text = StatusText(response.status_code);
    if (!text.empty()) {
      out += ' ';
      out += text;
    }
  }
  out += "\r\n";
  AppendHeaderLines(out, response.headers, false);
  out += "\r\n";
  if (body) out += response.body;
  return out;
}

std::optional<Error> Client::Do(Request request, Response& response) const {
  // The request arrives by value, so filling in the time-out leaves the caller's copy untouched. A
  // non-zero request time-out wins; with both at 0 the transport's own applies.
  if (request.timeout_ms == 0 && timeout_ms > 0) request.timeout_ms = timeout_ms;
  const auto& rt = transport ? transport : DefaultTransport();
  return rt->RoundTrip(request, response);
}

}  // namespace qi::platform::http
