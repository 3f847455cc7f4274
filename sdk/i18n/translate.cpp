/*
 * Supplies the SDK's message translation. It finds the locale catalogues embedded in the program,
 * picks a locale from a list of candidate texts, loads that catalogue into the platform's message
 * store once, and returns a function that translates through the store under the chosen tag.
 * English is always loaded and serves as the fallback. SDKTranslate uses a process-wide current
 * function, set by SetSDKTranslate or UseLocale and otherwise set to English on first use.
 */
#include "sdk/i18n/translate.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/ascii/ascii.h"
#include "platform/fmt/fmt.h"
#include "platform/i18n/i18n.h"
#include "sdk/resources/resources.h"

namespace qi::sdk::i18n {

namespace {

constexpr std::string_view kEnglishFile = "i18n/resources/en_US.all.json";
constexpr std::string_view kEnglishTag = "en-us";

// Languages the translation facility knows the rules of; a locale text of
// any other language names no locale.
const std::set<std::string, std::less<>>& KnownLanguages() {
  static const std::set<std::string, std::less<>> languages = {
      "af", "am", "ar", "as", "ast", "az", "be", "bg", "bn", "br", "bs", "ca", "ce", "cs", "cy", "da", "de",
      "dsb", "dz", "el", "en", "eo", "es", "et", "eu", "fa", "ff", "fi", "fil", "fo", "fr", "fy", "ga", "gd",
      "gl", "gsw", "gu", "ha", "he", "hi", "hr", "hsb", "hu", "hy", "id", "ig", "is", "it", "ja", "jv", "ka",
      "kk", "kl", "km", "kn", "ko", "ks", "ky", "lb", "lo", "lt", "lv", "mk", "ml", "mn", "mr", "ms", "mt",
      "my", "nb", "ne", "nl", "nn", "no", "or", "pa", "pl", "ps", "pt", "rm", "ro", "ru", "sah", "sc", "sd",
      "se", "si", "sk", "sl", "so", "sq", "sr", "sv", "sw", "ta", "te", "th", "ti", "tk", "to", "tr", "ug",
      "uk", "ur", "uz", "vi", "wae", "wo", "xh", "yi", "yo", "yue", "zh", "zu"};
  return languages;
}

// Adds the embedded catalogue to the message store once; the catalogues are
// part of the program, so a failure means a broken build.
void LoadAsset(std::string_view name) {
  static std::set<std::string, std::less<>> loaded;
  // loaded keeps a catalogue from being added to the store twice.
  if (loaded.count(name) != 0) return;
  // The texts the build read from the catalogue: no JSON to read at run time.
  if (auto texts = resources::Texts(name)) {
    platform::i18n::DefaultStore().AddTexts(name, *texts);
    loaded.emplace(name);
    return;
  }
  std::string error;
  auto bytes = resources::Asset(name, &error);
  if (!bytes) {
    std::string msg = platform::fmt::Format("Could not load asset '%s': %s\n", name, error);
    std::fputs(msg.c_str(), stderr);
    // Either failure writes a message to stderr and ends the process with status 1.
    std::exit(1);
  }
  error = platform::i18n::DefaultStore().AddCatalogue(name, *bytes);
  if (!error.empty()) {
    std::string msg = platform::fmt::Format("Could not load translations '%s': %s\n", name, error);
    std::fputs(msg.c_str(), stderr);
    std::exit(1);
  }
  loaded.emplace(name);
}

TranslateFunc StoreTranslate(std::string tag) {
  return [tag = std::move(tag)](std::string_view id, const Values* values) {
    return platform::i18n::DefaultStore().Translate(tag, id, values);
  };
}

TranslateFunc English() {
  LoadAsset(kEnglishFile);
  return StoreTranslate(std::string(kEnglishTag));
}

// The locale tags a text names: split at ",", ";" and ".", blanks trimmed,
// normalised; parts whose language is not known are dropped.
std::vector<std::string> ParseTags(std::string_view text) {
  std::vector<std::string> tags;
  size_t start = 0;
  // Running i up to text.size() flushes the final part. For example, "fr_FR.UTF-8" splits into
  // "fr_FR" and "UTF-8", normalised to "fr-fr" and "utf-8"; "utf" is not a known language, so only
  // "fr-fr" remains.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',' && text[i] != ';' && text[i] != '.') continue;
    std::string_view part = text.substr(start, i - start);
    start = i + 1;
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    std::string tag = NormalizeLocale(part);
    if (tag.empty()) continue;
    // The language is the tag up to its first "-", or the whole tag when it has none.
    if (KnownLanguages().count(std::string_view(tag).substr(0, tag.find('-'))) == 0) continue;
    tags.push_back(std::move(tag));
  }
  return tags;
}

TranslateFunc& Current() {
  static TranslateFunc current;
  return current;
}

}  // namespace

std::string NormalizeLocale(std::string_view locale) {
  std::string out;
  out.reserve(locale.size());
  for (char c : locale) {
    out += c == '_' ? '-' : platform::ascii::Lower(c);
  }
  return out;
}

std::map<std::string, std::string> SupportedLocales() {
  std::map<std::string, std::string> locales;
  for (const auto& name : resources::AssetNames()) {
    std::string_view base = name;
    // rfind gives npos for a name with no "/", and npos + 1 wraps to 0, keeping the whole name.
    base.remove_prefix(base.rfind('/') + 1);
    constexpr std::string_view kSuffix = ".all.json";
    if (base.size() >= kSuffix.size() && base.substr(base.size() - kSuffix.size()) == kSuffix) {
      base.remove_suffix(kSuffix.size());
    }
    // For example, "i18n/resources/en_US.all.json" is keyed as "en-us"; when two names give the
    // same key, emplace keeps the first file.
    locales.emplace(NormalizeLocale(base), name);
  }
  return locales;
}

std::string ChooseLocale(const std::vector<std::string>& sources) {
  const auto supported = SupportedLocales();
  for (const auto& source : sources) {
    if (source.empty()) continue;
    // Exactly "en_US" stops the search at once with "", which Tfunc treats as English.
    if (source == "en_US") return "";
    for (std::string tag : ParseTags(source)) {
      if (tag.size() == 5) {
        // The size test limits the mapping to two-part forms such as "zh-cn", which becomes
        // "zh-hans".
        if (tag == "zh-cn" || tag == "zh-sg") tag = "zh-hans";
        if (tag == "zh-hk" || tag == "zh-tw") tag = "zh-hant";
      }
      // Candidates from the whole tag down to its language alone.
      for (size_t end = tag.size(); end != std::string::npos && end > 0; end = tag.rfind('-', end - 1)) {
        std::string_view candidate = std::string_view(tag).substr(0, end);
        for (const auto& [normalized, file] : supported) {
          // A match is any supported key that begins with the candidate, taken in the map's sorted
          // key order.
          if (normalized.compare(0, candidate.size(), candidate) == 0) return normalized;
        }
        if (end == 0) break;
      }
    }
  }
  return "";
}

TranslateFunc Tfunc(const std::vector<std::string>& sources) {
  TranslateFunc fallback = English();
  std::string chosen = ChooseLocale(sources);
  if (chosen.empty()) return fallback;
  // chosen was taken from the keys of SupportedLocales, so at finds it.
  LoadAsset(SupportedLocales().at(chosen));
  return StoreTranslate(chosen);
}

void SetSDKTranslate(TranslateFunc translate) { Current() = std::move(translate); }

void UseLocale(std::string_view locale) { SetSDKTranslate(Tfunc({std::string(locale)})); }

std::string SDKTranslate(std::string_view id) {
  if (!Current()) Current() = English();
  return Current()(id, nullptr);
}

std::string SDKTranslate(std::string_view id, const Values& values) {
  if (!Current()) Current() = English();
  return Current()(id, &values);
}

}  // namespace qi::sdk::i18n
