#include "sdk/terminal/color.h"

#include <re2/re2.h>
#include <unistd.h>
#include <utf8proc.h>

#include <array>
#include <atomic>
#include <cstdio>

#include "platform/ascii/words.h"
#include "platform/term/term.h"

namespace qi::sdk::terminal {

namespace {

// -1: not decided yet; 0: off; 1: on.
std::atomic<int> g_colors_on{-1};

bool ColorsOn() {
  int state = g_colors_on.load(std::memory_order_acquire);
  if (state < 0) {
    InitColorSupport();
    state = g_colors_on.load(std::memory_order_acquire);
  }
  return state == 1;
}

}  // namespace

bool StdoutIsTerminal() {
  static const bool is_terminal = platform::term::IsTerminal(STDOUT_FILENO);
  return is_terminal;
}

bool ColorsEnabled(const env::Source& source, bool stdout_is_terminal) {
  std::string setting = env::ColorEnv.Get(source);
  if (setting == "false") return false;
  if (setting == "true") return true;
  return stdout_is_terminal;
}

bool ColorsEnabled() { return ColorsEnabled(env::ProcessSource(), StdoutIsTerminal()); }

void InitColorSupport() { g_colors_on.store(ColorsEnabled() ? 1 : 0, std::memory_order_release); }

void SetColorsOn(bool on) { g_colors_on.store(on ? 1 : 0, std::memory_order_release); }

std::string Colorize(std::string_view text, std::string_view codes) {
  if (!ColorsOn()) return std::string(text);
  return platform::term::Colorize(text, codes);
}

namespace {

// The select-graphic-rendition codes of the colour functions, and the reset.
constexpr std::array<std::string_view, 7> kPalette = {"0", "1", "31;1", "32;1", "33;1", "35;1", "36;1"};

// The length of the palette sequence at the start of text, or 0.
size_t PaletteSequence(std::string_view text) {
  if (!text.starts_with("\x1b[")) return 0;
  size_t m = text.find('m', 2);
  if (m == std::string_view::npos || m > 7) return 0;
  std::string_view codes = text.substr(2, m - 2);
  for (std::string_view p : kPalette) {
    if (codes == p) return m + 1;
  }
  return 0;
}

// What of a text stays as it is besides printable characters and tabs.
enum class Keep {
  kLinesAndColors,  // line breaks, and the palette's sequences while colours are on
  kLines,           // line breaks
  kNothing,         // one line: line breaks shown as \n and \r
};

// Whether a byte is anything but printable ASCII that stays as it is: a tab
// always stays, a line feed unless the text is to be one line.
bool NeedsCare(unsigned char c, bool one_line) {
  if (c == '\t') return false;
  if (c == '\n') return one_line;
  return c < 0x20 || c >= 0x7f;
}

bool IsBidiControl(int32_t cp) { return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069); }

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char buf[8];
  int n = std::snprintf(buf, sizeof buf, format, value);
  out.append(buf, static_cast<size_t>(n));
}

// Printable, PrintableCell and PrintableLine: one scanner for all three.
std::string Escaped(std::string_view text, Keep keep) {
  const bool one_line = keep == Keep::kNothing;
  size_t i = platform::ascii::words::PrintablePrefix(text);
  while (i < text.size() && !NeedsCare(static_cast<unsigned char>(text[i]), one_line)) ++i;
  if (i == text.size()) return std::string(text);
  const bool colors = keep == Keep::kLinesAndColors && ColorsOn();
  std::string out(text.substr(0, i));
  out.reserve(text.size() + 16);
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!NeedsCare(c, one_line)) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      if (one_line && (c == '\n' || c == '\r')) {
        out += c == '\n' ? "\\n" : "\\r";
        ++i;
        continue;
      }
      size_t kept = c == 0x1b && colors ? PaletteSequence(text.substr(i)) : 0;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') kept = 1;
      if (kept > 0) {
        out.append(text.substr(i, kept));
        i += kept;
      } else {
        AppendEscape(out, "\\x%02x", c);
        ++i;
      }
      continue;
    }
    utf8proc_int32_t cp = -1;
    utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                          static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (n <= 0) {
      // A byte outside any UTF-8 sequence: a C1 control to a terminal that
      // reads single bytes.
      if (c <= 0x9f) {
        AppendEscape(out, "\\x%02x", c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // On one line the line and paragraph separators are shown too: a reader
    // that honours them (an editor, a log viewer) would break the line.
    const bool separator = cp == 0x2028 || cp == 0x2029;
    if ((cp >= 0x80 && cp <= 0x9f) || IsBidiControl(cp) || (one_line && separator)) {
      AppendEscape(out, "\\u%04x", static_cast<unsigned>(cp));
    } else {
      out.append(text.substr(i, static_cast<size_t>(n)));
    }
    i += static_cast<size_t>(n);
  }
  return out;
}

}  // namespace

std::string Printable(std::string_view text) { return Escaped(text, Keep::kLinesAndColors); }

std::string PrintableCell(std::string_view text) { return Escaped(text, Keep::kLines); }

std::string PrintableLine(std::string_view text) { return Escaped(text, Keep::kNothing); }

std::string HeaderColor(std::string_view t) { return Colorize(t, "1"); }
std::string CommandColor(std::string_view t) { return Colorize(t, "33;1"); }
std::string CrashedColor(std::string_view t) { return Colorize(t, "31;1"); }
std::string FailureColor(std::string_view t) { return Colorize(t, "31;1"); }
std::string SuccessColor(std::string_view t) { return Colorize(t, "32;1"); }
std::string EntityNameColor(std::string_view t) { return Colorize(t, "36;1"); }
std::string PromptColor(std::string_view t) { return Colorize(t, "36;1"); }
std::string TableContentHeaderColor(std::string_view t) { return Colorize(t, "36;1"); }
std::string WarningColor(std::string_view t) { return Colorize(t, "35;1"); }

std::string Decolorize(std::string_view text) {
  if (text.find('\x1b') == std::string_view::npos) return std::string(text);
  // Compiled on first use only: most runs never print a table.
  static const re2::RE2 pattern(R"(\x1B\[([0-9]{1,2}(;[0-9]{1,2})?)?[m|K])");
  std::string out(text);
  re2::RE2::GlobalReplace(&out, pattern, "");
  return out;
}

}  // namespace qi::sdk::terminal
