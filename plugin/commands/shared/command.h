// The steps every resource command shares: its one argument, its progress
// line, its failures, its "OK" line, its detail views and the list-with-
// details loop of --long. A command method is then mostly a declaration:
// which texts, which requests, which cells (plugin/commands/shared/runners.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/i18n/i18n.h"
#include "sdk/plugin/context.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::commands::shared {

namespace cli = platform::cli;
using i18n::Values;
using sdk::plugin::PluginContext;
using sdk::terminal::UI;

// The one positional argument of a command that names one resource; nullopt
// when there are none, several, or the one is empty.
std::optional<std::string> OneArgument(const cli::Context& run);

// Fails the command with the translation of an English text.
[[nodiscard]] cli::Error Fail(UI& ui, std::string_view english);

// The values as they may stand on the one line of a message: each made
// printable, its line breaks shown as \n and \r and its escape sequences
// shown too (sdk::terminal::PrintableLine). Values from outside (ids, names,
// user arguments) enter messages this way or through Entities.
Values OneLine(Values values);

// OneLine with every value in the entity colour.
Values Entities(Values values);

// Prints the progress line: the translated template filled with the values
// and the account name and user of the run, all one-line (OneLine) and in the
// entity colour.
void Progress(UI& ui, PluginContext& context, std::string_view english, Values values = {});

// The same with the command's own values in the entity colour only when
// colored is true (the account name and user always are); one-line either
// way.
void ProgressWith(UI& ui, PluginContext& context, std::string_view english, const Values& values, bool colored);

// Progress, unless the command was asked for JSON.
void ProgressUnlessJSON(UI& ui, PluginContext& context, const cli::Context& run, std::string_view english,
                        Values values = {});

// Whether the command declares --json and was asked for JSON output.
bool WantsJSON(const cli::Context& run);

// Whether the command declares --long and was asked for every item's
// details.
bool WantsLong(const cli::Context& run);

// Success of a change whose answer is not shown: "OK", then the translated
// text filled with the values as given (one-line through OneLine or
// Entities, coloured or not, as the caller chose).
cli::MaybeError Done(UI& ui, std::string_view english, const Values& values = {});

// A warning whose text came from anywhere (ids and names of the service
// included): the text is printed as it stands, never read as a format.
void Warn(UI& ui, std::string_view text);

// A table of the UI for cells of outside text (every listing, detail view
// and owner table of the commands is one): each cell is made printable as
// it is added (sdk::terminal::PrintableCell), so that a colour sequence a
// server sent is shown, not obeyed, colours on or off, and only the table's
// own colours reach the terminal. Line breaks stay.
std::unique_ptr<sdk::terminal::Table> NewTable(UI& ui, std::vector<std::string> headings);

// A detail view: a table with two empty headings and one row per field.
class DetailView {
 public:
  DetailView& Row(std::string heading, std::string value);
  void Print(UI& ui);

 private:
  std::vector<std::pair<std::string, std::string>> rows_;
};

// Prints a table with the headings and rows made by row(item) for each item.
template <class Items, class RowOf>
void PrintTable(UI& ui, std::vector<std::string> headings, const Items& items, RowOf row) {
  auto table = NewTable(ui, std::move(headings));
  for (const auto& item : items) table->Add(row(item));
  table->Print();
}

// The same for items not needed afterwards: each is let go as soon as its
// row is made, so a long listing is not held twice while it prints.
template <class Item, class RowOf>
void PrintTable(UI& ui, std::vector<std::string> headings, std::vector<Item>&& items, RowOf row) {
  auto table = NewTable(ui, std::move(headings));
  for (auto& item : items) {
    table->Add(row(std::as_const(item)));
    item = Item();
  }
  std::vector<Item>().swap(items);
  table->Print();
}

// What fetching one item's details gave: the details; nothing, and the item
// is skipped; or the failure that ends the command.
template <class Detail>
struct Fetched {
  std::optional<Detail> detail;
  cli::MaybeError failure;
};

// The list-with-details loop of --long: fetches the details of each listed
// item in turn, in the listing's order, through fetch(id), into kept. An
// entry that is null or has no id (an empty id names no item: its request
// would name the collection), and one whose fetch gives nothing, is skipped
// with the warning when there is one (its template filled with the id under
// key, in the entity colour; "-" without an id). A fetch that fails the
// command ends the loop; its failure is returned.
template <class Detail, class Refs, class IdOf, class Fetch>
cli::MaybeError FetchEach(UI& ui, const Refs& refs, IdOf id_of, Fetch fetch, std::string_view warning,
                          const std::string& key, std::vector<Detail>& kept) {
  auto warn = [&](const std::string& id) {
    if (!warning.empty()) Warn(ui, i18n::T(warning, Entities({{key, id}})));
  };
  for (const auto& ref : refs) {
    const std::optional<std::string>* id = ref ? &id_of(*ref) : nullptr;
    if (!id || !*id || (*id)->empty()) {
      warn("-");
      continue;
    }
    Fetched<Detail> got = fetch(**id);
    if (got.failure) return got.failure;
    if (!got.detail) {
      warn(**id);
      continue;
    }
    kept.push_back(std::move(*got.detail));
  }
  return std::nullopt;
}

}  // namespace qi::plugin::commands::shared
