// Questions to the user: free text, passwords without echo, yes or no,
// numbers, or one entry of a numbered list.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/term/term.h"

namespace qi::sdk::terminal {

enum class PromptErrorKind {
  InputEmpty,
  InputNotNumber,
  InputNotFloatNumber,
  InputNotBool,
  InputOutOfRange,
  Read,         // the input could not be read (its end included)
  Destination,  // the variable cannot take an answer
  Validation,   // the caller's check refused the answer
};

struct PromptError {
  PromptErrorKind kind = PromptErrorKind::Validation;
  std::string text;
  bool operator==(const PromptError& other) const { return kind == other.kind && text == other.text; }
};

// The five input errors.
extern const PromptError ErrInputEmpty;           // "input is empty"
extern const PromptError ErrInputNotNumber;       // "input is not a number"
extern const PromptError ErrInputNotFloatNumber;  // "input is not a floating point number"
extern const PromptError ErrInputNotBool;         // "input must be 'y', 'n', 'yes' or 'no'"
extern const PromptError ErrInputOutOfRange;      // "input is out of range"

// A check of a non-empty answer: an error text refuses it.
using ValidateFunc = std::function<std::optional<std::string>(const std::string& answer)>;

struct PromptOptions {
  bool Required = false;     // an empty answer is refused
  bool HideInput = false;    // no echo
  bool HideDefault = false;  // the current value is not shown in the question
  bool NoLoop = false;       // one attempt only; the first error is returned
  ValidateFunc Validate;
};

// The variable that receives the answer; its value before the prompt is the
// default. A std::any holder takes an answer of the kind it currently holds.
using Destination = std::variant<bool*, int8_t*, int16_t*, int32_t*, long*, long long*, uint8_t*, uint16_t*,
                                 uint32_t*, unsigned long*, unsigned long long*, float*, double*, std::string*,
                                 std::any*>;

class Prompt {
 public:
  Prompt(std::string message, std::vector<std::string> choices, PromptOptions options, platform::term::Reader& reader,
         platform::term::Writer& writer);

  // Shows the question, reads and converts answers into the destination, and
  // asks again after a wrong answer unless NoLoop is set.
  std::optional<PromptError> Resolve(Destination destination);

  const std::string& message() const { return message_; }
  const std::vector<std::string>& choices() const { return choices_; }
  const PromptOptions& options() const { return options_; }

 private:
  std::optional<PromptError> ResolveSingle(Destination destination);
  std::optional<PromptError> ResolveChoices(Destination destination);
  std::optional<PromptError> SinglePrompt(Destination destination, std::string* question) const;
  std::optional<PromptError> ChoicesPrompt(Destination destination, std::string* question) const;
  std::optional<std::string> Read(const std::string& question, std::string* answer);

  std::string message_;
  std::vector<std::string> choices_;
  PromptOptions options_;
  platform::term::Reader& reader_;
  platform::term::Writer& writer_;
};

// A prompt on standard input and output.
Prompt NewPrompt(std::string message, const PromptOptions* options = nullptr);
Prompt NewChoicesPrompt(std::string message, std::vector<std::string> choices, const PromptOptions* options = nullptr);

}  // namespace qi::sdk::terminal
