#include <malloc.h>

#include <csignal>

#include "platform/memory/memory.h"
#include "plugin/api/api.h"
#include "plugin/metadata/metadata.h"
#include "plugin/plugin.h"
#include "sdk/plugin/start.h"

int main(int argc, char** argv) {
  // A closed pipe must never kill the process; writes report it instead.
  std::signal(SIGPIPE, SIG_IGN);

  // One process runs one command and ends. Memory it frees stays with it for
  // its next allocations instead of going back to the system and being
  // faulted in again: a large listing is read in about half the time.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  // The heap pages every command fills at start (the command table, the
  // catalogue, the HTTP library and its libraries when a request is made)
  // made present in one call rather than by a page fault each.
  qi::platform::memory::PrefaultHeap(512 << 10);

  // Start-up, in this order:
  // 1. The command table, the namespace and the help template, translated
  //    once. The locale every text comes from is chosen at the first
  //    translation (plugin/i18n), so before any of them.
  qi::plugin::metadata::Init();

  // 2. The plug-in's version, the platform services of this build and the
  //    plug-in object, then the host contract.
  qi::plugin::PluginVersion = "0.2.8";
  qi::plugin::api::PlatformServices = {QI_RESOURCE_CONTROLLER_URL, QI_RESOURCE_CONTROLLER_TEST_URL,
                                       QI_GLOBAL_CATALOG_URL, QI_GLOBAL_CATALOG_TEST_URL};
  qi::plugin::QueltZazoCliPlugin plugin;
  qi::sdk::plugin::Start(plugin, argc, argv);
  return 0;
}
