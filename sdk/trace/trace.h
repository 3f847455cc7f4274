// The process-wide trace printer and the masking of credentials in traced
// text. Tracing is off (a NullLogger) until the plug-in installs the printer
// made from the trace setting.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fmt/fmt.h"

namespace qi::sdk::trace {

// What every credential in a trace is replaced with.
inline constexpr std::string_view kPrivateDataPlaceholder = "[PRIVATE DATA HIDDEN]";

class Printer {
 public:
  virtual ~Printer() = default;
  // Writes the text as one line in one write; a line feed is added when the
  // text does not end in one.
  virtual void Print(std::string_view text) = 0;
  void Println(std::string_view text) { Print(text); }
  // Formats with the printf-style verbs of platform/fmt, then Print. The
  // format is always the caller's own text; outside text goes in args.
  template <class... A>
  void Printf(std::string_view format, const A&... args) {
    if (Enabled()) Print(platform::fmt::Format(format, args...));
  }
  // False when everything printed is discarded, so callers can skip
  // building what would be thrown away.
  virtual bool Enabled() const { return true; }
};

class PrinterCloser : public Printer {
 public:
  // Closes the destination; the error text on failure.
  virtual std::optional<std::string> Close() = 0;
};

class NullLogger : public Printer {
 public:
  void Print(std::string_view) override {}
  bool Enabled() const override { return false; }
};

// The printer for a trace setting: "" or "false" (any letter case) turn
// tracing off, "true" (any letter case) traces to standard error, anything
// else is a file path (taken unchanged) to append to.
std::shared_ptr<Printer> NewLogger(std::string_view setting);
// Traces to standard error.
std::shared_ptr<PrinterCloser> NewStdLogger();
// Appends to the file (created with mode 0600 when missing). When it cannot
// be opened, a message naming the path and the error goes to standard error
// and the standard-error logger is returned instead.
std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path);

// The process-wide printer; a NullLogger until SetTraceLogger.
Printer& TraceLogger();
void SetTraceLogger(std::shared_ptr<Printer> printer);

// The text with credentials replaced by kPrivateDataPlaceholder:
// - the whole value of the header lines Authorization, Cookie, Set-Cookie,
//   X-Api-Key and X-Auth..., and of those whose names contain one of the
//   words below (X-Secret-Key, X-Amz-Security-Token);
// - form and query fields whose names contain password, token, apikey,
//   passcode, secret, device code or user code ("deviceCode", "user_code"; any
//   letter case): the value up to the next "&", or to the end of the text;
// - JSON members whose names contain one of those words: the whole value,
//   whatever its type, becomes the mask as a string ("secretKey":"[PRIVATE
//   DATA HIDDEN]"): a string with its escaped quotes, an array or object to
//   its closing bracket, a number or literal to the separator after it; a
//   value not closed before the end of the text (or nested deeper than
//   json::kMaxDepth) is masked with everything after it.
// A name in which the word is followed by "_type" (token_type) is not a
// credential.
std::string Sanitize(std::string_view text);

}  // namespace qi::sdk::trace
