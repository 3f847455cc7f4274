#include "plugin/commands/app.h"

#include "plugin/i18n/i18n.h"
#include "plugin/metadata/metadata.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands {

namespace cli = platform::cli;

std::vector<cli::Command> createActionCommands(const std::vector<cli::Command>& entries, const ActionMap& actions) {
  std::vector<cli::Command> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) {
    cli::Command c;
    c.name = entry.name;
    c.usage = entry.usage;
    c.description = entry.description;
    c.category = entry.category;
    c.flags = entry.flags;
    if (auto it = actions.find(entry.name); it != actions.end()) c.action = it->second;
    out.push_back(std::move(c));
  }
  return out;
}

cli::App GetCliApp(PluginContext& context, UI& ui, APIClientMaker make_client) {
  cli::App app;
  app.name = "vidizode quelt-iaas";
  // The values of the framework's texts are the user's arguments; its parse
  // errors are one line after "FAILED".
  app.translation = [](std::string_view id, const cli::TextValues& values) {
    cli::TextValues shown = values;
    for (auto& [name, value] : shown) value = sdk::terminal::PrintableLine(value);
    return i18n::T(id, shown);
  };
  if (!make_client) make_client = common::NewAPIClient;
  ActionMap actions;
  for (const auto& [name, action] : CommandActions()) {
    PluginContext* ctx = &context;
    UI* u = &ui;
    const CommandAction* inner = &action;
    actions[name] = [ctx, u, inner, make_client](cli::Context& run) -> cli::MaybeError {
      if (auto err = PreChecktRequirement(*ctx, *u, run)) return err;
      common::UIWithContextAndClient cmd{u, ctx, make_client(*ctx)};
      return (*inner)(cmd, run);
    };
  }
  app.commands = createActionCommands(metadata::SortedCommands, actions);
  return app;
}

}  // namespace qi::plugin::commands
