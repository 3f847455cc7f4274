/*
 * Prints messages, warnings and failures on an output and an error writer, and builds tables and
 * prompts on the same reader and output writer. Ask, AskForPassword, Confirm and SelectOne each
 * set up a Prompt with fixed options, resolve it once into a local variable and return that value
 * with any error. NewStdUI binds the interface to standard input, output and error.
 */
#include "sdk/terminal/ui.h"

#include "sdk/i18n/translate.h"

namespace qi::sdk::terminal {

namespace {

// One message line, with whatever outside text it carries made printable.
std::string Line(std::string_view format, const Args& values) {
  // Without values the format is printed as it stands, so a '%' in the text is never treated as a
  // directive.
  if (values.empty()) {
    std::string out = Printable(format);
    out += '\n';
    return out;
  }
  std::string f(format);
  f += '\n';
  return Printable(platform::fmt::Sprintf(f, values));
}

}  // namespace

platform::term::Writer& TerminalOutput() { return platform::term::Stdout(); }
platform::term::Writer& TerminalErrorOutput() { return platform::term::Stderr(); }

std::unique_ptr<UI> NewUI(platform::term::Reader& in, platform::term::Writer& out, platform::term::Writer& err_out) {
  return std::make_unique<TerminalUI>(in, out, err_out);
}

std::unique_ptr<UI> NewStdUI() { return NewUI(platform::term::Stdin(), TerminalOutput(), TerminalErrorOutput()); }

void TerminalUI::Say(std::string_view format, const Args& values) { out_.Write(Line(format, values)); }

void TerminalUI::Error(std::string_view format, const Args& values) { err_out_.Write(Line(format, values)); }

void TerminalUI::Warn(std::string_view format, const Args& values) {
  // The text is formatted here and passed on without values, so a '%' inside a substituted value
  // is not formatted a second time.
  Say(WarningColor(platform::fmt::Sprintf(format, values)));
}

void TerminalUI::Ok() { Say(SuccessColor(i18n::SDKTranslate("OK"))); }

void TerminalUI::Failed(std::string_view format, const Args& values) {
  // Writes three lines to the error writer: the coloured failure word, the message and an empty
  // line.
  Error(FailureColor(i18n::SDKTranslate("FAILED")));
  Error(format, values);
  Error("");
}

std::unique_ptr<terminal::Table> TerminalUI::Table(std::vector<std::string> headers) {
  return NewTable(out_, std::move(headers));
}

terminal::Prompt TerminalUI::Prompt(std::string message, const PromptOptions* options) {
  return terminal::Prompt(std::move(message), {}, options ? *options : PromptOptions{}, in_, out_);
}

terminal::Prompt TerminalUI::ChoicesPrompt(std::string message, std::vector<std::string> choices,
                                           const PromptOptions* options) {
  return terminal::Prompt(std::move(message), std::move(choices), options ? *options : PromptOptions{}, in_, out_);
}

std::pair<std::string, std::optional<PromptError>> TerminalUI::Ask(std::string_view format, const Args& values) {
  PromptOptions options;
  options.HideDefault = true;
  options.NoLoop = true;
  std::string answer;
  // One attempt only and no default shown; an empty answer returns "" without error, since
  // Required is off.
  auto err = Prompt(platform::fmt::Sprintf(format, values), &options).Resolve(&answer);
  return {answer, err};
}

std::pair<std::string, std::optional<PromptError>> TerminalUI::AskForPassword(std::string_view format,
                                                                              const Args& values) {
  PromptOptions options;
  options.HideInput = true;
  options.HideDefault = true;
  options.NoLoop = true;
  std::string answer;
  auto err = Prompt(platform::fmt::Sprintf(format, values), &options).Resolve(&answer);
  return {answer, err};
}

std::pair<bool, std::optional<PromptError>> TerminalUI::Confirm(std::string_view format, const Args& values) {
  return ConfirmWithDefault(false, format, values);
}

std::pair<bool, std::optional<PromptError>> TerminalUI::ConfirmWithDefault(bool default_value,
                                                                           std::string_view format,
                                                                           const Args& values) {
  PromptOptions options;
  options.HideDefault = true;
  options.NoLoop = true;
  bool answer = default_value;
  // Takes y, yes, n or no in any case; an empty answer keeps default_value, and any other answer
  // returns ErrInputNotBool after one try.
  auto err = Prompt(platform::fmt::Sprintf(format, values), &options).Resolve(&answer);
  return {answer, err};
}

std::pair<int, std::optional<PromptError>> TerminalUI::SelectOne(const std::vector<std::string>& choices,
                                                                 std::string_view format, const Args& values) {
  PromptOptions options;
  options.HideDefault = true;
  std::string answer;
  // NoLoop is not set, so the prompt repeats until it gets a number in range or an empty answer,
  // or reading fails.
  auto err = ChoicesPrompt(platform::fmt::Sprintf(format, values), choices, &options).Resolve(&answer);
  if (err) return {-1, err};
  // The index is found by searching for the chosen text, so with duplicate choices the first equal
  // entry's index is returned.
  for (size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == answer) return {static_cast<int>(i), std::nullopt};
  }
  // An empty answer leaves the text empty, which gives -1 unless one of the choices is itself
  // empty.
  return {-1, std::nullopt};
}

}  // namespace qi::sdk::terminal
