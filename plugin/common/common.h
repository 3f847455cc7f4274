// What the command families share: the record of terminal UI, plug-in
// context and API client that every family has the shape of, and the owner
// table of the owner commands.
#pragma once

#include <string>

#include "client/quelt_zazo_api_client.h"
#include "models/host_info.h"
#include "sdk/plugin/context.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::common {

struct UIWithContextAndClient {
  sdk::terminal::UI* UI = nullptr;
  sdk::plugin::PluginContext* Context = nullptr;
  client::QueltZazoAPI Client;
};

// The API client of a command run: on the service API host of the targeted
// service instance, base path "/", over the run's HTTP client.
client::QueltZazoAPI NewAPIClient(sdk::plugin::PluginContext& context);

// A record with a new API client for this run.
UIWithContextAndClient NewUIWithContextAndClient(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The translated column headings of the owner tables, fixed on first use.
struct OwnerHeadings {
  std::string Email, ID, IsKvoer, Name, QVMInstanceID, QVMName, GlintbaseIDs;
};
const OwnerHeadings& Headings();

// One row per virtual server on the host: id, name, owner's email, whether
// the owner is a Kvoer, the owner's Glintbase ids; "-" for what is absent.
void PrintHostOwnerInfo(sdk::terminal::UI& ui, const models::HostInfo& host);

}  // namespace qi::plugin::common
