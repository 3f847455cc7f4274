/*
 * Keeps a plug-in's settings as one JSON object in an in-memory map. The map is loaded through a
 * Persistor on the first read or write, and saved whole through it after every change. Readers
 * hold lock_ shared and writers hold it exclusively; Init, called under either, loads at most once
 * and reports a load failure once to the handler. Typed getters convert the stored JSON leniently,
 * and on a mismatch return the default with a PluginConfigInvalidTypeError naming the key, the
 * expected type and the stored kind. List and map getters convert every element or fail as a
 * whole.
 */
#include "sdk/configuration/plugin_config.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sdk/configuration/config_helpers/config_helpers.h"
#include "sdk/configuration/values.h"
#include "sdk/i18n/translate.h"

namespace qi::sdk::configuration {

namespace json = platform::json;

namespace {

// Spells each JSON kind for error messages; every number reports as "float64", so a stored 5 read
// with GetBool ends its message with "but got float64".
std::string KindName(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::Null: return "<nil>";
    case json::Kind::Bool: return "bool";
    case json::Kind::Number: return "float64";
    case json::Kind::String: return "string";
    case json::Kind::Array: return "[]interface {}";
    case json::Kind::Object: return "map[string]interface {}";
  }
  // Reached only if kind() returns a value outside the listed cases.
  return "<nil>";
}

// Shortest decimal text that reads back as d, never in exponent form.
std::string PlainNumber(double d) {
  // 400 bytes exceed the longest fixed-notation form of any finite double; 1e21 prints as
  // 1000000000000000000000 and 0.25 as 0.25.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  // The empty result arises only if to_chars fails; ToText passes only finite values.
  if (res.ec != std::errc()) return "";
  return std::string(buf, res.ptr);
}

// A string comes back as stored, a bool as "true" or "false", a finite number in plain decimal and
// null as the empty string. Arrays and objects have no text form and yield nullopt, which the
// callers turn into a type error.
std::optional<std::string> ToText(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::String: return v.text();
    case json::Kind::Bool: return v.as_bool() ? "true" : "false";
    case json::Kind::Number: {
      auto d = v.as_double();
      // NaN, infinities and numbers that as_double cannot deliver are refused rather than printed.
      if (!d || !std::isfinite(*d)) return std::nullopt;
      return PlainNumber(*d);
    }
    case json::Kind::Null: return "";
    default: return std::nullopt;
  }
}

// Accepts a JSON bool or one of exactly twelve string spellings; numbers are refused, so a stored
// 1 is not true although the string "1" is.
std::optional<bool> ToBool(const json::Value& v) {
  if (v.is_bool()) return v.as_bool();
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.text();
  if (s == "1" || s == "t" || s == "T" || s == "TRUE" || s == "true" || s == "True") return true;
  if (s == "0" || s == "f" || s == "F" || s == "FALSE" || s == "false" || s == "False") return false;
  return std::nullopt;
}

// Digits (and single underscores between them, or after a base prefix) of an
// integer literal; the literal rules of the usual "base 0" integer parsing.
bool UnderscoresOK(std::string_view s) {
  // saw records what came last: '^' the start, '0' a digit or base prefix, '_' an underscore, '!'
  // any other character. An underscore must follow a digit or prefix and precede a digit, so
  // "1_000" and "0x_1F" pass while "1__0", "_1" and "1_" fail. Other characters pass here and are
  // left for from_chars to reject.
  char saw = '^';
  size_t i = 0;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  bool hex = false;
  if (s.size() >= 2 && s[0] == '0') {
    // OR-ing 0x20 lowercases an ASCII letter, so "0X", "0B" and "0O" count as prefixes too.
    char p = static_cast<char>(s[1] | 0x20);
    if (p == 'b' || p == 'o' || p == 'x') {
      i = 2;
      saw = '0';
      hex = p == 'x';
    }
  }
  for (; i < s.size(); ++i) {
    char c = s[i];
    char lc = static_cast<char>(c | 0x20);
    // Letters a to f count as digits only after a "0x" prefix; elsewhere they fall through as
    // other characters.
    if ((c >= '0' && c <= '9') || (hex && lc >= 'a' && lc <= 'f')) {
      saw = '0';
      continue;
    }
    if (c == '_') {
      if (saw != '0') return false;
      saw = '_';
      continue;
    }
    // An underscore followed by anything but a digit fails here.
    if (saw == '_') return false;
    saw = '!';
  }
  return saw != '_';
}

// Parses a signed integer with an optional 0x, 0b or 0o prefix, a leading 0 meaning octal, and
// underscores as separators: "0x1F" gives 31, "-0b101" gives -5 and "017" gives 15. The magnitude
// is read as unsigned and checked against the int64 range afterwards.
std::optional<int64_t> ParseIntLiteral(std::string_view s) {
  if (s.empty()) return std::nullopt;
  bool neg = false;
  std::string_view body = s;
  if (body[0] == '+' || body[0] == '-') {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  int base = 10;
  bool prefixed = false;
  if (body.size() >= 2 && body[0] == '0') {
    char p = static_cast<char>(body[1] | 0x20);
    if (p == 'x') base = 16, prefixed = true;
    else if (p == 'b') base = 2, prefixed = true;
    else if (p == 'o') base = 8, prefixed = true;
  }
  if (prefixed) {
    body.remove_prefix(2);
  } else if (body.size() > 1 && body[0] == '0') {
    base = 8;
    body.remove_prefix(1);
  }
  // Validates the whole literal, sign and prefix included, since UnderscoresOK strips them itself.
  if (!UnderscoresOK(s)) return std::nullopt;
  std::string digits;
  for (char c : body) {
    if (c != '_') digits += c;
  }
  // A bare prefix such as "0x" leaves no digits.
  if (digits.empty()) return std::nullopt;
  uint64_t mag = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), mag, base);
  // Requiring all digits to be consumed rejects leftovers such as the ".5" of "1.5".
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return std::nullopt;
  // Negative values may reach 2^63 because -2^63 is representable: "9223372036854775808" fails
  // while "-9223372036854775808" succeeds.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (neg ? 1 : 0);
  if (mag > limit) return std::nullopt;
  // The limit case is returned directly because negating 2^63 after a cast to int64 would
  // overflow.
  if (neg) return mag == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(mag);
  return static_cast<int64_t>(mag);
}

// A number truncated toward zero, held within the 64-bit range.
int64_t TruncateClamped(double d) {
  // Converting a double outside the int64 range is undefined in C++, so out-of-range values are
  // clamped before the cast and NaN maps to 0.
  if (std::isnan(d)) return 0;
  // 9223372036854775808.0 is 2^63, the smallest double above the int64 maximum; 1e30 becomes the
  // maximum.
  if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  // -2^63 converts exactly, so only values below it clamp: -1e300 becomes the minimum, while -2.7
  // truncates to -2 below.
  if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

std::optional<int64_t> ToInt(const json::Value& v) {
  if (v.is_number()) {
    // The exact integer reading comes first so that 9007199254740993, which a double would round,
    // survives unchanged.
    if (auto i = v.as_int64()) return *i;
    auto d = v.as_double();
    if (!d) {
      // An integer literal beyond the range of a double's exponent cannot
      // occur; a huge one beyond 64 bits is clamped by its sign.
      return v.text().starts_with("-") ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return TruncateClamped(*d);
  }
  // Strings go through the literal parser, so "1.5" is no int but "0x10" is 16.
  if (v.is_string()) return ParseIntLiteral(v.text());
  return std::nullopt;
}

// Accepts only a plain decimal float: optional sign, digits with an optional fraction (at least
// one digit in all), then an optional exponent with at least one digit. This keeps out "inf",
// "nan", hex text and "1e", while ".5" and "5." pass.
bool IsDecimalFloat(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t int_digits = 0, frac_digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++int_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

std::optional<double> ToFloat(const json::Value& v) {
  if (v.is_number()) {
    auto d = v.as_double();
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
  }
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.text();
  if (!IsDecimalFloat(s)) return std::nullopt;
  std::string_view body = s;
  // from_chars does not take a leading '+', so it is dropped after validation.
  if (body[0] == '+') body.remove_prefix(1);
  double d = 0;
  auto res = std::from_chars(body.data(), body.data() + body.size(), d);
  // "1e400" fails here, through the range error or the finiteness check.
  if (res.ec != std::errc() || res.ptr != body.data() + body.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// A failed read yields def (the zero value unless given) and an error carrying a copy of the
// offending value.
template <class T>
Typed<T> Fail(const std::string& key, const char* expected, const json::Value& value, T def = T{}) {
  return Typed<T>{std::move(def), PluginConfigInvalidTypeError{key, expected, value}};
}

// An absent key gives an empty list without error. A non-array, or any single element conv
// refuses, gives an empty list with an error, never a partial one; [1, "2", true] read as ints
// fails on true.
template <class T, class Conv>
Typed<std::vector<T>> ConvertList(const std::string& key, const char* expected,
                                  const std::optional<json::Value>& v, Conv conv) {
  if (!v) return {};
  if (!v->is_array()) return Fail<std::vector<T>>(key, expected, *v);
  std::vector<T> out;
  for (const auto& item : v->array()) {
    auto c = conv(item);
    if (!c) return Fail<std::vector<T>>(key, expected, *v);
    out.push_back(std::move(*c));
  }
  return {std::move(out), std::nullopt};
}

}  // namespace

std::string PluginConfigInvalidTypeError::Error() const {
  return "plugin config: invalid type of value for key '" + Key + "', expected type " + ExpectedType +
         ", but got " + KindName(Value);
}

// Writes the message and a line break to standard error, then ends the process with status 2.
void ExitOnLoadFailure(const Error& error) {
  std::string line = error.message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  std::exit(2);
}

// The map iterates in key byte order, so the object is built in that order; on a write failure out
// is left untouched.
std::optional<Error> DiskPluginConfig::Data::Marshal(std::string& out) {
  json::Value object = json::Value::MakeObject();
  for (const auto& [key, value] : values) object.add(key, value);
  auto text = WriteSorted(object);
  if (!text) return Error{"plugin config: a value cannot be written as JSON"};
  out = std::move(*text);
  return std::nullopt;
}

std::optional<Error> DiskPluginConfig::Data::Unmarshal(std::string_view bytes) {
  std::string why;
  // Parse runs only on text that IsValid accepts; a failed check and a failed parse give the same
  // error.
  auto doc = json::IsValid(bytes) ? json::Parse(bytes, &why) : std::nullopt;
  if (!doc) return Error{"invalid JSON in the plugin config"};
  // A document of null loads as an empty store without error.
  if (doc->is_null()) return std::nullopt;
  if (!doc->is_object()) return Error{"the plugin config is not a JSON object"};
  DedupeKeys(*doc);
  // Parsed members merge into values, replacing equal keys and leaving others.
  for (auto& [key, value] : doc->object()) values[key] = std::move(value);
  return std::nullopt;
}

DiskPluginConfig::DiskPluginConfig(std::unique_ptr<Persistor> persistor, LoadFailureHandler on_load_failure)
    : persistor_(std::move(persistor)), on_load_failure_(std::move(on_load_failure)) {}

// Double-checked load: the acquire read lets later calls skip the mutex, init_mu_ lets only one of
// several concurrent shared-lock readers load, and the release store publishes data_ to them.
void DiskPluginConfig::Init() {
  if (loaded_.load(std::memory_order_acquire)) return;
  std::lock_guard guard(init_mu_);
  if (loaded_.load(std::memory_order_relaxed)) return;
  LoadResult result = persistor_->Load(data_);
  // loaded_ is set even when the load fails, so a failing load is neither retried nor reported
  // twice.
  loaded_.store(true, std::memory_order_release);
  // The handler runs while init_mu_ and lock_ are held.
  if (result.error && on_load_failure_) on_load_failure_(*result.error);
}

std::optional<json::Value> DiskPluginConfig::Get(const std::string& key) {
  std::shared_lock lock(lock_);
  Init();
  auto it = data_.values.find(key);
  // A stored null reads as absent, which Exists and every typed getter inherit.
  if (it == data_.values.end() || it->second.is_null()) return std::nullopt;
  return it->second;
}

// Holds lock_ exclusively across the change and the save so saves never interleave. The map
// changes before saving, so a failed save keeps the change in memory and returns the error with a
// translated prefix.
template <class F>
std::optional<Error> DiskPluginConfig::Change(F&& change) {
  std::unique_lock lock(lock_);
  Init();
  change(data_.values);
  if (auto err = persistor_->Save(data_)) {
    return Error{i18n::SDKTranslate("Unable to save plugin config: ") + err->message};
  }
  return std::nullopt;
}

std::optional<Error> DiskPluginConfig::Set(const std::string& key, json::Value value) {
  DedupeKeys(value);
  // The lambda captures by reference; Change runs it before returning.
  return Change([&](auto& values) { values[key] = std::move(value); });
}

std::optional<Error> DiskPluginConfig::Erase(const std::string& key) {
  // Erasing an absent key still rewrites the file.
  return Change([&](auto& values) { values.erase(key); });
}

bool DiskPluginConfig::Exists(const std::string& key) { return Get(key).has_value(); }

json::Value DiskPluginConfig::GetWithDefault(const std::string& key, const json::Value& def) {
  auto v = Get(key);
  return v ? std::move(*v) : def;
}

// def comes back both for an absent key (without error) and for an unconvertible value (with
// error).
Typed<std::string> DiskPluginConfig::GetStringWithDefault(const std::string& key, const std::string& def) {
  auto v = Get(key);
  if (!v) return {def, std::nullopt};
  if (auto s = ToText(*v)) return {std::move(*s), std::nullopt};
  return Fail<std::string>(key, "string", *v, def);
}

Typed<bool> DiskPluginConfig::GetBoolWithDefault(const std::string& key, bool def) {
  auto v = Get(key);
  if (!v) return {def, std::nullopt};
  if (auto b = ToBool(*v)) return {*b, std::nullopt};
  return Fail<bool>(key, "bool", *v, def);
}

Typed<int64_t> DiskPluginConfig::GetIntWithDefault(const std::string& key, int64_t def) {
  auto v = Get(key);
  if (!v) return {def, std::nullopt};
  if (auto i = ToInt(*v)) return {*i, std::nullopt};
  return Fail<int64_t>(key, "int", *v, def);
}

Typed<double> DiskPluginConfig::GetFloatWithDefault(const std::string& key, double def) {
  auto v = Get(key);
  if (!v) return {def, std::nullopt};
  if (auto d = ToFloat(*v)) return {*d, std::nullopt};
  return Fail<double>(key, "float", *v, def);
}

// The plain getters default to each type's zero value.
Typed<std::string> DiskPluginConfig::GetString(const std::string& key) { return GetStringWithDefault(key, ""); }
Typed<bool> DiskPluginConfig::GetBool(const std::string& key) { return GetBoolWithDefault(key, false); }
Typed<int64_t> DiskPluginConfig::GetInt(const std::string& key) { return GetIntWithDefault(key, 0); }
Typed<double> DiskPluginConfig::GetFloat(const std::string& key) { return GetFloatWithDefault(key, 0); }

// An absent key gives an empty array without error; otherwise a copy of the stored array.
Typed<json::Value::Array> DiskPluginConfig::GetSlice(const std::string& key) {
  auto v = Get(key);
  if (!v) return {};
  if (!v->is_array()) return Fail<json::Value::Array>(key, "[]interface{}", *v);
  return {v->array(), std::nullopt};
}

Typed<std::vector<std::string>> DiskPluginConfig::GetStringSlice(const std::string& key) {
  // ToText turns null elements into empty strings and refuses nested arrays and objects.
  return ConvertList<std::string>(key, "[]string", Get(key), ToText);
}

Typed<std::vector<int64_t>> DiskPluginConfig::GetIntSlice(const std::string& key) {
  return ConvertList<int64_t>(key, "[]int", Get(key), ToInt);
}

Typed<std::vector<double>> DiskPluginConfig::GetFloatSlice(const std::string& key) {
  return ConvertList<double>(key, "[]float64", Get(key), ToFloat);
}

// Members are copied as they are, nulls included.
Typed<std::map<std::string, json::Value>> DiskPluginConfig::GetStringMap(const std::string& key) {
  auto v = Get(key);
  if (!v) return {};
  if (!v->is_object()) return Fail<std::map<std::string, json::Value>>(key, "map[string]interface{}", *v);
  std::map<std::string, json::Value> out;
  for (const auto& [k, value] : v->object()) out[k] = value;
  return {std::move(out), std::nullopt};
}

// Any member without a text form, such as a nested array, fails the whole map.
Typed<std::map<std::string, std::string>> DiskPluginConfig::GetStringMapString(const std::string& key) {
  auto v = Get(key);
  if (!v) return {};
  if (!v->is_object()) return Fail<std::map<std::string, std::string>>(key, "map[string]string", *v);
  std::map<std::string, std::string> out;
  for (const auto& [k, value] : v->object()) {
    auto s = ToText(value);
    if (!s) return Fail<std::map<std::string, std::string>>(key, "map[string]string", *v);
    out[k] = std::move(*s);
  }
  return {std::move(out), std::nullopt};
}

// Undecodable::kKeep leaves a store that cannot be decoded in place on load, as the tests check.
std::unique_ptr<PluginConfig> NewPluginConfig(const std::string& plugin_dir, LoadFailureHandler on_load_failure) {
  return std::make_unique<DiskPluginConfig>(
      std::make_unique<DiskPersistor>(config_helpers::JoinPath(plugin_dir, "config.json"), Undecodable::kKeep),
      std::move(on_load_failure));
}

}  // namespace qi::sdk::configuration
