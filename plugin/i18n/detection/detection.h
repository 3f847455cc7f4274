// The user's locale as the operating system gives it.
#pragma once

#include <string>

#include "sdk/env/env.h"

namespace qi::plugin::i18n::detection {

class Detector {
 public:
  virtual ~Detector() = default;
  // The language code of the user's locale ("de"), or "".
  virtual std::string DetectLanguage() const = 0;
  // The user's locale as language "-" region ("de-DE"), or "".
  virtual std::string DetectLocale() const = 0;
};

// Reads the locale of messages from the environment: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG decides. Its character set (".UTF-8") and
// modifier ("@euro") are dropped, "_" becomes "-"; "C" and "POSIX" name no
// locale.
class SystemLocaleDetector : public Detector {
 public:
  SystemLocaleDetector() : source_(sdk::env::ProcessSource()) {}
  explicit SystemLocaleDetector(sdk::env::Source source) : source_(std::move(source)) {}
  std::string DetectLanguage() const override;
  std::string DetectLocale() const override;

 private:
  sdk::env::Source source_;
};

}  // namespace qi::plugin::i18n::detection
