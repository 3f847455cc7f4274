// ANSI colours, decided once per process.
#pragma once

#include <string>
#include <string_view>

namespace qi::sdk::terminal {

std::string HeaderColor(std::string_view text);
std::string CommandColor(std::string_view text);
std::string CrashedColor(std::string_view text);
std::string FailureColor(std::string_view text);
std::string SuccessColor(std::string_view text);
std::string EntityNameColor(std::string_view text);
std::string PromptColor(std::string_view text);
std::string TableContentHeaderColor(std::string_view text);
std::string WarningColor(std::string_view text);

// The text without the colour sequences the functions above produce.
std::string Decolorize(std::string_view text);

}  // namespace qi::sdk::terminal
