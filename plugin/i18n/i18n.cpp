/*
 * Chooses one catalogue locale per process, loads that catalogue into the shared message store and
 * keeps its translate function in a function-local static State. T runs Init on first use;
 * ChooseLocale tries the exact configured name, then the system locale, then the system language,
 * then "en_US". The Init overload with arguments loads a catalogue and returns its translate
 * function without touching State.
 */
#include "plugin/i18n/i18n.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ascii/ascii.h"
#include "platform/i18n/i18n.h"
#include "plugin/i18n/configured_locale.h"
#include "plugin/resources/resources.h"

namespace qi::plugin::i18n {

namespace {

constexpr std::string_view kResourcesDir = "plugin/i18n/resources";

struct State {
  bool initialised = false;
  std::string locale;
  TranslateFunc translate;
};

State& Current() {
  static State state;
  return state;
}

// Replaces the first "-" only, then lower-cases.
std::string NormailizeLocale(std::string_view locale) {
  std::string out(locale);
  size_t dash = out.find('-');
  // Only the first dash: "zh-Hans-CN" becomes "zh_hans-cn", which matches no name here, so
  // ChooseLocale reaches zh_Hans through the language instead.
  if (dash != std::string::npos) out[dash] = '_';
  return platform::ascii::Lower(out);
}

// Loads the locale's catalogue into the process's message store: the texts
// the build read from it, without reading JSON at start-up.
std::string LoadFromAsset(const std::string& locale) {
  std::string name = std::string(kResourcesDir) + "/" + locale + ".all.json";
  // When the resources hold ready texts for this name they are added directly; otherwise the raw
  // catalogue bytes go to the store, whose returned text is the error, empty on success.
  if (auto texts = resources::Texts(name)) {
    platform::i18n::DefaultStore().AddTexts(name, *texts);
    return "";
  }
  std::string error;
  auto bytes = resources::Asset(name, &error);
  if (!bytes) return error;
  return platform::i18n::DefaultStore().AddCatalogue(name, *bytes);
}

TranslateFunc InitWithLocale(const std::string& locale) {
  std::string error = LoadFromAsset(locale);
  if (!error.empty()) {
    // The catalogues are part of the program: this is a broken build.
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  std::string tag = platform::i18n::TagFromFileName(locale);
  // The tag is captured by value, so each returned function keeps reading its own catalogue after
  // others are loaded.
  return [tag](std::string_view id, const Values* values) {
    // MissingText is read at every call, so a hook set after Init still sees the missing ids.
    if (MissingText && platform::i18n::DefaultStore().Find(tag, id) == nullptr) MissingText(id);
    return platform::i18n::DefaultStore().Translate(tag, id, values);
  };
}

}  // namespace

std::function<void(std::string_view id)> MissingText;

const std::vector<std::string>& CatalogueLocales() {
  static const std::vector<std::string> locales = {"de_DE", "en_US", "es_ES", "fr_FR",   "it_IT",
                                                   "ja_JA", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};
  return locales;
}

std::string SupportedLocale(std::string_view locale) {
  std::string normalized = NormailizeLocale(locale);
  for (const auto& name : CatalogueLocales()) {
    if (platform::ascii::Lower(name) == normalized) return name;
  }
  // Only a five-character language_region pair reaches the Chinese mapping: "zh-TW" becomes
  // "zh_tw" and so "zh_Hant".
  if (normalized.size() == 5) {
    if (normalized == "zh_cn" || normalized == "zh_sg") return "zh_Hans";
    if (normalized == "zh_hk" || normalized == "zh_tw") return "zh_Hant";
  }
  return "";
}

std::string DefaultLocaleForLang(std::string_view language) {
  // Codes of other lengths, like "eng" or "e", match nothing; "zh" takes "zh_Hans" because it is
  // listed before "zh_Hant".
  if (language.size() != 2) return "";
  std::string lang = platform::ascii::Lower(language);
  for (const auto& name : CatalogueLocales()) {
    if (name.compare(0, 2, lang) == 0) return name;
  }
  return "";
}

std::string ChooseLocale(const std::string& configured, const detection::Detector& detector) {
  // Exact, case included: a configured "de_de" or "zh_CN" is skipped and the system decides.
  if (!configured.empty()) {
    for (const auto& name : CatalogueLocales()) {
      if (name == configured) return name;
    }
  }
  if (std::string locale = SupportedLocale(detector.DetectLocale()); !locale.empty()) return locale;
  // Reached for "pt-PT": there is no pt_pt catalogue, so the language "pt" picks pt_BR.
  if (std::string locale = DefaultLocaleForLang(detector.DetectLanguage()); !locale.empty()) return locale;
  return "en_US";
}

TranslateFunc Init(const std::function<std::string()>& configured_locale, const detection::Detector& detector) {
  return InitWithLocale(ChooseLocale(configured_locale ? configured_locale() : "", detector));
}

void Init() {
  State& state = Current();
  // Later calls return here, so the first choice holds for the whole process.
  if (state.initialised) return;
  detection::SystemLocaleDetector detector;
  state.locale = ChooseLocale(ConfiguredLocale(), detector);
  state.translate = InitWithLocale(state.locale);
  state.initialised = true;
}

std::string Locale() { return Current().locale; }

std::string T(std::string_view id) {
  if (!Current().initialised) Init();
  return Current().translate(id, nullptr);
}

std::string T(std::string_view id, const Values& values) {
  if (!Current().initialised) Init();
  return Current().translate(id, &values);
}

}  // namespace qi::plugin::i18n
