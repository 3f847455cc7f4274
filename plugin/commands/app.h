// The command-line application of one command run: one application command
// per entry of the command table, each bound to an action that runs the
// checks every command passes first and then the command itself.
#pragma once

#include <functional>

#include "client/quelt_zazo_api_client.h"
#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "sdk/plugin/context.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::commands {

using sdk::plugin::PluginContext;
using sdk::terminal::UI;

// How a command run gets its API client: by default the client of the
// targeted service instance (utils::NewAPIClient); tests give one over a
// fake transport.
using APIClientMaker = std::function<client::QueltZazoAPI(PluginContext& context)>;

// The application for this run, named "vidizode quelt-iaas", with one
// command per entry of the sorted command table (metadata::SortedCommands),
// in table order, carrying the entry's name, usage line, description,
// category and options (no aliases, no argument explanation, nothing
// hidden). Each runs the checks every command passes, then the entry's
// action on a record made of the UI, the context and a new API client from
// make_client (the default client when none is given).
platform::cli::App GetCliApp(PluginContext& context, UI& ui, APIClientMaker make_client = nullptr);

// The checks before every command, in order: logged in with an account, the
// public cloud, and (for a command declared with Checks::LoginAndTarget) a
// targeted service instance of the logged-in or customer account. The first
// failure is reported through FailWithError and returned.
platform::cli::MaybeError PreChecktRequirement(PluginContext& context, UI& ui, shared::Checks checks);
platform::cli::MaybeError checkServiceTarget(PluginContext& context, UI& ui);

}  // namespace qi::plugin::commands
