#include <cstdlib>
#include <mutex>

#include "platform/http/curl_library.h"
#include "platform/http/http.h"
#include "platform/memory/memory.h"
#include "platform/url/url.h"

namespace qi::platform::http {
namespace {

constexpr long kConnectTimeoutMs = 30000;
constexpr long kStallSeconds = 60;

// A transfer that ends (its time-out, or taken off after a cancel) while its
// name lookup still runs leaves the lookup to its thread instead of waiting
// for it: libcurl otherwise joins that thread, which sits in getaddrinfo for
// the resolver's own time-out times its attempts. The thread left behind
// holds only its own copy of the name and frees it when the lookup ends;
// nothing of the shared handle is its, so their cleanup at the process's end
// does not wait for it, and it ends with the process. It runs library code:
// the library is never unloaded. libcurl 7.87 and later; an older library
// refuses the option (CURLE_UNKNOWN_OPTION) and waits for the lookup as
// before. Headers older than 7.87 lack the name; its number is the same in
// every version.
#if LIBCURL_VERSION_NUM >= 0x075700
constexpr CURLoption kLeaveLookupBehind = CURLOPT_QUICK_EXIT;
#else
constexpr CURLoption kLeaveLookupBehind = static_cast<CURLoption>(CURLOPTTYPE_LONG + 322);
#endif

// One easy handle for the whole process, run on one multi handle: libcurl
// keeps its connection cache on the multi handle, so every request of a run
// reuses the open connection, and the multi handle's wait can watch a
// request's cancel signal beside the connection.
struct SharedHandle {
  std::mutex mu;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;

  ~SharedHandle() {
    if (const CurlLibrary* curl = CurlIfLoaded()) {
      if (easy) curl->easy_cleanup(easy);
      if (multi) curl->multi_cleanup(multi);
      curl->global_cleanup();
    }
  }
};

SharedHandle& Shared() {
  static SharedHandle handle;
  return handle;
}

struct Exchange {
  Response* response;
  const CurlLibrary* curl;
  CURL* easy = nullptr;
  bool sized = false;      // body storage reserved from the announced length
  bool too_large = false;  // the body went past kMaxBodyBytes
};

// From this size on, a body and what is read from it are worth backing with
// huge pages.
constexpr curl_off_t kLargeBody = curl_off_t{256} << 10;

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  Response& r = *ex->response;
  if (line.starts_with("HTTP/")) {
    // A new status line (after an interim 1xx answer): start over.
    r.headers = Headers();
    size_t sp = line.find(' ');
    r.proto = std::string(line.substr(0, sp));
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
    size_t sp2 = rest.find(' ');
    std::string_view code = rest.substr(0, sp2);
    std::string_view reason = sp2 == std::string_view::npos ? std::string_view() : rest.substr(sp2 + 1);
    r.status_code = 0;
    for (char c : code) {
      if (c < '0' || c > '9') break;
      r.status_code = r.status_code * 10 + (c - '0');
    }
    if (reason.empty()) {
      std::string text = StatusText(r.status_code);
      r.status = text.empty() ? std::string(code) : std::string(code) + " " + text;
    } else {
      r.status = std::string(code) + " " + std::string(reason);
    }
    return n;
  }
  if (line.empty()) return n;
  if (line.front() == ' ' || line.front() == '\t') {
    // Folded continuation of the previous header's value.
    return n;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  r.headers.Add(line.substr(0, colon), std::string(value));
  return n;
}

// Taking less than all of a piece makes libcurl end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  std::string& body = ex->response->body;
  const size_t n = size * count;
  if (!ex->sized) {
    ex->sized = true;
    // Room reserved up front for a body of announced length, so a large
    // answer is not copied and held twice while it grows.
    curl_off_t length = -1;
    if (ex->curl->easy_getinfo(ex->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
      if (static_cast<uint64_t>(length) > kMaxBodyBytes) {
        ex->too_large = true;
        return 0;
      }
      body.reserve(body.size() + static_cast<size_t>(length));
      if (length >= kLargeBody) memory::PreferHugePages(body.data(), body.capacity());
    }
  }
  if (n > kMaxBodyBytes - body.size()) {
    ex->too_large = true;
    return 0;
  }
  body.append(data, n);
  return n;
}

// How often a wait looks at a cancel signal that has no descriptor to wait
// on (none could be made).
constexpr int kCancelLookMs = 20;

struct Ended {
  CURLcode code = CURLE_OK;
  CURLMcode multi_code = CURLM_OK;  // the library's own failure, not the exchange's
  bool canceled = false;
};

// Runs the transfer set up on easy to its end, waiting on its connection and
// on the cancel signal together. A transfer cancelled on the way is taken off
// mid-way, which closes its connection: it is never reused half-read.
Ended Perform(const CurlLibrary& curl, CURLM* multi, CURL* easy, const CancelSignal* cancel) {
  Ended ended;
  if (cancel != nullptr && cancel->Canceled()) {
    ended.canceled = true;
    return ended;
  }
  curl_waitfd wake{};
  unsigned int wakes = 0;
  int wait_ms = 1000;  // libcurl shortens it to its own next timer
  if (cancel != nullptr) {
    wake.fd = cancel->WaitFd();
    wake.events = CURL_WAIT_POLLIN;
    if (wake.fd >= 0) {
      wakes = 1;
    } else {
      wait_ms = kCancelLookMs;
    }
  }
  ended.multi_code = curl.multi_add_handle(multi, easy);
  if (ended.multi_code != CURLM_OK) return ended;
  int running = 1;
  for (;;) {
    ended.multi_code = curl.multi_perform(multi, &running);
    if (ended.multi_code != CURLM_OK || running == 0) break;
    ended.multi_code = curl.multi_poll(multi, wakes ? &wake : nullptr, wakes, wait_ms, nullptr);
    if (ended.multi_code != CURLM_OK) break;
    if (cancel != nullptr && cancel->Canceled()) {
      ended.canceled = true;
      break;
    }
  }
  if (running == 0 && ended.multi_code == CURLM_OK) {
    ended.code = CURLE_FAILED_INIT;  // no word of the transfer's end: never taken for success
    int left = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) ended.code = msg->data.result;
    }
  }
  curl.multi_remove_handle(multi, easy);
  return ended;
}

std::string Op(const std::string& method) {
  std::string op = method.empty() ? "GET" : method;
  for (size_t i = 1; i < op.size(); ++i) {
    if (op[i] >= 'A' && op[i] <= 'Z') op[i] = static_cast<char>(op[i] - 'A' + 'a');
  }
  return op;
}

std::string GetEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Header values must not be able to start a new header line or end the
// header block.
bool ValidHeaderValue(const std::string& v) {
  for (unsigned char c : v) {
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  }
  return true;
}

class CurlTransport : public RoundTripper {
 public:
  explicit CurlTransport(TransportOptions options) : options_(options) {}

  std::optional<Error> RoundTrip(const Request& request, Response& response) override {
    const std::string method = request.method.empty() ? "GET" : request.method;
    const std::string target = request.URL();
    auto fail = [&](const std::string& reason, bool timeout = false, bool canceled = false) {
      return Error{Op(method) + " \"" + target + "\": " + reason, timeout, canceled};
    };
    if (request.scheme != "http" && request.scheme != "https") {
      return fail("unsupported protocol scheme \"" + request.scheme + "\"");
    }
    if (request.host.empty()) return fail("no Host in request URL");
    for (unsigned char c : method) {
      if (!url::IsTokenChar(c)) return fail("invalid method \"" + method + "\"");
    }
    for (const auto& [name, values] : request.headers.All()) {
      for (unsigned char c : name) {
        if (!url::IsTokenChar(c)) return fail("invalid header field name \"" + name + "\"");
      }
      for (const auto& v : values) {
        if (!ValidHeaderValue(v)) return fail("invalid header field value for \"" + name + "\"");
      }
    }

    std::string load_error;
    const CurlLibrary* curl = Curl(&load_error);
    if (curl == nullptr) return fail(load_error);
    SharedHandle& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mu);
    if (!shared.multi) {
      shared.multi = curl->multi_init();
      if (!shared.multi) return fail("cannot start the HTTP library");
    }
    if (!shared.easy) {
      shared.easy = curl->easy_init();
      if (!shared.easy) return fail("cannot start the HTTP library");
    }
    CURL* easy = shared.easy;
    curl->easy_reset(easy);

    response = Response();
    Exchange ex{&response, curl, easy};
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl->easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, kLeaveLookupBehind, 1L);  // refused before 7.87: nothing else changes
    curl->easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl->easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, options_.insecure_skip_verify ? 0L : 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, options_.insecure_skip_verify ? 0L : 2L);
    curl->easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, &ex);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &ex);

    std::string proxy = ProxyFor(request.scheme, request.host, GetEnv);
    curl->easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());  // "" turns libcurl's own lookup off

    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    int64_t timeout = request.timeout_ms > 0 ? request.timeout_ms : options_.timeout_ms;
    if (timeout > 0) {
      curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
    } else {
      curl->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    }

    bool sends_body = !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
    if (method == "HEAD") {
      curl->easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (sends_body) {
      curl->easy_setopt(easy, CURLOPT_POST, 1L);
      curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl->easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      if (method != "POST") curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "GET") {
      curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
      curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    // The request's own header lines; libcurl's defaults that the request
    // did not ask for are taken out again.
    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) { list = curl->slist_append(list, line.c_str()); };
    for (const auto& [name, values] : request.headers.All()) {
      for (const auto& v : values) append(v.empty() ? name + ";" : name + ": " + v);
    }
    if (!request.headers.Has("Accept")) append("Accept:");
    if (!request.headers.Has("Content-Type")) append("Content-Type:");
    if (!request.headers.Has("Expect")) append("Expect:");
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    const Ended ended = Perform(*curl, shared.multi, easy, request.cancel.get());
    curl->easy_reset(easy);
    curl->slist_free_all(list);

    if (ended.canceled) {
      response = Response();
      return fail("context canceled", false, true);
    }
    if (ended.multi_code != CURLM_OK) {
      response = Response();
      return fail(curl->multi_strerror(ended.multi_code));
    }
    const CURLcode rc = ended.code;
    if (rc != CURLE_OK) {
      std::string reason = ex.too_large ? std::string(kBodyTooLarge) : errbuf[0] ? errbuf : curl->easy_strerror(rc);
      response = Response();
      return fail(reason, rc == CURLE_OPERATION_TIMEDOUT);
    }
    return std::nullopt;
  }

 private:
  TransportOptions options_;
};

}  // namespace

std::shared_ptr<RoundTripper> NewCurlTransport(TransportOptions options) {
  return std::make_shared<CurlTransport>(options);
}

void CloseIdleConnections() {
  const CurlLibrary* curl = CurlIfLoaded();
  if (curl == nullptr) return;  // no request made yet: nothing open
  SharedHandle& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.mu);
  if (shared.easy) curl->easy_cleanup(shared.easy);
  shared.easy = nullptr;
  // The open connections are the multi handle's.
  if (shared.multi) curl->multi_cleanup(shared.multi);
  shared.multi = nullptr;
}

std::shared_ptr<RoundTripper> DefaultTransport() {
  static const std::shared_ptr<RoundTripper> transport = NewCurlTransport();
  return transport;
}

}  // namespace qi::platform::http
