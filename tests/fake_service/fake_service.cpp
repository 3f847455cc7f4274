/*
 * Serves scripted HTTP answers on top of the loopback test server. Start makes Respond the
 * server's handler: Respond records the request, picks the newest route whose method and pattern
 * match, and writes that route's Answer, or a JSON 404 when no route matches. Routes are guarded
 * by a mutex, because a test may add or clear them while the server is already answering. The free
 * functions build JSON answers that echo members of a request's body.
 */
#include "tests/fake_service/fake_service.h"

#include "platform/json/json.h"

namespace qi::tests {

namespace json = platform::json;

FakeService::FakeService(int port, bool take_turns) : server_(port, take_turns) {}

FakeService::~FakeService() { Stop(); }

std::string FakeService::BaseURL() const { return server_.URL(); }

bool FakeService::Matches(const std::string& pattern, const RecordedRequest& r) {
  // A pattern with a query has no wildcards, so parameter order and encoding must be identical to
  // the raw target.
  if (pattern.find('?') != std::string::npos) return pattern == r.target;
  std::string path = r.Path();
  size_t i = 0, j = 0;
  // j may reach path.size(), so a trailing "*" with nothing left still reaches the empty-segment
  // check and fails.
  while (i < pattern.size() && j <= path.size()) {
    if (pattern[i] == '*') {
      size_t end = path.find('/', j);
      if (end == std::string::npos) end = path.size();
      if (end == j) return false;
      j = end;
      ++i;
      continue;
    }
    if (j >= path.size() || pattern[i] != path[j]) return false;
    ++i;
    ++j;
  }
  return i == pattern.size() && j == path.size();
}

void FakeService::Respond(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest r = platform::http::testing::TestServer::Record(req);
  std::function<Answer(const RecordedRequest&)> answer;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Searching from the back makes the latest matching route win, so a test can override an
    // earlier answer.
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
      if (it->method == r.method && Matches(it->pattern, r)) {
        // The handler is copied and called after the lock is released, so it may itself call On or
        // ClearRoutes without deadlocking.
        answer = it->answer;
        break;
      }
    }
  }
  Answer a;
  if (answer) {
    a = answer(r);
  } else {
    a.status = 404;
    a.body = R"({"code":404,"description":"no scripted answer for )" + r.method + " " + r.Path() + R"("})";
  }
  res.status = a.status;
  for (const auto& [k, v] : a.headers) res.set_header(k, v);
  res.set_content(a.body, a.content_type);
}

bool FakeService::Start() {
  server_.Handle([this](const httplib::Request& req, httplib::Response& res) { Respond(req, res); });
  // A whole listing with details runs on one connection.
  server_.SetKeepAliveMaxCount(100000);
  return server_.Start();
}

void FakeService::Stop() { server_.Stop(); }

void FakeService::On(std::string method, std::string pattern, int status, std::string body, HeaderList headers,
                     std::string content_type) {
  Answer a{status, std::move(body), std::move(content_type), std::move(headers)};
  // The lambda returns a copy of the captured Answer, so this route gives the same answer to every
  // request.
  On(std::move(method), std::move(pattern), [a](const RecordedRequest&) { return a; });
}

void FakeService::On(std::string method, std::string pattern,
                     std::function<Answer(const RecordedRequest&)> answer) {
  std::lock_guard<std::mutex> lock(mu_);
  routes_.push_back({std::move(method), std::move(pattern), std::move(answer)});
}

void FakeService::ClearRoutes() {
  std::lock_guard<std::mutex> lock(mu_);
  routes_.clear();
}

namespace {

// Request texts are written back as they came, "<" and "&" included.
std::string Compact(const json::Value& value) {
  json::WriteOptions options;
  options.escape_html = false;
  // When writing fails, the result is still valid JSON ("null").
  return json::Write(value, options).value_or("null");
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out;
  json::WriteString(out, text, false);
  return out;
}

std::optional<std::string> RequestMember(std::string_view body, std::string_view key) {
  auto parsed = json::Parse(body);
  const json::Value* member = parsed ? parsed->find(key) : nullptr;
  if (!member || member->is_null()) return std::nullopt;
  return Compact(*member);
}

std::string WithRequested(std::string_view record, std::string_view body, std::initializer_list<std::string_view> keys) {
  auto parsed = json::Parse(body);
  auto out = json::Parse(record);
  if (!parsed || !parsed->is_object() || !out || !out->is_object()) return std::string(record);
  for (std::string_view key : keys) {
    const json::Value* asked = parsed->find(key);
    if (!asked || asked->is_null()) continue;
    bool placed = false;
    // Every member with that name is replaced, so duplicate names in the record all get the body's
    // value; the member is appended only when none exists.
    for (auto& [name, value] : out->object()) {
      if (name == key) {
        value = *asked;
        placed = true;
      }
    }
    if (!placed) out->add(std::string(key), *asked);
  }
  return Compact(*out);
}

}  // namespace qi::tests
