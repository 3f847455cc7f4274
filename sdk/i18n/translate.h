// The SDK's own translate function for its few texts ("OK", "FAILED", trace
// headings, token and prompt errors). English from start-up; the command run
// switches it to the host's locale once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qi::sdk::i18n {

using Values = std::map<std::string, std::string>;

std::string SDKTranslate(std::string_view id);
std::string SDKTranslate(std::string_view id, const Values& values);

// A translate function: the id, and the values for its placeholders or null.
using TranslateFunc = std::function<std::string(std::string_view id, const Values* values)>;

// The translate function for the first of the locale texts (most wanted
// first) that names one of the SDK's catalogues; English when none does.
// Loads that catalogue into the process's message store.
TranslateFunc Tfunc(const std::vector<std::string>& sources);

// Replaces the function behind SDKTranslate.
void SetSDKTranslate(TranslateFunc translate);

// SetSDKTranslate(Tfunc({locale})): what the command run does with the
// host's configured locale.
void UseLocale(std::string_view locale);

// The normalised catalogue name Tfunc chooses for the sources ("de-de",
// "zh-hant"), or "" for the English fallback.
std::string ChooseLocale(const std::vector<std::string>& sources);

// Lower case, "_" read as "-".
std::string NormalizeLocale(std::string_view locale);

// Normalised locale -> embedded file name, for the ten catalogues.
std::map<std::string, std::string> SupportedLocales();

}  // namespace qi::sdk::i18n
