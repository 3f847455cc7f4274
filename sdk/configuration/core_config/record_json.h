// JSON form of the host's configuration records, declared once per record as
// a list of (key, member) pairs and read and written by one engine.
//
// Reading follows the host's rules: a key sets the member of the same name,
// else the member whose name differs in letter case only; absent keys leave
// members as they are; unknown keys are skipped; null leaves a member as it
// is (a list becomes "no list"); a value of the wrong kind leaves its member
// as it is while the others are still read, and makes the reading an error.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "platform/time/time.h"
#include "sdk/configuration/persistor.h"
#include "sdk/models/models.h"

namespace qi::sdk::configuration::core_config {

using PluginRepoList = std::optional<std::vector<models::PluginRepo>>;

// Member lists of the nested records. v(key, member[, omit_when_empty]).
template <class V>
void Fields(models::Account& r, V& v) {
  v("GUID", r.GUID);
  v("Name", r.Name);
  v("Owner", r.Owner);
}
template <class V>
void Fields(models::ResourceGroup& r, V& v) {
  v("GUID", r.GUID);
  v("Name", r.Name);
  v("State", r.State);
  v("Default", r.Default);
  v("QuotaID", r.QuotaID);
}
template <class V>
void Fields(models::PluginRepo& r, V& v) {
  v("Name", r.Name);
  v("URL", r.URL);
}
template <class V>
void Fields(models::QuotaFields& r, V& v) {
  v("guid", r.GUID, true);
  v("name", r.Name);
  v("memory_limit", r.MemoryLimitInMB);
  v("instance_memory_limit", r.InstanceMemoryLimitInMB);
  v("total_routes", r.RoutesLimit);
  v("total_services", r.ServicesLimit);
  v("non_basic_services_allowed", r.NonBasicServicesAllowed);
  v("app_instance_limit", r.AppInstanceLimit);
}
template <class V>
void Fields(models::OrganizationFields& r, V& v) {
  v("GUID", r.GUID);
  v("Name", r.Name);
  v("QuotaDefinition", r.QuotaDefinition);
}
template <class V>
void Fields(models::SpaceFields& r, V& v) {
  v("GUID", r.GUID);
  v("Name", r.Name);
  v("AllowSSH", r.AllowSSH);
}

// ---- writing ----

class Encoder {
 public:
  explicit Encoder(platform::json::Writer& w) : w_(w) {}

  template <class T>
  void operator()(const char* key, T& member, bool omit_when_empty = false) {
    if (omit_when_empty && IsEmpty(member)) return;
    w_.Key(key);
    Value(member);
  }

  const std::optional<Error>& error() const { return error_; }

 private:
  template <class T>
  static bool IsEmpty(const T&) {
    return false;
  }
  static bool IsEmpty(std::string& s) { return s.empty(); }

  void Value(std::string& s) { w_.String(s); }
  void Value(bool& b) { w_.Bool(b); }
  void Value(int64_t& i) { w_.Int(i); }
  void Value(uint64_t& u) { w_.Uint(u); }
  void Value(platform::time::DateTime& t) {
    auto text = platform::time::FormatRFC3339Nano(t);
    if (!text) {
      if (!error_) error_ = Error{"cannot write the date-time " + platform::time::FormatRFC3339(t) + ": year outside of range [0,9999]"};
      w_.set_failed();
      w_.Null();
      return;
    }
    w_.String(*text);
  }
  void Value(PluginRepoList& list) {
    if (!list) {
      w_.Null();
      return;
    }
    w_.BeginArray();
    for (auto& repo : *list) Value(repo);
    w_.EndArray();
  }
  template <class Rec>
  void Value(Rec& r) {
    w_.BeginObject();
    Fields(r, *this);
    w_.EndObject();
  }

  platform::json::Writer& w_;
  std::optional<Error> error_;
};

// The record as indented (two blanks) JSON, members in declared order.
template <class Rec>
std::optional<Error> EncodeRecord(const Rec& record, std::string& out) {
  std::string text;
  platform::json::WriteOptions options;
  options.indent = 2;
  platform::json::Writer w(text, options);
  Encoder e(w);
  w.BeginObject();
  Fields(const_cast<Rec&>(record), e);
  w.EndObject();
  if (e.error()) return e.error();
  if (w.failed()) return Error{"cannot write the configuration as JSON"};
  out = std::move(text);
  return std::nullopt;
}

// ---- reading ----

// How a JSON value fitted the member it was read into.
enum class Fit {
  kYes,   // read
  kNo,    // of the wrong kind: the member keeps its value, reading goes on
  kStop,  // unreadable where reading cannot go on (a date-time)
};

inline Fit Worse(Fit a, Fit b) { return a > b ? a : b; }

template <class Rec>
Fit DecodeObject(Rec& r, const platform::json::Value& v);

inline Fit DecodeValue(std::string& m, const platform::json::Value& v) {
  if (v.is_null()) return Fit::kYes;
  if (!v.is_string()) return Fit::kNo;
  m = v.text();
  return Fit::kYes;
}
inline Fit DecodeValue(bool& m, const platform::json::Value& v) {
  if (v.is_null()) return Fit::kYes;
  if (!v.is_bool()) return Fit::kNo;
  m = v.as_bool();
  return Fit::kYes;
}
inline Fit DecodeValue(int64_t& m, const platform::json::Value& v) {
  if (v.is_null()) return Fit::kYes;
  auto i = v.as_int64();
  if (!i) return Fit::kNo;
  m = *i;
  return Fit::kYes;
}
inline Fit DecodeValue(uint64_t& m, const platform::json::Value& v) {
  if (v.is_null()) return Fit::kYes;
  if (!v.is_number()) return Fit::kNo;
  const std::string& t = v.text();
  uint64_t u = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), u);
  if (ec != std::errc() || p != t.data() + t.size()) return Fit::kNo;
  m = u;
  return Fit::kYes;
}
// A date-time reads itself: a value that is not one stops the reading.
inline Fit DecodeValue(platform::time::DateTime& m, const platform::json::Value& v) {
  if (v.is_null()) return Fit::kYes;
  if (!v.is_string()) return Fit::kStop;
  auto t = platform::time::ParseRFC3339(v.text());
  if (!t) return Fit::kStop;
  m = *t;
  return Fit::kYes;
}
inline Fit DecodeValue(PluginRepoList& m, const platform::json::Value& v) {
  if (v.is_null()) {
    m.reset();
    return Fit::kYes;
  }
  if (!v.is_array()) return Fit::kNo;
  std::vector<models::PluginRepo> list;
  Fit fit = Fit::kYes;
  for (const auto& item : v.array()) {
    models::PluginRepo repo;
    fit = Worse(fit, DecodeObject(repo, item));
    list.push_back(std::move(repo));
  }
  m = std::move(list);
  return fit;
}
template <class Rec>
Fit DecodeValue(Rec& r, const platform::json::Value& v) {
  return DecodeObject(r, v);
}

struct FieldMatcher {
  std::string_view key;
  const platform::json::Value& value;
  bool exact;
  bool found = false;
  Fit fit = Fit::kYes;

  template <class T>
  void operator()(const char* name, T& member, bool = false) {
    if (found) return;
    if (exact ? key == name : platform::json::EqualFold(key, name)) {
      found = true;
      fit = DecodeValue(member, value);
    }
  }
};

// Fills r from an object's members in their order. A value of the wrong kind
// leaves its member as it is and the other members are still read (kNo); a
// date-time that cannot be read ends the reading there (kStop). Null leaves
// r as it is.
template <class Rec>
Fit DecodeObject(Rec& r, const platform::json::Value& v) {
  if (v.is_null()) return Fit::kYes;
  if (!v.is_object()) return Fit::kNo;
  Fit fit = Fit::kYes;
  for (const auto& [key, value] : v.object()) {
    FieldMatcher exact{key, value, true};
    Fields(r, exact);
    FieldMatcher folded{key, value, false};
    if (!exact.found) Fields(r, folded);
    fit = Worse(fit, exact.found ? exact.fit : folded.fit);
    if (fit == Fit::kStop) return fit;
  }
  return fit;
}

}  // namespace qi::sdk::configuration::core_config
