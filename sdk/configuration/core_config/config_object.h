// The one mechanism behind both host configuration records: the file is
// loaded once, on the first access of any kind; every access holds the
// object's reader-writer lock; load and save failures go to an error handler.
//
// A record changes the file in one of two ways:
// - a typed write saves the whole record in its own form (keys the record
//   does not know are dropped);
// - a raw write changes a few top-level keys of the file as it was read and
//   saves that map, so keys the record does not know are kept.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "sdk/configuration/core_config/record_json.h"
#include "sdk/configuration/persistor.h"
#include "sdk/configuration/values.h"

namespace qi::sdk::configuration::core_config {

// The top-level members of the file as last read, for raw writes. When
// from_record is set, the record's own JSON form stands in for them: the file
// was just written from the record, or its content was not taken.
struct RawMembers : DataInterface {
  platform::json::Value members = platform::json::Value::MakeObject();
  bool from_record = false;

  // Indented JSON, keys in byte order at every level.
  std::optional<Error> Marshal(std::string& out) override {
    auto text = WriteSorted(members);
    if (!text) return Error{"cannot write the configuration as JSON"};
    out = std::move(*text);
    return std::nullopt;
  }
  std::optional<Error> Unmarshal(std::string_view bytes) override {
    auto doc = platform::json::IsValid(bytes) ? platform::json::Parse(bytes) : std::nullopt;
    if (!doc || !doc->is_object()) return Error{"the configuration is not a JSON object"};
    DedupeKeys(*doc);
    for (auto& m : doc->object()) Set(m.first, std::move(m.second));
    return std::nullopt;
  }

  // Sets key, replacing every key that reads as the same member (one that
  // differs in letter case only).
  void Set(const std::string& key, platform::json::Value value) {
    auto& obj = members.object();
    std::erase_if(obj, [&](const auto& m) { return platform::json::EqualFold(m.first, key); });
    obj.emplace_back(key, std::move(value));
  }
};

// Decodes a host file into record and keeps the raw members in step:
// - text that is not one JSON value, or not an object or null: an error, the
//   record unchanged, the raw map the record's own form;
// - an object whose values do not all fit: an error, every member that fits
//   read (up to a date-time that cannot be read), the raw map the file's
//   members;
// - an object that fits: the record updated, the raw map the file's members;
// - null: no error, the record unchanged, the raw map empty.
template <class Record>
std::optional<Error> DecodeDocument(std::string_view bytes, Record& record, RawMembers& raw) {
  auto doc = platform::json::IsValid(bytes) ? platform::json::Parse(bytes) : std::nullopt;
  if (!doc) {
    raw.from_record = true;
    return Error{"invalid JSON"};
  }
  if (doc->is_null()) {
    raw.members = platform::json::Value::MakeObject();
    raw.from_record = false;
    return std::nullopt;
  }
  if (!doc->is_object()) {
    raw.from_record = true;
    return Error{"the configuration is not a JSON object"};
  }
  bool fits = DecodeRecord(bytes, record);
  DedupeKeys(*doc);
  raw.members = std::move(*doc);
  raw.from_record = false;
  if (!fits) return Error{"a configuration value has the wrong type"};
  return std::nullopt;
}

// Data: a DataInterface with a member `raw` (RawMembers) and
// `void BeforeTypedSave()`.
template <class Data>
class ConfigObject {
 public:
  ConfigObject(Data data, std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
      : data_(std::move(data)), persistor_(std::move(persistor)), on_error_(std::move(on_error)) {}

  ConfigObject(const ConfigObject&) = delete;
  ConfigObject& operator=(const ConfigObject&) = delete;

  // read(const Data&) under the shared lock, after the load.
  template <class F>
  auto Read(F&& read) {
    std::shared_lock lock(lock_);
    Init();
    return read(static_cast<const Data&>(data_));
  }

  // Typed write: change(Data&), then the whole record is saved.
  template <class F>
  void Write(F&& change) {
    std::unique_lock lock(lock_);
    Init();
    change(data_);
    data_.BeforeTypedSave();
    data_.raw.from_record = true;
    if (auto err = persistor_->Save(data_)) Report(*err);
  }

  // Raw write: change(Data&) sets the members named in keys, then the raw map
  // with those keys set to the given texts is saved.
  template <class F>
  void WriteRaw(const std::vector<std::pair<std::string, std::string>>& keys, F&& change) {
    std::unique_lock lock(lock_);
    Init();
    change(data_);
    RawMembers& raw = data_.raw;
    if (raw.from_record) {
      std::string text;
      if (auto err = data_.Marshal(text)) {
        Report(*err);
        return;
      }
      auto doc = platform::json::Parse(text);
      raw.members = doc && doc->is_object() ? std::move(*doc) : platform::json::Value::MakeObject();
    }
    for (const auto& [key, value] : keys) raw.Set(key, platform::json::Value::String(value));
    if (auto err = persistor_->Save(raw)) Report(*err);
  }

 private:
  void Init() {
    if (loaded_.load(std::memory_order_acquire)) return;
    std::lock_guard guard(init_mu_);
    if (loaded_.load(std::memory_order_relaxed)) return;
    LoadResult result = persistor_->Load(data_);
    if (result.written) data_.raw.from_record = true;
    // The load counts as done whatever happens next, handler included.
    loaded_.store(true, std::memory_order_release);
    if (result.error) Report(*result.error);
  }

  void Report(const Error& err) {
    if (on_error_) on_error_(err);
  }

  Data data_;
  std::unique_ptr<Persistor> persistor_;
  ErrorHandler on_error_;
  std::mutex init_mu_;
  std::atomic<bool> loaded_{false};
  std::shared_mutex lock_;
};

}  // namespace qi::sdk::configuration::core_config
