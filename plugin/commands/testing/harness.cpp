/*
 * Runs the plug-in's command-line app in process against a scripted fake API and builds the texts
 * that cases compare with. FakeAPI records each request and answers it from a table keyed by
 * method and request URI. Commands sets up a plug-in context with a fixed account, token and CRN.
 * Its Run sends an argument list through GetCliApp with a client whose transport goes to the
 * shared FakeAPI, and captures output, error and exit status. Requests then reports what was sent.
 * Table, Detail, Failed and Compact rebuild the expected output and bodies.
 */
#include "plugin/commands/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/quelt_zazo_api_client.h"
#include "platform/cli/cli.h"
#include "platform/json/json.h"
#include "platform/runtime/runtime.h"
#include "platform/term/term.h"
#include "plugin/commands/app.h"
#include "plugin/i18n/i18n.h"
#include "plugin/metadata/metadata.h"
#include "plugin/resources/english_only_testing.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::commands::testing {

namespace http = platform::http;

// A second call for the same method and target replaces the first answer.
void FakeAPI::On(const std::string& method, const std::string& target, int status, std::string body) {
  answers_[{method, target}] = Answer{status, std::move(body)};
}

std::optional<http::Error> FakeAPI::RoundTrip(const http::Request& request, http::Response& response) {
  requests.push_back(request);
  auto it = answers_.find({request.method, request.RequestURI()});
  // The request is recorded before the lookup, so an unscripted request still shows in Requests,
  // and the client gets this error, such as "no answer scripted for GET /x".
  if (it == answers_.end()) return http::Error{"no answer scripted for " + request.method + " " + request.RequestURI()};
  response.status_code = it->second.status;
  // For example, 404 becomes "404 " followed by http::StatusText(404).
  response.status = std::to_string(it->second.status) + " " + http::StatusText(it->second.status);
  response.headers.Set("Content-Type", "application/json");
  response.body = it->second.body;
  return std::nullopt;
}

namespace {

class NoInput : public platform::term::Reader {
 public:
  // Every read reports zero bytes with its flag set, so nothing can be typed in.
  Result Read(char*, size_t) override { return {0, true, ""}; }
};

}  // namespace

Commands::Commands() : context_(dir_.path()), api_(std::make_shared<FakeAPI>()) {
  context_.account = {"acc-1", "Demo Account", "owner"};
  context_.user_email = "dev@example.com";
  context_.iam_token = kToken;
  context_.PluginConfig().Set("ServiceCRN", platform::json::Value::String(kCRN));
  sdk::terminal::SetColorsOn(false);
  // The command table, as start-up fills it (in English: no catalogue is
  // chosen).
  if (metadata::SortedCommands.empty()) metadata::Init();
  // Every text a command asks T for, the ones the shared runners are handed
  // included, must be in the catalogues.
  i18n::MissingText = [](std::string_view id) {
    if (!resources::testing::EnglishOnlyTexts().contains(std::string(id))) {
      ADD_FAILURE() << "the text " << ::testing::PrintToString(std::string(id)) << " is no id of the catalogues";
    }
  };
}

Commands::~Commands() {
  // Run points OsExiter at a Ran on its own stack, so it is reset here. MissingText is cleared so
  // that no later test reports through this fixture.
  platform::cli::OsExiter = [](int code) { std::exit(code); };
  i18n::MissingText = nullptr;
}

Ran Commands::Run(const std::vector<std::string>& args) {
  // Only the requests of this run are kept for Requests.
  api_->requests.clear();
  NoInput in;
  platform::term::StringWriter out, err;
  auto ui = sdk::terminal::NewUI(in, out, err);
  // The client maker holds its own copy of the shared pointer, so the FakeAPI lives as long as any
  // client made from it.
  std::shared_ptr<FakeAPI> api = api_;
  APIClientMaker make_client = [api](sdk::plugin::PluginContext&) {
    auto [transport, failure] = platform::runtime::NewRestTransport("api.test", "/", {"https"}, api);
    return client::New(std::move(transport)).first;
  };
  Ran ran;
  // The exit code is stored instead of ending the process, so the test can read it.
  platform::cli::OsExiter = [&ran](int code) { ran.status = code; };
  platform::cli::App app = GetCliApp(context_, *ui, make_client);
  std::vector<std::string> argv{"quelt-iaas"};
  argv.insert(argv.end(), args.begin(), args.end());
  // A failure carrying its own exit_code is left to OsExiter. One without an exit code is printed
  // as FAILED and given status 1.
  if (auto failure = app.Run(argv); failure && !failure->exit_code) {
    // As the plug-in's run reports an error of the command-line layer.
    ui->Failed("%s", {failure->message});
    ran.status = 1;
  }
  ran.out = out.str();
  ran.err = err.str();
  return ran;
}

std::vector<Commands::Sent> Commands::Requests(bool unauthorised) const {
  std::vector<Sent> sent;
  for (const auto& r : api_->requests) {
    std::string auth = r.headers.Get("Authorization"), crn = r.headers.Get("Crn");
    bool carries = !auth.empty() || !crn.empty();
    // Unauthorised cases want neither header; others want both to equal kToken and kCRN. A
    // mismatch is appended to the target, for example "GET /x (credentials: , crn-1)".
    bool right = unauthorised ? !carries : auth == kToken && crn == kCRN;
    sent.push_back({r.method, r.RequestURI() + (right ? "" : " (credentials: " + auth + ", " + crn + ")"),
                    r.body.empty() ? "" : Compact(r.body)});
  }
  return sent;
}

// For example, Failed("x") gives "FAILED\nx\n\n".
std::string Failed(const std::string& message) { return "FAILED\n" + message + "\n\n"; }

// Multi-line cells spread a row over several lines: {"a\nb", "n"} gives the lines {"a", "n"} and
// {"b", ""}. Each column is as wide as its longest heading or line.
std::string Table(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::vector<std::string>> lines;
  for (const auto& row : rows) {
    std::vector<std::vector<std::string>> split;
    size_t height = 1;
    for (const auto& cell : row) {
      std::vector<std::string> parts;
      size_t start = 0;
      for (size_t nl; (nl = cell.find('\n', start)) != std::string::npos; start = nl + 1) {
        parts.push_back(cell.substr(start, nl - start));
      }
      parts.push_back(cell.substr(start));
      height = std::max(height, parts.size());
      split.push_back(std::move(parts));
    }
    for (size_t k = 0; k < height; ++k) {
      std::vector<std::string> line;
      for (const auto& parts : split) line.push_back(k < parts.size() ? parts[k] : "");
      lines.push_back(std::move(line));
    }
  }
  std::vector<size_t> widths(headings.size());
  for (size_t i = 0; i < headings.size(); ++i) {
    widths[i] = headings[i].size();
    for (const auto& l : lines) {
      if (i < l.size()) widths[i] = std::max(widths[i], l[i].size());
    }
  }
  auto print = [&](const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
      out += cells[i];
      // The last column is not padded, but every cell, the last one included, is followed by three
      // spaces.
      if (i + 1 < headings.size()) out += std::string(widths[i] - cells[i].size(), ' ');
      out += "   ";
    }
    return out + "\n";
  };
  std::string out = print(headings);
  for (const auto& l : lines) out += print(l);
  return out;
}

std::string Detail(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (const auto& [heading, value] : rows) cells.push_back({heading, value});
  // The headings are empty, so the first line is blank cells padded to the column widths.
  return Table({"", ""}, cells);
}

std::string Compact(const std::string& json) {
  auto value = platform::json::Parse(json);
  // Unparseable text compacts to an empty string.
  if (!value) return "";
  return platform::json::Write(*value).value_or("");
}

}  // namespace qi::plugin::commands::testing
