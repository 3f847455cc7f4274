#include "sdk/terminal/color.h"

#include <re2/re2.h>
#include <unistd.h>

#include <atomic>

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
