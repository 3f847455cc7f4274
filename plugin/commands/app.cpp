/*
 * Builds the command-line application from the sorted command table, wrapping each entry's action
 * so that its checks run first and a new API client is made on every invocation.
 */
#include "plugin/commands/app.h"

#include "plugin/common/common.h"
#include "plugin/i18n/i18n.h"
#include "plugin/metadata/metadata.h"
#include "plugin/utils/utils.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands {

namespace cli = platform::cli;

cli::App GetCliApp(PluginContext& context, UI& ui, APIClientMaker make_client) {
  cli::App app;
  app.name = "vidizode quelt-iaas";
  // The values of the framework's texts are the user's arguments; its parse
  // errors are one line after "FAILED".
  app.translation = [](std::string_view id, const cli::TextValues& values) {
    cli::TextValues shown = values;
    // Each argument value is reduced to a printable single line before translation, so user input
    // cannot break the message layout.
    for (auto& [name, value] : shown) value = sdk::terminal::PrintableLine(value);
    return i18n::T(id, shown);
  };
  if (!make_client) make_client = utils::NewAPIClient;
  app.commands.reserve(metadata::SortedCommands.size());
  for (const auto& [entry, action, checks] : metadata::SortedCommands) {
    cli::Command c;
    c.name = entry.name;
    c.usage = entry.usage;
    c.description = entry.description;
    c.category = entry.category;
    c.flags = entry.flags;
    // Only pointers to the context, the UI and the table's action are captured, so all three must
    // outlive the app; the checks are copied.
    c.action = [ctx = &context, u = &ui, run_action = &action, run_checks = checks,
                make_client](cli::Context& run) -> cli::MaybeError {
      // A failed check returns before any API client is made.
      if (auto err = PreChecktRequirement(*ctx, *u, run_checks)) return err;
      common::UIWithContextAndClient cmd{u, ctx, make_client(*ctx)};
      return (*run_action)(cmd, run);
    };
    app.commands.push_back(std::move(c));
  }
  return app;
}

}  // namespace qi::plugin::commands
