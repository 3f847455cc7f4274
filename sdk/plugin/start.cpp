#include "sdk/plugin/start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/json/json.h"
#include "sdk/env/env.h"
#include "sdk/i18n/translate.h"

namespace qi::sdk::plugin {
namespace {

using platform::json::Writer;

void WriteVersion(Writer& w, const VersionType& v) {
  w.BeginObject();
  w.Key("Major").Int(v.Major);
  w.Key("Minor").Int(v.Minor);
  w.Key("Build").Int(v.Build);
  w.EndObject();
}

void WriteTexts(Writer& w, const std::optional<std::vector<std::string>>& list) {
  if (!list) {
    w.Null();
    return;
  }
  w.BeginArray();
  for (const auto& s : *list) w.String(s);
  w.EndArray();
}

template <class T, class F>
void WriteList(Writer& w, const std::optional<std::vector<T>>& list, F write_one) {
  if (!list) {
    w.Null();
    return;
  }
  w.BeginArray();
  for (const auto& item : *list) write_one(w, item);
  w.EndArray();
}

void WriteFlag(Writer& w, const Flag& f) {
  w.BeginObject();
  w.Key("Name").String(f.Name);
  w.Key("Description").String(f.Description);
  w.Key("HasValue").Bool(f.HasValue);
  w.Key("Hidden").Bool(f.Hidden);
  w.EndObject();
}

void WriteCommand(Writer& w, const Command& c) {
  w.BeginObject();
  w.Key("Namespace").String(c.Namespace);
  w.Key("Name").String(c.Name);
  w.Key("Alias").String(c.Alias);
  w.Key("Aliases");
  WriteTexts(w, c.Aliases);
  w.Key("Description").String(c.Description);
  w.Key("Usage").String(c.Usage);
  w.Key("Flags");
  WriteList(w, c.Flags, WriteFlag);
  w.Key("Hidden").Bool(c.Hidden);
  w.Key("Stage").String(c.Stage);
  w.EndObject();
}

void WriteNamespace(Writer& w, const Namespace& n) {
  w.BeginObject();
  w.Key("ParentName").String(n.ParentName);
  w.Key("Name").String(n.Name);
  w.Key("Aliases");
  WriteTexts(w, n.Aliases);
  w.Key("Description").String(n.Description);
  w.Key("Stage").String(n.Stage);
  w.EndObject();
}

// Writes all of data to the file descriptor, retrying after interruptions
// and partial writes; gives up silently on any other failure.
void WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

bool IsMetadataRequest(const std::vector<std::string>& args) {
  return args.size() == 1 && args[0] == "SendMetadata";
}

std::optional<std::string> EncodeMetadata(const PluginMetadata& m) {
  std::string out;
  platform::json::WriteOptions options;
  options.indent = 0;
  options.escape_html = true;
  Writer w(out, options);
  w.BeginObject();
  w.Key("Name").String(m.Name);
  w.Key("Aliases");
  WriteTexts(w, m.Aliases);
  w.Key("Version");
  WriteVersion(w, m.Version);
  w.Key("MinCliVersion");
  WriteVersion(w, m.MinCliVersion);
  w.Key("Namespaces");
  WriteList(w, m.Namespaces, WriteNamespace);
  w.Key("Commands");
  WriteList(w, m.Commands, WriteCommand);
  w.Key("SDKVersion");
  WriteVersion(w, m.SDKVersion);
  w.Key("DelegateBashCompletion").Bool(m.DelegateBashCompletion);
  w.EndObject();
  if (w.failed()) return std::nullopt;
  return out;
}

std::optional<std::string> MetadataAnswer(Plugin& plugin, std::string* error) {
  PluginMetadata metadata = plugin.GetMetadata();
  metadata.SDKVersion = VersionType{env::CurrentSDKVersion.Major, env::CurrentSDKVersion.Minor,
                                    env::CurrentSDKVersion.Build};
  auto answer = EncodeMetadata(metadata);
  if (!answer && error != nullptr) *error = "the plug-in metadata cannot be written as JSON";
  return answer;
}

void StartWithArgs(Plugin& plugin, const std::vector<std::string>& args) {
  if (IsMetadataRequest(args)) {
    std::string error;
    auto answer = MetadataAnswer(plugin, &error);
    if (!answer) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    WriteAll(STDOUT_FILENO, *answer);
    return;
  }
  // A command run: the plug-in's name chooses its directory in the host's
  // configuration.
  std::string name = plugin.GetMetadata().Name;
  std::unique_ptr<PluginContext> context = InitPluginContext(name);
  // The SDK's own texts follow the host's language from here on.
  i18n::UseLocale(context->Locale());
  plugin.Run(*context, args);
}

void Start(Plugin& plugin, int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  StartWithArgs(plugin, args);
}

}  // namespace qi::sdk::plugin
