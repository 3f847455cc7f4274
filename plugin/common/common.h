// The record every command family is: the terminal UI, the plug-in context
// and the API client of one command run, made afresh for each run.
#pragma once

#include "client/quelt_zazo_api_client.h"
#include "sdk/plugin/context.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::common {

struct UIWithContextAndClient {
  sdk::terminal::UI* UI = nullptr;
  sdk::plugin::PluginContext* Context = nullptr;
  client::QueltZazoAPI Client;
};

// A record with a new API client for this run: on the service API host of
// the targeted service instance (utils::NewAPIClient).
UIWithContextAndClient NewUIWithContextAndClient(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

}  // namespace qi::plugin::common
