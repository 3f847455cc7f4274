// Resource commands as declarations. Most commands are one of three shapes:
//
//   a listing   progress line, one request for the list, a table of the
//               listed items or the answer as JSON; with --long the details
//               of every item, one request after another, as a wider table
//               or a JSON array;
//   a show      one argument naming a resource, progress line, one request,
//               its detail view or its JSON;
//   a change    one argument, flag checks that build the request, progress
//               line, one request, then per success status a sentence and
//               the detail view (or the JSON), or "OK" and a sentence.
//
// A command of one of these shapes declares its texts, operations, parameter
// members and columns and hands them to RunListing, RunShow or RunChange;
// the runners carry the argument check, the progress line, the request with
// the run's credentials, the failure paths, the empty-answer fallback, the
// list-with-details loop and the JSON-or-table choice. The operation types
// (client/<tag>/<operation>.h, XxxOperation) give the runners their
// parameter and result types; a family includes only its own tag.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/quelt_zazo_api_client.h"
#include "models/model.h"
#include "platform/cli/cli.h"
#include "platform/json/json.h"
#include "platform/runtime/runtime.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/command.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::shared {

using platform::runtime::IsSharedPtr;

// ---------------------------------------------------------------------------
// Calling operations

// A parameter record of operation Op for this run: the default time-out and,
// when the operation names one, the targeted cloud instance.
template <class Op>
typename Op::Params NewParams(const Command& cmd) {
  typename Op::Params params;
  if constexpr (requires { params.CloudInstanceID; }) params.CloudInstanceID = utils::GetInstanceID(*cmd.Context);
  return params;
}

// Sends the operation of a parameter record through the tag client that
// serves it, with the run's bearer token and CRN unless the operation takes
// no authorisation.
template <class Params>
auto Call(const Command& cmd, const Params& params) {
  auto& tag = TagOf(cmd.Client, params);
  if constexpr (requires(const platform::runtime::AuthorizationWriter& auth) { Send(tag, params, auth); }) {
    return Send(tag, params, utils::BearerTokenAndCRN(*cmd.Context));
  } else {
    return Send(tag, params);
  }
}

// The number of success slots of an operation's result (the last slot is the
// error).
template <class Result>
inline constexpr size_t kSuccessSlots = std::tuple_size_v<Result> - 1;

template <class Result>
const platform::runtime::ErrorPtr& ErrorOf(const Result& result) {
  return std::get<kSuccessSlots<Result>>(result);
}

// Calls f with the first filled success record; false when none is filled.
template <class Result, class F>
bool WithSuccess(const Result& result, F&& f) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return ((std::get<I>(result) ? (f(*std::get<I>(result)), true) : false) || ...);
  }(std::make_index_sequence<kSuccessSlots<Result>>());
}

// The payload a success record holds: the record itself for one held by
// reference (an empty record when the answer had no body), else the value
// as decoded.
template <class P>
const auto& PayloadOf(const P& payload) {
  if constexpr (IsSharedPtr<P>::value) {
    static const typename P::element_type kEmpty{};
    return payload ? *payload : kEmpty;
  } else {
    return payload;
  }
}

// The type PayloadOf gives for the first success status of operation Op.
template <class Op>
using FirstPayload = std::remove_cvref_t<decltype(PayloadOf(
    std::declval<typename std::tuple_element_t<0, typename Op::Result>::element_type>().Payload))>;

// Reports a failed request: the Failed line when the command has one, then
// the error's text (or the re-login message).
[[nodiscard]] cli::Error FailRequest(UI& ui, std::string_view failure, const platform::runtime::ErrorPtr& error);

// ---------------------------------------------------------------------------
// Tables

// One column: its heading and how an item fills its cell.
template <class Item>
struct Column {
  std::string heading;
  std::function<std::string(const Item&)> cell;
};

template <class Item>
std::vector<std::string> Headings(const std::vector<Column<Item>>& columns) {
  std::vector<std::string> out;
  out.reserve(columns.size());
  for (const auto& c : columns) out.push_back(c.heading);
  return out;
}

template <class Item>
std::vector<std::string> Cells(const std::vector<Column<Item>>& columns, const Item& item) {
  std::vector<std::string> out;
  out.reserve(columns.size());
  for (const auto& c : columns) out.push_back(c.cell(item));
  return out;
}

// Prints the items of a list (null entries as a row of "-"), letting each go
// once its row is made.
template <class Item>
void PrintList(UI& ui, const std::vector<Column<Item>>& columns, std::vector<std::optional<Item>>&& items) {
  PrintTable(ui, Headings(columns), std::move(items), [&](const std::optional<Item>& item) {
    if (!item) return std::vector<std::string>(columns.size(), std::string(kAbsent));
    return Cells(columns, *item);
  });
}

// ---------------------------------------------------------------------------
// Listings

// What --json writes for a listing without --long: the operation's whole
// success record ({"Payload": ...}) or only the list of the payload.
enum class ListJSON { kRecord, kItems };

// A listing: ListOp's payload holds the items as a list member.
template <class ListOp, class Item>
struct Listing {
  using Params = typename ListOp::Params;
  using Payload = FirstPayload<ListOp>;

  // The one argument, when the listing is of one resource's items: the text
  // when it is missing, where it goes and its name in the progress text. No
  // argument is looked at when missing is empty.
  std::string_view missing = {};
  std::string Params::*argument = nullptr;
  std::string_view entity = {};
  // Fills what else the request names (a tenant, say).
  void (*fill)(Params&, const Command&) = nullptr;

  std::string_view progress;      // printed unless --json
  std::string_view failure = {};  // the Failed line of a failed listing request
  std::optional<std::vector<std::optional<Item>>> Payload::*items = nullptr;
  std::vector<Column<Item>> columns;
  ListJSON json = ListJSON::kRecord;
};

// The --long form of a listing: each item fetched again by its id through
// DetailOp, one request after another, shown in a wider table or as a JSON
// array of the fetched records.
template <class Item, class DetailOp, class Detail>
struct Details {
  using Params = typename DetailOp::Params;

  const std::optional<std::string> Item::*id;  // the item's id
  std::string Params::*detail_id;              // where it goes in the request
  std::vector<Column<Detail>> columns;
  // A failed fetch is skipped with this warning (the id under warning_key,
  // in the entity colour); or, when failure is set, it ends the command with
  // that Failed line. An entry without an id is skipped, with the warning
  // when there is one.
  std::string_view warning = {};
  std::string warning_key = {};
  std::string_view failure = {};
};

struct NoDetails {};

template <class Item, class DetailOp, class Detail>
cli::MaybeError ListDetails(Command& cmd, cli::Context& run, const std::optional<std::vector<std::optional<Item>>>* items,
                            const Details<Item, DetailOp, Detail>& spec) {
  UI& ui = *cmd.UI;
  using Fetch = Fetched<std::shared_ptr<Detail>>;
  std::vector<std::shared_ptr<Detail>> details;
  static const std::vector<std::optional<Item>> kNone;
  auto id_of = [&spec](const Item& item) -> const std::optional<std::string>& { return item.*spec.id; };
  auto fetch = [&](const std::string& id) -> Fetch {
    auto params = NewParams<DetailOp>(cmd);
    params.*spec.detail_id = id;
    auto got = Call(cmd, params);
    const auto& fetched = std::get<0>(got);
    if (!ErrorOf(got) && fetched && fetched->Payload) return {fetched->Payload, std::nullopt};
    if (!spec.failure.empty()) return {std::nullopt, FailRequest(ui, spec.failure, ErrorOf(got))};
    return {};
  };
  if (auto failed = FetchEach(ui, items && *items ? **items : kNone, id_of, fetch, spec.warning, spec.warning_key,
                              details)) {
    return failed;
  }
  if (WantsJSON(run)) {
    return utils::WriteJSONWith(
        [&](platform::json::Writer& w) {
          w.BeginArray();
          for (const auto& d : details) models::WriteJSON(w, *d);
          w.EndArray();
        },
        ui);
  }
  auto table = NewTable(ui, Headings(spec.columns));
  for (auto& d : details) {
    table->Add(Cells(spec.columns, *d));
    d.reset();
  }
  table->Print();
  return std::nullopt;
}

template <class ListOp, class Item, class D = NoDetails>
cli::MaybeError RunListing(Command& cmd, cli::Context& run, const Listing<ListOp, Item>& spec,
                           const D& details = {}) {
  UI& ui = *cmd.UI;
  auto params = NewParams<ListOp>(cmd);
  Values values;
  if (!spec.missing.empty()) {
    auto arg = OneArgument(run);
    if (!arg) return Fail(ui, spec.missing);
    params.*spec.argument = *arg;
    values[std::string(spec.entity)] = *arg;
  }
  if (spec.fill) spec.fill(params, cmd);
  if (!WantsJSON(run)) ProgressWith(ui, *cmd.Context, spec.progress, values, true);
  auto result = Call(cmd, params);
  const auto& listed = std::get<0>(result);
  if (ErrorOf(result) || !listed) return FailRequest(ui, spec.failure, ErrorOf(result));
  static_assert(IsSharedPtr<std::remove_cvref_t<decltype(listed->Payload)>>::value, "a listing's payload is a record");
  std::optional<std::vector<std::optional<Item>>>* items =
      listed->Payload ? &((*listed->Payload).*spec.items) : nullptr;

  if constexpr (!std::is_same_v<D, NoDetails>) {
    if (WantsLong(run)) return ListDetails(cmd, run, items, details);
  }
  if (WantsJSON(run)) {
    if (spec.json == ListJSON::kItems) {
      static const std::optional<std::vector<std::optional<Item>>> kNone;
      return utils::WriteJSON(items ? *items : kNone, ui);
    }
    return utils::WriteJSONWith([&](platform::json::Writer& w) { listed->WriteJSON(w); }, ui);
  }
  std::vector<std::optional<Item>> rows;
  if (items && *items) rows = std::move(**items);
  PrintList(ui, spec.columns, std::move(rows));
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Showing one resource

template <class Op>
struct Show {
  using Params = typename Op::Params;

  std::string_view missing;          // the text when the one argument is missing
  std::string Params::*argument;     // where the argument goes
  std::string_view entity;           // the name of the argument in the progress text
  bool entity_colored = true;        // the argument in the entity colour in the progress text
  void (*fill)(Params&, const Command&) = nullptr;
  std::string_view progress;         // printed unless --json
  std::string_view failure = {};     // the Failed line of a failed request
};

// view(payload) prints the answer when --json is not given.
template <class Op, class View>
cli::MaybeError RunShow(Command& cmd, cli::Context& run, const Show<Op>& spec, View&& view) {
  UI& ui = *cmd.UI;
  auto arg = OneArgument(run);
  if (!arg) return Fail(ui, spec.missing);
  auto params = NewParams<Op>(cmd);
  params.*spec.argument = *arg;
  if (spec.fill) spec.fill(params, cmd);
  if (!WantsJSON(run)) ProgressWith(ui, *cmd.Context, spec.progress, {{std::string(spec.entity), *arg}}, spec.entity_colored);
  auto result = Call(cmd, params);
  const auto& got = std::get<0>(result);
  if (ErrorOf(result) || !got) return FailRequest(ui, spec.failure, ErrorOf(result));
  const auto& payload = PayloadOf(got->Payload);
  if (WantsJSON(run)) return utils::WriteJSON(payload, ui);
  view(payload);
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Changes

// What the command prints for one success status.
struct Answer {
  int status;
  // Said before the view (or before the JSON is written, not at all); with
  // done, said after "OK" instead of any view or JSON.
  std::string_view text = {};
  bool done = false;
  // The values in the text in the entity colour.
  bool colored = true;
};

template <class Op>
struct Change {
  using Params = typename Op::Params;

  std::string_view missing;                // the text when the one argument is missing
  std::string_view entity;                 // the name of the argument in the texts
  std::string Params::*argument = nullptr; // where the argument goes, when the request names it
  void (*fill)(Params&, const Command&) = nullptr;  // fills what else the request names (a tenant, say)
  std::string_view progress;
  bool progress_always = false;            // else only without --json
  std::string_view failure = {};           // the Failed line of a failed request
  std::vector<Answer> answers;
  // The failure when no success record came back; without it, the failure
  // of the (absent) error.
  std::string_view nothing = {};
};

// What the flags and argument make of the request: a failure text (English)
// when they cannot make one, else nothing; it may add named values for the
// texts.
template <class Params>
using Build = std::function<std::optional<std::string_view>(Params& params, Values& values)>;

// The view of a change that shows no record.
inline constexpr auto kNoView = [](const auto&) {};

template <class Op, class View>
cli::MaybeError RunChange(Command& cmd, cli::Context& run, const Change<Op>& spec,
                          const Build<typename Op::Params>& build, View&& view) {
  UI& ui = *cmd.UI;
  auto arg = OneArgument(run);
  if (!arg) return Fail(ui, spec.missing);
  auto params = NewParams<Op>(cmd);
  if (spec.argument) params.*spec.argument = *arg;
  if (spec.fill) spec.fill(params, cmd);
  Values values{{std::string(spec.entity), *arg}};
  if (build) {
    if (auto failure = build(params, values)) return Fail(ui, *failure);
  }
  if (spec.progress_always || !WantsJSON(run)) ProgressWith(ui, *cmd.Context, spec.progress, values, true);
  auto result = Call(cmd, params);
  if (ErrorOf(result)) return FailRequest(ui, spec.failure, ErrorOf(result));
  cli::MaybeError out;
  bool answered = WithSuccess(result, [&](const auto& record) {
    const Answer* answer = nullptr;
    for (const auto& a : spec.answers) {
      if (a.status == record.kStatus) answer = &a;
    }
    Values shown = answer && answer->colored ? Entities(values) : OneLine(values);
    if (answer && answer->done) {
      out = Done(ui, answer->text, shown);
      return;
    }
    const auto& payload = PayloadOf(record.Payload);
    if (WantsJSON(run)) {
      out = utils::WriteJSON(payload, ui);
      return;
    }
    if (answer && !answer->text.empty()) ui.Say(i18n::T(answer->text, shown));
    view(payload);
  });
  if (!answered) {
    if (spec.nothing.empty()) return utils::FailGotError(nullptr, ui);
    return Fail(ui, spec.nothing);
  }
  return out;
}

}  // namespace qi::plugin::commands::shared
