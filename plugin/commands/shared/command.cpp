/*
 * The shared command steps: picking the one argument, failure and "OK" lines, and progress lines
 * that always add the run's account name and user email. It also builds tables whose cells are
 * made printable before they reach the UI's own table. Outside values pass through PrintableLine
 * before entering a message, and Entities also colours them. DetailView gathers rows and hands
 * them to such a table when printed, emptying itself.
 */
#include "plugin/commands/shared/command.h"

#include "platform/ascii/words.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/utils/utils.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::shared {

using i18n::T;

std::optional<std::string> OneArgument(const cli::Context& run) {
  // An empty argument names no resource: in a path it would name the
  // collection itself.
  if (run.NArg() != 1 || run.Arg(0).empty()) return std::nullopt;
  return run.Arg(0);
}

cli::Error Fail(UI& ui, std::string_view english) { return utils::FailWithError(T(english), ui); }

namespace {

// An outside value on a message's one line, in the entity colour.
std::string Entity(std::string_view value) {
  return sdk::terminal::EntityNameColor(sdk::terminal::PrintableLine(value));
}

}  // namespace

Values OneLine(Values values) {
  for (auto& [name, value] : values) value = sdk::terminal::PrintableLine(value);
  return values;
}

Values Entities(Values values) {
  for (auto& [name, value] : values) value = Entity(value);
  return values;
}

void ProgressWith(UI& ui, PluginContext& context, std::string_view english, const Values& values, bool colored) {
  // The account name and user are set after the command's own values, so a command value under
  // either key is overwritten. Those two are coloured whatever colored says.
  Values all = colored ? Entities(values) : OneLine(values);
  all["AccountName"] = Entity(context.CurrentAccount().Name);
  all["Username"] = Entity(context.UserEmail());
  ui.Say(T(english, all));
}

void Progress(UI& ui, PluginContext& context, std::string_view english, Values values) {
  ProgressWith(ui, context, english, values, true);
}

bool WantsJSON(const cli::Context& run) { return run.Declares(kJSON) && run.Bool(kJSON); }

bool WantsLong(const cli::Context& run) { return run.Declares(kLong) && run.Bool(kLong); }

void ProgressUnlessJSON(UI& ui, PluginContext& context, const cli::Context& run, std::string_view english,
                        Values values) {
  // Values is taken by value here, so it is moved on to Progress rather than copied again.
  if (!WantsJSON(run)) Progress(ui, context, english, std::move(values));
}

cli::MaybeError Done(UI& ui, std::string_view english, const Values& values) {
  ui.Ok();
  ui.Say(T(english, values));
  return std::nullopt;
}

// The text is the argument of "%s", so a % inside it is printed and not read as a directive.
void Warn(UI& ui, std::string_view text) { ui.Warn("%s", {text}); }

namespace {

class OutsideTable : public sdk::terminal::Table {
 public:
  explicit OutsideTable(std::unique_ptr<sdk::terminal::Table> table) : table_(std::move(table)) {}

  void Add(std::vector<std::string> cells) override {
    for (auto& cell : cells) {
      // Most cells are plain printable text and stay as they are.
      if (platform::ascii::words::PrintablePrefix(cell) != cell.size()) cell = sdk::terminal::PrintableCell(cell);
    }
    table_->Add(std::move(cells));
  }
  void Print() override { table_->Print(); }

 private:
  std::unique_ptr<sdk::terminal::Table> table_;
};

}  // namespace

std::unique_ptr<sdk::terminal::Table> NewTable(UI& ui, std::vector<std::string> headings) {
  // Headings go to the UI's table unchanged; only the rows added later pass through OutsideTable's
  // filter.
  return std::make_unique<OutsideTable>(ui.Table(std::move(headings)));
}

DetailView& DetailView::Row(std::string heading, std::string value) {
  rows_.emplace_back(std::move(heading), std::move(value));
  return *this;
}

void DetailView::Print(UI& ui) {
  auto table = NewTable(ui, {"", ""});
  // Cells are moved out, then rows_ is cleared, so a second Print shows an empty table and the
  // view can be filled again.
  for (auto& [heading, value] : rows_) table->Add({std::move(heading), std::move(value)});
  rows_.clear();
  table->Print();
}

}  // namespace qi::plugin::commands::shared
