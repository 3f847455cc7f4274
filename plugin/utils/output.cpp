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
  return FailWithError(text, ui);
}

std::optional<int> StatusOf(const platform::runtime::ErrorPtr& error) {
  int code = error ? error->Code() : 0;
  return code != 0 ? std::optional<int>(code) : std::nullopt;
}

platform::cli::Error FailGotError(const platform::runtime::ErrorPtr& error, UI& ui) {
  return FailGotError(error ? error->Text() : std::string(), StatusOf(error), ui);
}

platform::cli::MaybeError WriteJSONWith(const std::function<void(platform::json::Writer&)>& write, UI& ui) {
  std::string out;
  platform::json::WriteOptions options;
  options.indent = 4;
  options.escape_html = true;
  platform::json::Writer writer(out, options);
  write(writer);
  if (writer.failed()) {
    std::string reason = T("a number has no JSON form");
    sdk::trace::TraceLogger().Print(T("Unable to unmarshal JSON response:\n") + reason);
    return FailWithError(T("Unable to write the output as JSON: ") + reason, ui);
  }
  if (out.empty() || out.back() != '\n') out += '\n';
  if (!ui.Writer().Write(out)) {
    std::string reason = T("the output cannot be written");
    sdk::trace::TraceLogger().Print(T("Unable to write to UI:\n") + reason);
    return FailWithError(T("Unable to write the output as JSON: ") + reason, ui);
  }
  return std::nullopt;
}

}  // namespace qi::plugin::utils
