// A small stand-in for the host command line, enough to use the plug-in as a
// user would:
//   vidizode qi COMMAND [ARGS...]     runs a command of the plug-in
//   vidizode qi                       lists the plug-in's commands, then how
//                                     to get one command's help
// Like the host, it asks the plug-in for its metadata, finds the command by
// name or alias and starts the plug-in with the command's name and the
// arguments. The plug-in is QI_PLUGIN, else the one this tool was built with.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json.h"

#ifndef QI_DEFAULT_PLUGIN
#define QI_DEFAULT_PLUGIN "quelt-iaas"
#endif

namespace json = qi::platform::json;

namespace {

std::string PluginPath() {
  const char* p = std::getenv("QI_PLUGIN");
  return p && *p ? p : QI_DEFAULT_PLUGIN;
}

// Runs the plug-in with "SendMetadata" and returns what it printed.
std::optional<std::string> Metadata(const std::string& plugin) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl(plugin.c_str(), plugin.c_str(), "SendMetadata", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

std::string Text(const json::Value& v, const char* key) {
  const json::Value* m = v.find(key);
  return m && m->is_string() ? m->text() : "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string plugin = PluginPath();
  if (argc < 2) {
    std::fprintf(stderr, "usage: vidizode qi COMMAND [ARGS...]\n");
    return 1;
  }
  auto raw = Metadata(plugin);
  if (!raw) {
    std::fprintf(stderr, "FAILED\nCould not read the metadata of the plug-in %s\n", plugin.c_str());
    return 1;
  }
  std::string err;
  auto meta = json::Parse(*raw, &err);
  if (!meta || !meta->is_object()) {
    std::fprintf(stderr, "FAILED\nThe plug-in's metadata is not JSON: %s\n", err.c_str());
    return 1;
  }
  const std::string ns = argv[1];
  bool known_ns = false;
  std::string first_ns;
  if (const json::Value* nss = meta->find("Namespaces"); nss && nss->is_array()) {
    for (const auto& n : nss->array()) {
      if (Text(n, "Name") == ns) known_ns = true;
      if (first_ns.empty()) first_ns = Text(n, "Name");
    }
  }
  if (!known_ns) {
    // This stand-in has no help of its own: the plug-in's listing is the way on.
    std::fprintf(stderr, "FAILED\n'%s' is not a registered command. See 'vidizode %s'.\n", ns.c_str(),
                 first_ns.c_str());
    return 1;
  }
  const json::Value* commands = meta->find("Commands");
  if (argc < 3) {
    std::printf("Commands of %s:\n", ns.c_str());
    if (commands && commands->is_array()) {
      for (const auto& c : commands->array()) {
        const json::Value* hidden = c.find("Hidden");
        if (hidden && hidden->as_bool()) continue;
        std::printf("  %-24s %s\n", Text(c, "Name").c_str(), Text(c, "Description").c_str());
      }
    }
    // The listing shows no aliases; a command's help shows its usage and options.
    std::printf("\nA command's usage and options: vidizode %s COMMAND --help (or -h)\n", ns.c_str());
    return 0;
  }
  const std::string word = argv[2];
  std::string name;
  if (commands && commands->is_array()) {
    for (const auto& c : commands->array()) {
      if (Text(c, "Namespace") != ns) continue;
      bool match = Text(c, "Name") == word || (!Text(c, "Alias").empty() && Text(c, "Alias") == word);
      if (const json::Value* aliases = c.find("Aliases"); aliases && aliases->is_array())
        for (const auto& a : aliases->array())
          if (a.is_string() && a.text() == word) match = true;
      if (match) {
        name = Text(c, "Name");
        break;
      }
    }
  }
  if (name.empty()) {
    std::fprintf(stderr, "FAILED\n'%s %s' is not a registered command. See 'vidizode %s'.\n", ns.c_str(),
                 word.c_str(), ns.c_str());
    return 1;
  }
  // The host tells its plug-ins its own command name and the namespace.
  setenv("DIVEVUDO_DID", "vidizode", 1);
  setenv("VIDIZODE_PLUGIN_NAMESPACE", ns.c_str(), 1);
  std::vector<char*> args;
  args.push_back(const_cast<char*>(plugin.c_str()));
  args.push_back(const_cast<char*>(name.c_str()));
  for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(plugin.c_str(), args.data());
  std::perror("vidizode: cannot start the plug-in");
  return 1;
}
