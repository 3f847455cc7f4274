// The command run of the plug-in object: terminal UI, tracing and help
// output, then the command-line application over the host's arguments.
#include <cstdlib>
#include <sstream>

#include "platform/cli/cli.h"
#include "plugin/commands/app.h"
#include "plugin/i18n/i18n.h"
#include "plugin/metadata/metadata.h"
#include "plugin/plugin.h"
#include "sdk/env/env.h"
#include "sdk/trace/trace.h"

namespace qi::plugin {

namespace cli = platform::cli;

namespace {

// Every occurrence is replaced. Moving past the inserted text stops a replacement that contains
// the searched text from being matched again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

}  // namespace

// The trace environment variable wins, and the context's trace setting is read only when that
// variable is empty.
void initTrace(sdk::plugin::PluginContext& context) {
  std::string setting = sdk::env::TraceEnv.Get();
  if (setting.empty()) setting = context.Trace();
  sdk::trace::SetTraceLogger(sdk::trace::NewLogger(setting));
}

void initCustomizedHelp(sdk::plugin::PluginContext& context) {
  cli::AppHelpTemplate = cli::AppHelpTemplateWith([](std::string_view id) { return i18n::T(id); });
  cli::CommandHelpTemplate = metadata::PluginHelpTemplate;
  // The previous printer is captured so the new one can render into a buffer first and then
  // substitute the host's command name.
  cli::HelpPrinterFunc replaced = cli::HelpPrinter;
  // The lambda captures only a pointer, so the context must outlive any help output printed later.
  sdk::plugin::PluginContext* ctx = &context;
  cli::HelpPrinter = [replaced, ctx](std::ostream& out, const std::string& templ, const cli::TemplateValue& data) {
    std::ostringstream buffer;
    replaced(buffer, templ, data);
    out << ReplaceAll(buffer.str(), "${COMMAND_NAME}", ctx->CLIName());
    out.flush();
  };
}

void QueltZazoCliPlugin::Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) {
  // A UI set beforehand is kept.
  if (!ui) ui = sdk::terminal::NewStdUI();
  initTrace(context);
  initCustomizedHelp(context);
  cli::App app = commands::GetCliApp(context, *ui);
  app.version = ParsedPluginVersion().String();
  // The application expects the program name first, as in argv, so the host's arguments follow
  // "quelt-iaas".
  std::vector<std::string> app_args{"quelt-iaas"};
  app_args.insert(app_args.end(), args.begin(), args.end());
  // The error is shown through the UI's failure output before the process exits with status 1.
  if (auto err = app.Run(app_args)) {
    ui->Failed("%s", {err->message});
    std::exit(1);
  }
}

}  // namespace qi::plugin
