// JSON form of the host's configuration records. Each record declares its
// members once (Fields(), on the record engine); the engine reads and writes
// them by the host's rules:
//
// Reading: a key sets the member of the same name, else the member whose
// name differs in letter case only; absent keys leave members as they are;
// unknown keys are skipped; null leaves a member as it is (a list becomes "no
// list"); a value of the wrong kind leaves its member as it is while the
// others are still read, and makes the reading an error; a date-time that
// cannot be read ends the reading there.
//
// Writing: indented by two blanks, members in declared order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "platform/json/reader.h"
#include "platform/model/model.h"
#include "platform/time/time.h"
#include "sdk/configuration/persistor.h"
#include "sdk/models/models.h"

namespace qi::sdk::configuration::core_config {

using PluginRepoList = std::optional<std::vector<models::PluginRepo>>;

// The date-times of the host's files. Unlike the API's (seven read forms,
// written with milliseconds), they are RFC 3339 with up to nine fraction
// digits both ways; a value that is not one ends the reading of the file,
// and a year outside 0..9999 cannot be written.
struct HostDateTime {
  static bool Null(void*) { return true; }
  static bool Str(void* t, std::string& s, std::string*) {
    auto parsed = platform::time::ParseRFC3339(s);
    if (!parsed) return false;
    *static_cast<platform::time::DateTime*>(t) = *parsed;
    return true;
  }
  static constexpr platform::json::TypeOps kOps{"date-time", Null,   nullptr, nullptr, nullptr,
                                                nullptr,     Str,    nullptr, nullptr, /*stops=*/true};
  static void Write(platform::json::Writer& w, const platform::time::DateTime& t) {
    auto text = platform::time::FormatRFC3339Nano(t);
    if (!text) {
      w.Fail("cannot write the date-time " + platform::time::FormatRFC3339(t) + ": year outside of range [0,9999]");
      w.Null();
      return;
    }
    w.String(*text);
  }
};

// The record as indented (two blanks) JSON, members in declared order.
template <class Rec>
std::optional<Error> EncodeRecord(const Rec& record, std::string& out) {
  std::string text;
  platform::json::WriteOptions options;
  options.indent = 2;
  platform::json::Writer w(text, options);
  platform::model::WriteRecord(w, record);
  if (!w.failure().empty()) return Error{w.failure()};
  if (w.failed()) return Error{"cannot write the configuration as JSON"};
  out = std::move(text);
  return std::nullopt;
}

// Reads a host file's text (one JSON object) over the record by the host's
// rules; false when a value did not fit (the members that fit are read, up
// to a date-time that cannot be read).
template <class Rec>
bool DecodeRecord(std::string_view bytes, Rec& record) {
  return platform::model::ReadOver(bytes, record);
}

}  // namespace qi::sdk::configuration::core_config
