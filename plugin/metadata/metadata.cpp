/*
 * Builds the plug-in's command table once: Init translates the namespace description and the help
 * headings, then collects and sorts every family's declarations into SortedCommands.
 * getPluginCommands turns declarations into the host's command records, keeping the first alias
 * only and appending the argument explanation to the usage line. The help template keeps its
 * placeholders literal and translates only the NAME, USAGE and OPTIONS headings.
 */
#include "plugin/metadata/metadata.h"

#include <algorithm>
#include <iterator>

#include "plugin/commands/compute/images.h"
#include "plugin/commands/compute/instances.h"
#include "plugin/commands/compute/keys.h"
#include "plugin/commands/hosts/hosts.h"
#include "plugin/commands/network/networks.h"
#include "plugin/commands/regions/regions.h"
#include "plugin/commands/services/services.h"
#include "plugin/commands/storage/types.h"
#include "plugin/commands/storage/volumes.h"
#include "plugin/i18n/i18n.h"

namespace qi::plugin::metadata {

using i18n::T;

std::vector<Declaration> SortedCommands;
sdk::plugin::Namespace PluginNamespace;
std::string PluginHelpTemplate;

namespace {

constexpr char kNamespace[] = "qi";

}  // namespace

void Init() {
  // Reset first, so ParentName and Aliases keep their defaults, which the namespace test expects
  // empty and unset.
  PluginNamespace = sdk::plugin::Namespace{};
  PluginNamespace.Name = kNamespace;
  PluginNamespace.Description = T("Manage Kvo Cloud Quelt Virtual Server service");

  PluginHelpTemplate = T("NAME:") +
                       "\n{{.Name}}{{with .Aliases}}{{range .}}, {{.}}{{end}}{{end}} - {{.Description}}\n\n" +
                       T("USAGE:") + "\n{{.Usage}}\n{{with .VisibleFlags}}\n" + T("OPTIONS:") +
                       "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";

  SortedCommands = getCommands();
}

std::vector<Declaration> getCommands() {
  using namespace commands;
  // One function pointer per family; this order only sets how the lists are joined, the sort below
  // sets the final order.
  std::vector<Declaration> (*const families[])() = {
      services::ServiceCommands, compute::ImageCommands,      compute::KeyCommands,
      compute::InstanceCommands, network::NetworkCommands,    storage::StorageTypeCommands,
      storage::VolumeCommands,   hosts::HostCommands,         regions::RegionCommands,
  };
  std::vector<Declaration> out;
  // A capacity hint only; the list grows past it if the families declare more.
  out.reserve(48);
  for (auto family : families) {
    std::vector<Declaration> declared = family();
    std::move(declared.begin(), declared.end(), std::back_inserter(out));
  }
  // std::string compares as unsigned bytes, so this is byte order.
  std::sort(out.begin(), out.end(),
            [](const Declaration& a, const Declaration& b) { return a.row.name < b.row.name; });
  return out;
}

std::vector<sdk::plugin::Command> getPluginCommands(const std::vector<Declaration>& commands) {
  std::vector<sdk::plugin::Command> out;
  out.reserve(commands.size());
  for (const auto& [c, action, checks] : commands) {
    sdk::plugin::Command pc;
    pc.Namespace = kNamespace;
    pc.Name = c.name;
    // The host record carries one alias: the first declared, or empty.
    pc.Alias = c.aliases.empty() ? "" : c.aliases.front();
    pc.Description = c.description;
    // The argument explanation follows the usage line, as in "... image IMAGE_ID [--json]" then
    // "\n\n   IMAGE_ID: ...".
    pc.Usage = c.usage + c.args_usage;
    std::vector<sdk::plugin::Flag> flags;
    flags.reserve(c.flags.size());
    for (const auto& f : c.flags) {
      // Name, usage text, whether it takes a value, and false for hidden on every option.
      flags.push_back(sdk::plugin::Flag{f.name, f.usage, f.TakesValue(), false});
    }
    pc.Flags = std::move(flags);
    pc.Hidden = c.hidden;
    out.push_back(std::move(pc));
  }
  return out;
}

}  // namespace qi::plugin::metadata
