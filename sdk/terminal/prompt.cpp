/*
 * Asks the user one question on a writer, reads the answer from a reader and converts it into the
 * variable a Destination points at, asking again after a bad answer unless NoLoop is set. Resolve
 * takes the numbered-list path when choices were given and the single-value path otherwise. Each
 * path first checks the destination and builds the question text, then loops over Read, conversion
 * and storing. The destination's value before the call is the default: an empty answer leaves it
 * untouched unless Required is set. Read decides how input is echoed, from HideInput and whether
 * the reader is a terminal.
 */
#include "sdk/terminal/prompt.h"

#include <cxxabi.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/ascii/ascii.h"
#include "platform/fmt/fmt.h"
#include "sdk/i18n/translate.h"
#include "sdk/terminal/color.h"

namespace qi::sdk::terminal {

const PromptError ErrInputEmpty{PromptErrorKind::InputEmpty, "input is empty"};
const PromptError ErrInputNotNumber{PromptErrorKind::InputNotNumber, "input is not a number"};
const PromptError ErrInputNotFloatNumber{PromptErrorKind::InputNotFloatNumber, "input is not a floating point number"};
const PromptError ErrInputNotBool{PromptErrorKind::InputNotBool, "input must be 'y', 'n', 'yes' or 'no'"};
const PromptError ErrInputOutOfRange{PromptErrorKind::InputOutOfRange, "input is out of range"};

namespace {

using i18n::SDKTranslate;

// A value of one of the accepted kinds, held by copy.
using Value = std::variant<bool, int8_t, int16_t, int32_t, long, long long, uint8_t, uint16_t, uint32_t,
                           unsigned long, unsigned long long, float, double, std::string>;

// Maps each destination kind to the short name used in error texts; long and long long both print
// "int64", std::any prints "interface {}", and anything else "?".
template <class T>
const char* KindName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, int8_t>) return "int8";
  if constexpr (std::is_same_v<T, int16_t>) return "int16";
  if constexpr (std::is_same_v<T, int32_t>) return "int";
  if constexpr (std::is_same_v<T, long> || std::is_same_v<T, long long>) return "int64";
  if constexpr (std::is_same_v<T, uint8_t>) return "uint8";
  if constexpr (std::is_same_v<T, uint16_t>) return "uint16";
  if constexpr (std::is_same_v<T, uint32_t>) return "uint";
  if constexpr (std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long>) return "uint64";
  if constexpr (std::is_same_v<T, float>) return "float32";
  if constexpr (std::is_same_v<T, double>) return "float64";
  if constexpr (std::is_same_v<T, std::string>) return "string";
  if constexpr (std::is_same_v<T, std::any>) return "interface {}";
  return "?";
}

// "%T" of the destination: "*" and the kind's name.
std::string TypeName(const Destination& d) {
  // A destination holding an int32_t* yields "*int"; only ChoicesPrompt uses this, for its
  // unsupported-type error.
  return std::visit([](auto* p) { return std::string("*") + KindName<std::remove_pointer_t<decltype(p)>>(); }, d);
}

std::string Demangle(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so std::free releases it; on a nonzero status or
  // null result the mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The value a holder holds, when it is of an accepted kind.
template <size_t I = 0>
std::optional<Value> HeldValue(const std::any& a) {
  if constexpr (I == std::variant_size_v<Value>) {
    return std::nullopt;
  } else {
    using T = std::variant_alternative_t<I, Value>;
    // Walks the Value alternatives in index order at compile time and needs an exact typeid match,
    // so a held type outside the fourteen alternatives ends in nullopt.
    if (a.type() == typeid(T)) return Value(std::in_place_index<I>, std::any_cast<T>(a));
    return HeldValue<I + 1>(a);
  }
}

// Whether the destination can take an answer; the checks' error texts.
std::optional<std::string> CheckDestination(const Destination& d) {
  // The null test runs for every alternative, std::any* included, before any dereference below.
  bool null = std::visit([](auto* p) { return p == nullptr; }, d);
  if (null) return "invalid destination: nil";
  if (auto* holder = std::get_if<std::any*>(&d)) {
    if (!(*holder)->has_value()) return "invalid destination: pointer to an interface holding nothing";
    if (!HeldValue(**holder)) {
      return platform::fmt::Format("invalid destination: pointer to an interface of an unknown type %s",
                                   Demangle((*holder)->type()));
    }
  }
  return std::nullopt;
}

// The current value of a checked destination.
Value Current(const Destination& d) {
  // Relies on CheckDestination having passed, so the holder is non-null and HeldValue is engaged.
  if (auto* holder = std::get_if<std::any*>(&d)) return *HeldValue(**holder);
  return std::visit(
      [](auto* p) -> Value {
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, std::any>) {
          // Not reached for a holder, which returned above; the branch only lets the generic
          // lambda compile for std::any*.
          return Value();
        } else {
          return Value(*p);
        }
      },
      d);
}

// The default text form of a value, as %v prints it.
std::string ValueText(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return x;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? "true" : "false";
        } else if constexpr (std::is_floating_point_v<T>) {
          return platform::fmt::FormatFloatV(static_cast<double>(x));
        } else {
          // int8_t and uint8_t print as numbers, not characters, because to_string promotes them.
          return std::to_string(x);
        }
      },
      v);
}

// Accepts only an optional sign followed by at least one digit: "-12" passes, while "+", " 5" and
// "1e3" fail before strtoll, which would otherwise skip leading blanks. A value beyond int64 sets
// ERANGE and fails.
bool ParseInt64(const std::string& s, int64_t* out) {
  if (s.empty()) return false;
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
  }
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return false;
  *out = v;
  return true;
}

// No sign is allowed: strtoull would turn "-1" into the largest value, but the digit scan rejects
// it first.
bool ParseUint64(const std::string& s, uint64_t* out) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return false;
  *out = v;
  return true;
}

bool ParseFloat(const std::string& s, double* out) {
  // strtod would skip leading blanks, so they are refused here; anything else strtod takes in full
  // is accepted, such as "1e3" or "inf".
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0') return false;
  // Only overflow is refused: "1e400" fails, while "1e-400", which underflows, is accepted.
  if (errno == ERANGE && std::isinf(v)) return false;
  *out = v;
  return true;
}

// Converts the answer to the kind of v and stores it there.
std::optional<PromptError> ResolveValue(const std::string& answer, Value& v) {
  return std::visit(
      [&](auto& x) -> std::optional<PromptError> {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) {
          // The comparison ignores case, so "YES" and "N" are accepted.
          std::string a = platform::ascii::Lower(answer);
          if (a == "y" || a == "yes") {
            x = true;
          } else if (a == "n" || a == "no") {
            x = false;
          } else {
            return ErrInputNotBool;
          }
        } else if constexpr (std::is_same_v<T, std::string>) {
          x = answer;
        } else if constexpr (std::is_floating_point_v<T>) {
          double d;
          if (!ParseFloat(answer, &d)) return ErrInputNotFloatNumber;
          x = static_cast<T>(d);
        } else if constexpr (std::is_signed_v<T>) {
          int64_t n;
          // Every signed kind is parsed as 64-bit first; "300" into an int8_t stores 44.
          if (!ParseInt64(answer, &n)) return ErrInputNotNumber;
          x = static_cast<T>(n);  // low-order bits for narrower variables
        } else {
          uint64_t n;
          if (!ParseUint64(answer, &n)) return ErrInputNotNumber;
          x = static_cast<T>(n);
        }
        return std::nullopt;
      },
      v);
}

// Writes v back into the destination.
void Store(const Destination& d, const Value& v) {
  if (auto* holder = std::get_if<std::any*>(&d)) {
    // v came from Current on this holder, so the holder keeps the kind it held.
    std::visit([&](const auto& x) { **holder = x; }, v);
    return;
  }
  std::visit(
      [&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        // v still holds T, since ResolveValue only changes the value inside the alternative
        // Current chose.
        if constexpr (!std::is_same_v<T, std::any>) *p = std::get<T>(v);
      },
      d);
}

std::string Trim(const std::string& s) {
  const char* ws = " \t\n\r\v\f";
  size_t b = s.find_first_not_of(ws);
  // A line of blanks only becomes empty, which callers treat as no answer.
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// One line, white space trimmed. The end of the input ends the line; it is
// an error only when nothing was read before it.
std::optional<std::string> ReadLine(platform::term::Reader& reader, std::string* answer) {
  // Reads one byte at a time, so nothing past the newline is taken from the reader and later
  // prompts still see it.
  std::string line;
  for (;;) {
    char c;
    auto r = reader.Read(&c, 1);
    if (!r.error.empty()) {
      answer->clear();
      return r.error;
    }
    if (r.n == 0) {
      // End of input is an error only on an empty line; after "ab" it returns "ab". A zero-byte
      // read without eof also ends the line.
      if (r.eof && line.empty()) {
        answer->clear();
        return std::string("EOF");
      }
      break;
    }
    // A "\r\n" ending leaves a trailing '\r' in line, which Trim removes.
    if (c == '\n') break;
    line.push_back(c);
  }
  *answer = Trim(line);
  return std::nullopt;
}

PromptError ReadError(const std::string& reason) {
  // Wraps the reader's reason after a translated prefix as a Read error; the loops return it at
  // once, without asking again.
  return PromptError{PromptErrorKind::Read, SDKTranslate("Could not read from input: ") + reason};
}

}  // namespace

// Keeps reader and writer by reference, so both must outlive the Prompt.
Prompt::Prompt(std::string message, std::vector<std::string> choices, PromptOptions options,
               platform::term::Reader& reader, platform::term::Writer& writer)
    : message_(std::move(message)),
      choices_(std::move(choices)),
      options_(std::move(options)),
      reader_(reader),
      writer_(writer) {}

Prompt NewPrompt(std::string message, const PromptOptions* options) {
  return Prompt(std::move(message), {}, options ? *options : PromptOptions{}, platform::term::Stdin(),
                platform::term::Stdout());
}

Prompt NewChoicesPrompt(std::string message, std::vector<std::string> choices, const PromptOptions* options) {
  return Prompt(std::move(message), std::move(choices), options ? *options : PromptOptions{}, platform::term::Stdin(),
                platform::term::Stdout());
}

std::optional<PromptError> Prompt::Resolve(Destination destination) {
  return choices_.empty() ? ResolveSingle(destination) : ResolveChoices(destination);
}

std::optional<PromptError> Prompt::SinglePrompt(Destination destination, std::string* question) const {
  if (auto bad = CheckDestination(destination)) {
    // A bad destination is returned as a Destination error even without NoLoop, e.g. "Port
    // (invalid destination: nil)".
    return PromptError{PromptErrorKind::Destination, platform::fmt::Format("%s (%v)", message_, *bad)};
  }
  if (options_.HideDefault) {
    *question = message_;
    return std::nullopt;
  }
  // With message "Go?" and a bool that is true the question is "Go? [Y/n]", or "Go? [y/n]" when
  // Required. An int holding 5 gives "Port (5)", and a Required non-bool shows the message alone.
  Value current = Current(destination);
  if (auto* flag = std::get_if<bool>(&current)) {
    *question = message_ + (options_.Required ? " [y/n]" : (*flag ? " [Y/n]" : " [y/N]"));
  } else if (options_.Required) {
    *question = message_;
  } else {
    *question = message_ + " (" + ValueText(current) + ")";
  }
  return std::nullopt;
}

std::optional<PromptError> Prompt::ResolveSingle(Destination destination) {
  std::string question;
  if (auto err = SinglePrompt(destination, &question)) return err;
  for (;;) {
    std::string answer;
    if (auto read_error = Read(question, &answer)) return ReadError(*read_error);
    std::optional<PromptError> err;
    if (!answer.empty()) {
      if (options_.Validate) {
        // Validate sees only non-empty, trimmed answers, before conversion; its text is shown
        // unchanged through the default case below.
        if (auto refused = options_.Validate(answer)) err = PromptError{PromptErrorKind::Validation, *refused};
      }
      if (!err) {
        // Converts a copy, so a failed conversion leaves the destination as it was.
        Value v = Current(destination);
        err = ResolveValue(answer, v);
        if (!err) Store(destination, v);
      }
    } else if (options_.Required) {
      err = ErrInputEmpty;
    }
    if (!err) return std::nullopt;
    // With NoLoop the first error is returned; otherwise a hint is written and the question is
    // shown again by Read.
    if (options_.NoLoop) return err;
    std::string message;
    switch (err->kind) {
      case PromptErrorKind::InputEmpty: message = SDKTranslate("Please enter value."); break;
      case PromptErrorKind::InputNotNumber: message = SDKTranslate("Please enter a valid number."); break;
      case PromptErrorKind::InputNotFloatNumber: message = SDKTranslate("Please enter a valid floating number."); break;
      case PromptErrorKind::InputNotBool: message = SDKTranslate("Please enter 'y', 'n', 'yes' or 'no'."); break;
      default: message = err->text; break;
    }
    writer_.Write(FailureColor(Printable(message)) + "\n");
  }
}

std::optional<PromptError> Prompt::ChoicesPrompt(Destination destination, std::string* question) const {
  // Choices can only be stored as text; an int32_t* gives e.g. "Pick (unsupported destination
  // type: *int)".
  auto* text = std::get_if<std::string*>(&destination);
  if (text == nullptr) {
    return PromptError{PromptErrorKind::Destination, platform::fmt::Format("%s (unsupported destination type: %s)",
                                                                           message_, TypeName(destination))};
  }
  if (*text == nullptr) {
    return PromptError{PromptErrorKind::Destination, platform::fmt::Format("%s (invalid destination: nil)", message_)};
  }
  std::string q = message_;
  size_t default_number = 0;
  for (size_t i = 0; i < choices_.size(); ++i) {
    q += "\n" + std::to_string(i + 1) + ". " + choices_[i];
    // The last choice equal to the current text sets the default: choices {"a","b"} with "b" end
    // in "Enter a number (2)", and no match shows " ()".
    if (choices_[i] == **text) default_number = i + 1;
  }
  q += SDKTranslate("\nEnter a number");
  if (!options_.HideDefault && !options_.Required) {
    q += default_number == 0 ? " ()" : " (" + std::to_string(default_number) + ")";
  }
  *question = std::move(q);
  return std::nullopt;
}

std::optional<PromptError> Prompt::ResolveChoices(Destination destination) {
  std::string question;
  if (auto err = ChoicesPrompt(destination, &question)) return err;
  // Cannot throw: ChoicesPrompt already refused other alternatives.
  std::string* text = std::get<std::string*>(destination);
  for (;;) {
    std::string answer;
    if (auto read_error = Read(question, &answer)) return ReadError(*read_error);
    std::optional<PromptError> err;
    if (!answer.empty()) {
      int64_t n;
      if (!ParseInt64(answer, &n)) {
        err = ErrInputNotNumber;
      } else if (n < 1 || n > static_cast<int64_t>(choices_.size())) {
        err = ErrInputOutOfRange;
      } else {
        *text = choices_[static_cast<size_t>(n - 1)];
      }
    } else if (options_.Required) {
      err = ErrInputEmpty;
    }
    if (!err) return std::nullopt;
    if (options_.NoLoop) return err;
    // Every failure, a non-number or an empty Required answer included, gets this same range hint.
    writer_.Write(FailureColor(SDKTranslate("Please enter a number between 1 to {{.Count}}.",
                                            {{"Count", std::to_string(choices_.size())}})) +
                  "\n");
  }
}

std::optional<std::string> Prompt::Read(const std::string& question, std::string* answer) {
  writer_.Write(Printable(question) + PromptColor(">") + " ");
  int fd = reader_.Fd();
  // A negative descriptor counts as not a terminal.
  bool console = fd >= 0 && platform::term::IsTerminal(fd);
  if (options_.HideInput) {
    std::optional<std::string> err;
    if (console) {
      std::string error;
      // A failed ReadPassword with no error text is reported as "EOF".
      if (!platform::term::ReadPassword(fd, answer, &error)) err = error.empty() ? "EOF" : error;
    } else {
      err = ReadLine(reader_, answer);
    }
    // Hidden input is never echoed, so this newline ends the question line.
    writer_.Write("\n");
    return err;
  }
  auto err = ReadLine(reader_, answer);
  // Input not from a terminal is written back, so the output shows what was read; after a read
  // error this writes an empty line.
  if (!console) writer_.Write(Printable(*answer) + "\n");
  return err;
}

}  // namespace qi::sdk::terminal
