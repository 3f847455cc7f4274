// The terminal UI every command talks to the user through: messages,
// warnings, "OK" and "FAILED", tables, and questions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fmt/fmt.h"
#include "platform/term/term.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/prompt.h"
#include "sdk/terminal/table.h"

namespace qi::sdk::terminal {

// Values for a printf-style format; an empty list means "no values".
using Args = std::vector<platform::fmt::Arg>;

// The process's console writers over standard output and standard error.
// This platform's consoles interpret colour sequences themselves, so the
// bytes pass through unchanged.
platform::term::Writer& TerminalOutput();
platform::term::Writer& TerminalErrorOutput();

class UI {
 public:
  virtual ~UI() = default;
  virtual std::pair<std::string, std::optional<PromptError>> Ask(std::string_view format, const Args& values = {}) = 0;
  virtual std::pair<std::string, std::optional<PromptError>> AskForPassword(std::string_view format,
                                                                            const Args& values = {}) = 0;
  virtual terminal::Prompt ChoicesPrompt(std::string message, std::vector<std::string> choices,
                                         const PromptOptions* options = nullptr) = 0;
  virtual std::pair<bool, std::optional<PromptError>> Confirm(std::string_view format, const Args& values = {}) = 0;
  virtual std::pair<bool, std::optional<PromptError>> ConfirmWithDefault(bool default_value, std::string_view format,
                                                                         const Args& values = {}) = 0;
  // "FAILED", the message and an empty line on the error stream.
  virtual void Failed(std::string_view format, const Args& values = {}) = 0;
  // The translated "OK" in the success colour.
  virtual void Ok() = 0;
  virtual terminal::Prompt Prompt(std::string message, const PromptOptions* options = nullptr) = 0;
  // Without values the text is printed as it stands; with values it is a
  // format. A line feed follows.
  virtual void Say(std::string_view format, const Args& values = {}) = 0;
  // Index of the chosen entry, or -1 (with the error when asking failed).
  virtual std::pair<int, std::optional<PromptError>> SelectOne(const std::vector<std::string>& choices,
                                                               std::string_view format, const Args& values = {}) = 0;
  virtual std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) = 0;
  // The text is always a format; printed in the warning colour.
  virtual void Warn(std::string_view format, const Args& values = {}) = 0;
  virtual platform::term::Writer& Writer() = 0;
};

class TerminalUI : public UI {
 public:
  TerminalUI(platform::term::Reader& in, platform::term::Writer& out, platform::term::Writer& err_out)
      : in_(in), out_(out), err_out_(err_out) {}

  std::pair<std::string, std::optional<PromptError>> Ask(std::string_view format, const Args& values = {}) override;
  std::pair<std::string, std::optional<PromptError>> AskForPassword(std::string_view format,
                                                                    const Args& values = {}) override;
  terminal::Prompt ChoicesPrompt(std::string message, std::vector<std::string> choices,
                                 const PromptOptions* options = nullptr) override;
  std::pair<bool, std::optional<PromptError>> Confirm(std::string_view format, const Args& values = {}) override;
  std::pair<bool, std::optional<PromptError>> ConfirmWithDefault(bool default_value, std::string_view format,
                                                                 const Args& values = {}) override;
  void Failed(std::string_view format, const Args& values = {}) override;
  void Ok() override;
  terminal::Prompt Prompt(std::string message, const PromptOptions* options = nullptr) override;
  void Say(std::string_view format, const Args& values = {}) override;
  std::pair<int, std::optional<PromptError>> SelectOne(const std::vector<std::string>& choices,
                                                       std::string_view format, const Args& values = {}) override;
  std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) override;
  void Warn(std::string_view format, const Args& values = {}) override;
  platform::term::Writer& Writer() override { return out_; }

  // Say's rules, on the error stream.
  void Error(std::string_view format, const Args& values = {});

 private:
  platform::term::Reader& in_;
  platform::term::Writer& out_;
  platform::term::Writer& err_out_;
};

std::unique_ptr<UI> NewUI(platform::term::Reader& in, platform::term::Writer& out, platform::term::Writer& err_out);
// A UI over standard input, TerminalOutput and TerminalErrorOutput.
std::unique_ptr<UI> NewStdUI();

}  // namespace qi::sdk::terminal
