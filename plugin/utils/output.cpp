#include <string>
#include <string_view>

#include "platform/json/json.h"
#include "platform/term/term.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace qi::plugin::utils {

using i18n::T;

UI& sharedUI() {
  // Made on first use rather than at start-up: only the customer-account
  // listing prints on it.
  static std::unique_ptr<UI> ui = sdk::terminal::NewStdUI();
  return *ui;
}

platform::cli::Error FailWithError(std::string_view message, UI& ui) {
  sdk::trace::TraceLogger().Print(T("Failing with error: ") + std::string(message));
  ui.Say(sdk::terminal::FailureColor(T("FAILED")));
  ui.Say(std::string(message) + "\n");
  return platform::cli::NewExitError("", 1);
}

platform::cli::Error FailGotError(std::string_view text, std::optional<int> status, UI& ui) {
  if (status == 401) {
    return FailWithError(
        T("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI again."), ui);
  }
  // The text carries what the server said: it stays on its one line.
  return FailWithError(sdk::terminal::PrintableLine(text), ui);
}

std::optional<int> StatusOf(const platform::runtime::ErrorPtr& error) {
  int code = error ? error->Code() : 0;
  return code != 0 ? std::optional<int>(code) : std::nullopt;
}

platform::cli::Error FailGotError(const platform::runtime::ErrorPtr& error, UI& ui) {
  return FailGotError(error ? error->Text() : std::string(), StatusOf(error), ui);
}

namespace {

// JSON output goes to the terminal in blocks of about this size while it is
// written, instead of being held whole first.
constexpr size_t kOutputBlock = 64 << 10;

platform::json::WriteOptions OutputOptions() {
  platform::json::WriteOptions options;
  options.indent = 4;
  options.escape_html = true;
  return options;
}

}  // namespace

platform::cli::MaybeError WriteJSONWith(const std::function<void(platform::json::Writer&)>& write, UI& ui) {
  // A value that has no JSON form (a number that is not finite) must fail
  // the command before any of it is written: it is written to nowhere first.
  {
    std::string scratch;
    // No text: the layout cannot fail, only the values can.
    platform::json::Writer check(scratch, {.indent = 0, .escape_html = false, .discard = true});
    write(check);
    if (check.failed()) {
      std::string reason = T("a number has no JSON form");
      sdk::trace::TraceLogger().Print("Unable to unmarshal JSON response:\n" + reason);
      return FailWithError(T("Unable to write the output as JSON: ") + reason, ui);
    }
  }
  platform::term::Writer& sink = ui.Writer();
  bool written = true;
  std::string out;
  platform::json::Writer writer(out, OutputOptions());
  // After a failed write nothing more is sent.
  writer.DrainEvery(kOutputBlock, [&](std::string_view text) { written = written && sink.Write(text); });
  write(writer);
  if (out.empty() || out.back() != '\n') out += '\n';
  written = written && sink.Write(out);
  if (!written) {
    std::string reason = T("the output cannot be written");
    sdk::trace::TraceLogger().Print("Unable to write to UI:\n" + reason);
    return FailWithError(T("Unable to write the output as JSON: ") + reason, ui);
  }
  return std::nullopt;
}

}  // namespace qi::plugin::utils
