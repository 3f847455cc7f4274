/*
 * Tests the command table Init builds: its sorted names, the agreement of names, aliases, usage
 * lines and declared options, the host records made from it, and the namespace and help template.
 * SetUpTestSuite runs Init once, so every test reads the same SortedCommands, PluginNamespace and
 * PluginHelpTemplate. UsageOptions pulls option names out of a usage line so the declared flags
 * can be compared with what users are shown; an exception list records the one known mismatch and
 * is itself checked to still hold.
 */
#include "plugin/metadata/metadata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qi::plugin::metadata {
namespace {

// The names of the options a usage line shows: each "--" followed by letters,
// digits and hyphens.
std::set<std::string> UsageOptions(const std::string& usage) {
  // Letters, digits and hyphens only: "[--name NEW_NAME]" yields "name", stopping at the blank.
  auto part_of_name = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  };
  std::set<std::string> out;
  size_t at = 0;
  while ((at = usage.find("--", at)) != std::string::npos) {
    size_t begin = at + 2, end = begin;
    while (end < usage.size() && part_of_name(usage[end])) ++end;
    if (end > begin) out.insert(usage.substr(begin, end - begin));
    // Resuming at end moves at least two past the last find, so the loop always ends, even on a
    // bare "--".
    at = end;
  }
  return out;
}

class MetadataTest : public testing::Test {
 protected:
  // Once per suite: Init fills the globals every test here reads.
  static void SetUpTestSuite() { Init(); }

  static const sdk::plugin::Command& Find(const std::vector<sdk::plugin::Command>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.Name == name; });
    // The failure message names the command that was not found.
    EXPECT_NE(it, list.end()) << name;
    return *it;
  }
};

TEST_F(MetadataTest, CommandsAreSortedByName) {
  // Byte order puts "image" first, as a prefix, and "images" after every "image-..." name, since
  // '-' sorts before 's'.
  const std::vector<std::string> want = {
      "host-owner", "image", "image-create", "image-delete", "image-export", "image-import", "image-list-catalog",
      "images", "instance", "instance-capture", "instance-create", "instance-delete", "instance-get-console",
      "instance-hard-reboot", "instance-list-volumes", "instance-owner", "instance-soft-reboot", "instance-start",
      "instance-stop", "instance-update", "instances", "key", "key-create", "key-delete", "key-update", "keys",
      "network", "network-create-private", "network-create-public", "network-delete", "network-update", "networks",
      "region-owner", "service-list", "service-target", "storage-types", "volume", "volume-attach",
      "volume-create", "volume-delete", "volume-detach", "volume-update", "volumes"};
  std::vector<std::string> got;
  for (const auto& c : SortedCommands) got.push_back(c.row.name);
  EXPECT_EQ(got, want);
  // getCommands gives a new list each time, equal to the one Init kept.
  auto again = getCommands();
  ASSERT_EQ(again.size(), SortedCommands.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].row.name, SortedCommands[i].row.name);
}

// The parts of the whole table agree with each other: what the host and the
// user see of one command (name, alias, usage line, options) fits the others.
TEST_F(MetadataTest, CommandTablePartsAgree) {
  // Options a command declares that its usage line leaves out, and the
  // reverse, each as the command's published usage line has it.
  struct Exception {
    std::string command, option;
    bool declared;  // declared but not in the usage line; else the reverse
    // Shown in both failure messages, so a reader learns why the mismatch is allowed.
    const char* reason;
  };
  // Each entry is checked at the end against the table, so one that no longer matches fails the
  // test.
  const std::vector<Exception> exceptions = {
      {"instance-create", "storage-type", true,
       "the usage line users know for instance-create has never shown --storage-type, an option only a deployment "
       "of a stock image needs"},
  };
  // True only when command, option and direction all match; the same option the other way round is
  // not excused.
  auto excepted = [&](const std::string& command, const std::string& option, bool declared) {
    return std::any_of(exceptions.begin(), exceptions.end(), [&](const Exception& e) {
      return e.command == command && e.option == option && e.declared == declared;
    });
  };

  const std::vector<Declaration> table = getCommands();
  std::map<std::string, std::string> names;    // name -> the command of that name
  std::map<std::string, std::string> aliases;  // alias -> the command it is an alias of
  for (const auto& d : table) {
    const platform::cli::Command& c = d.row;
    // emplace leaves an existing name in place and returns false, which flags a duplicate.
    EXPECT_TRUE(names.emplace(c.name, c.name).second) << "two commands named " << c.name;
    // The host record keeps only the first alias, so a second one would never reach the host.
    EXPECT_LE(c.aliases.size(), 1u) << c.name;
    for (const auto& alias : c.aliases) {
      EXPECT_FALSE(alias.empty()) << c.name;
      // Aliases are unique across commands; at points to the earlier owner for the message.
      auto [at, added] = aliases.emplace(alias, c.name);
      EXPECT_TRUE(added) << "alias " << alias << " of " << c.name << " is already the alias of " << at->second;
    }
    EXPECT_FALSE(c.description.empty()) << c.name;
    EXPECT_FALSE(c.category.empty()) << c.name;
    // An argument explanation, when present, starts with an empty line and three blanks, as the
    // usage strings below show.
    EXPECT_TRUE(c.args_usage.empty() || c.args_usage.starts_with("\n\n   ")) << c.name;
    // The usage line names the command, then its arguments and options.
    const std::string start = commands::shared::cliprefix() + c.name;
    // The prefix plus name must stand alone or be followed by a blank, so "${COMMAND_NAME} qi
    // images" does not pass for the command "image".
    EXPECT_TRUE(c.usage == start || c.usage.starts_with(start + " ")) << c.name << ": " << c.usage;

    std::set<std::string> declared;
    for (const auto& f : c.flags) EXPECT_TRUE(declared.insert(f.name).second) << c.name << " declares --" << f.name << " twice";
    // Options are read from the usage line only, never from the argument explanation.
    const std::set<std::string> shown = UsageOptions(c.usage);
    // Each option the usage line shows must be declared, unless excused as shown-only.
    for (const auto& name : shown) {
      EXPECT_TRUE(declared.count(name) || excepted(c.name, name, false))
          << "the usage line of " << c.name << " names --" << name << ", which the command does not declare";
    }
    // And each declared option must be shown, unless excused as declared-only, like
    // instance-create's storage-type.
    for (const auto& name : declared) {
      EXPECT_TRUE(shown.count(name) || excepted(c.name, name, true))
          << c.name << " declares --" << name << ", which its usage line leaves out";
    }
  }
  // Checked after every command is seen, so an alias clashes with a name whichever was declared
  // first.
  for (const auto& [alias, command] : aliases) {
    EXPECT_FALSE(names.count(alias)) << "alias " << alias << " of " << command << " is the name of a command";
  }
  // Each exception still stands.
  for (const auto& e : exceptions) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& d) { return d.row.name == e.command; });
    ASSERT_NE(it, table.end()) << e.command;
    const bool declared = std::any_of(it->row.flags.begin(), it->row.flags.end(),
                                      [&](const auto& f) { return f.name == e.option; });
    const bool shown = UsageOptions(it->row.usage).count(e.option) > 0;
    // Both directions: the option is still declared and still missing from the usage line, or the
    // reverse, exactly as the entry says.
    EXPECT_EQ(declared, e.declared) << e.command << " --" << e.option << ": " << e.reason;
    EXPECT_EQ(shown, !e.declared) << e.command << " --" << e.option << ": " << e.reason;
  }
}

TEST_F(MetadataTest, PluginCommandRecords) {
  auto cmds = getPluginCommands(SortedCommands);
  // The same 43 names the sorted-names test lists.
  ASSERT_EQ(cmds.size(), 43u);
  struct Case {
    const char* name;
    const char* alias;
    bool hidden;
    // nullptr leaves the usage unchecked; only alias, hidden and the flag count are compared.
    const char* usage;
    // The number of declared options; instance-start has none, not even --json.
    size_t flag_count;
  } cases[] = {
      {"image", "img", false,
       "${COMMAND_NAME} qi image IMAGE_ID [--json]\n\n   IMAGE_ID: The unique identifier or name of the image", 1},
      {"service-list", "sl", false, "${COMMAND_NAME} qi service-list [--json]", 1},
      {"instance-start", "instr", false,
       "${COMMAND_NAME} qi instance-start INSTANCE_ID\n\n   INSTANCE_ID: The unique identifier or name of the instance",
       0},
      {"key", "", false, "${COMMAND_NAME} qi key KEY_NAME [--json]\n\n   KEY_NAME: The name of the key", 1},
      {"keys", "", false, "${COMMAND_NAME} qi keys [--json]", 1},
      {"host-owner", "hsto", true, "${COMMAND_NAME} qi host-owner HOSTNAME [--json]", 1},
      {"region-owner", "ro", true, "${COMMAND_NAME} qi region-owner [--json]", 1},
      {"instance-owner", "ino", true,
       "${COMMAND_NAME} qi instance-owner INSTANCE_ID [--json]\n\n   INSTANCE_ID: The unique identifier or name of the "
       "instance",
       1},
      {"instance-capture", "incap", false, nullptr, 7},
      {"instance-create", "inc", false, nullptr, 17},
  };
  for (const auto& c : cases) {
    const auto& got = Find(cmds, c.name);
    EXPECT_EQ(got.Namespace, "qi");
    EXPECT_EQ(got.Alias, c.alias) << c.name;
    // getPluginCommands fills only Alias; the Aliases list stays unset.
    EXPECT_FALSE(got.Aliases.has_value()) << c.name;
    EXPECT_EQ(got.Hidden, c.hidden) << c.name;
    EXPECT_EQ(got.Stage, "");
    if (c.usage != nullptr) {
      EXPECT_EQ(got.Usage, c.usage) << c.name;
    }
    ASSERT_TRUE(got.Flags.has_value()) << c.name;
    EXPECT_EQ(got.Flags->size(), c.flag_count) << c.name;
  }
  const auto& create = Find(cmds, "instance-create");
  // --json is the last option of instance-create and is a switch, taking no value.
  EXPECT_EQ(create.Flags->back().Name, "json");
  EXPECT_FALSE(create.Flags->back().HasValue);
  EXPECT_EQ(create.Flags->back().Description, "Format output in JSON");
  EXPECT_TRUE((*create.Flags)[1].HasValue);  // memory
  EXPECT_TRUE((*create.Flags)[2].HasValue);  // network, repeatable
  // No option is hidden anywhere, as getPluginCommands passes false for every flag.
  for (const auto& c : cmds) {
    for (const auto& f : *c.Flags) EXPECT_FALSE(f.Hidden);
  }
}

TEST_F(MetadataTest, NamespaceAndHelpTemplate) {
  EXPECT_EQ(PluginNamespace.Name, "qi");
  EXPECT_EQ(PluginNamespace.ParentName, "");
  EXPECT_FALSE(PluginNamespace.Aliases.has_value());
  EXPECT_EQ(PluginNamespace.Description, "Manage Kvo Cloud Quelt Virtual Server service");
  EXPECT_EQ(commands::shared::cliprefix(), "${COMMAND_NAME} qi ");

  // The help of an application command: no aliases, no argument explanation.
  auto it = std::find_if(SortedCommands.begin(), SortedCommands.end(),
                         [](const auto& c) { return c.row.name == "volume-update"; });
  ASSERT_NE(it, SortedCommands.end());
  // Only four fields are copied, so aliases and args_usage stay empty and the NAME line shows no
  // ", alias".
  platform::cli::Command app_command;
  app_command.name = it->row.name;
  app_command.usage = it->row.usage;
  app_command.description = it->row.description;
  app_command.flags = it->row.flags;
  std::ostringstream out;
  // Renders the template as the application does, so the translated headings and the with and
  // range blocks are checked together.
  platform::cli::DefaultHelpPrinter(out, PluginHelpTemplate, platform::cli::App::CommandHelpData(app_command));
  // The "value" after --name and the "(default: 0)" after --size come from how each flag is
  // printed, not from the template text.
  EXPECT_EQ(out.str(),
            "NAME:\nvolume-update - Update a volume\n\n"
            "USAGE:\n${COMMAND_NAME} qi volume-update VOLUME_ID [--bootable] [--name NEW_NAME] [--size NEW_SIZE] "
            "[--shareable] [--json]\n\n"
            "OPTIONS:\n"
            "   --bootable    New volume bootable value\n"
            "   --name value  New name of the volume\n"
            "   --size value  New size of the volume (default: 0)\n"
            "   --shareable   New value for whether volume can be attached to multiple VMs\n"
            "   --json        Format output in JSON\n\n");

  // A command without options has no OPTIONS part.
  app_command = platform::cli::Command{};
  app_command.name = "instance-stop";
  // A placeholder usage; only the layout is under test.
  app_command.usage = "u";
  app_command.description = "Stop a server instance";
  out.str("");
  platform::cli::DefaultHelpPrinter(out, PluginHelpTemplate, platform::cli::App::CommandHelpData(app_command));
  // With no flags the with block is skipped, leaving only the template's final line break after
  // the usage.
  EXPECT_EQ(out.str(), "NAME:\ninstance-stop - Stop a server instance\n\nUSAGE:\nu\n\n");
}

}  // namespace
}  // namespace qi::plugin::metadata
