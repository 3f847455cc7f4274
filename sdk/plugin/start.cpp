#include "sdk/plugin/start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/json/json.h"
#include "platform/model/model.h"
#include "sdk/env/env.h"
#include "sdk/i18n/translate.h"

namespace qi::sdk::plugin {
namespace {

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
  return platform::model::ToJSON(m, platform::json::WriteOptions{.indent = 0, .escape_html = true});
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
  std::string name = plugin.Name();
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
