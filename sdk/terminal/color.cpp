#include "sdk/terminal/color.h"

namespace qi::sdk::terminal {

// Colours off for now: every function returns its text.
std::string HeaderColor(std::string_view t) { return std::string(t); }
std::string CommandColor(std::string_view t) { return std::string(t); }
std::string CrashedColor(std::string_view t) { return std::string(t); }
std::string FailureColor(std::string_view t) { return std::string(t); }
std::string SuccessColor(std::string_view t) { return std::string(t); }
std::string EntityNameColor(std::string_view t) { return std::string(t); }
std::string PromptColor(std::string_view t) { return std::string(t); }
std::string TableContentHeaderColor(std::string_view t) { return std::string(t); }
std::string WarningColor(std::string_view t) { return std::string(t); }
std::string Decolorize(std::string_view t) { return std::string(t); }

}  // namespace qi::sdk::terminal
