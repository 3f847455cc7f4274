// A plug-in's own key/value store: the file "config.json" in the plug-in's
// directory, loaded once on first use and rewritten whole by every change.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "sdk/configuration/persistor.h"

namespace qi::sdk::configuration {

// A typed read found a value of another kind under the key.
struct PluginConfigInvalidTypeError {
  std::string Key;
  std::string ExpectedType;
  platform::json::Value Value;
  // "plugin config: invalid type of value for key 'K', expected type T, but got float64"
  std::string Error() const;
};

template <class T>
struct Typed {
  T value{};
  std::optional<PluginConfigInvalidTypeError> error;
};

class PluginConfig {
 public:
  virtual ~PluginConfig() = default;
  // Removes the key (an absent key is no error) and saves the store.
  virtual std::optional<Error> Erase(const std::string& key) = 0;
  // A value other than null is stored under the key.
  virtual bool Exists(const std::string& key) = 0;
  // The stored value; nullopt when the key is absent or holds null.
  virtual std::optional<platform::json::Value> Get(const std::string& key) = 0;
  virtual Typed<bool> GetBool(const std::string& key) = 0;
  virtual Typed<bool> GetBoolWithDefault(const std::string& key, bool def) = 0;
  virtual Typed<double> GetFloat(const std::string& key) = 0;
  virtual Typed<std::vector<double>> GetFloatSlice(const std::string& key) = 0;
  virtual Typed<double> GetFloatWithDefault(const std::string& key, double def) = 0;
  virtual Typed<int64_t> GetInt(const std::string& key) = 0;
  virtual Typed<std::vector<int64_t>> GetIntSlice(const std::string& key) = 0;
  virtual Typed<int64_t> GetIntWithDefault(const std::string& key, int64_t def) = 0;
  virtual Typed<std::string> GetString(const std::string& key) = 0;
  virtual Typed<std::map<std::string, platform::json::Value>> GetStringMap(const std::string& key) = 0;
  virtual Typed<std::map<std::string, std::string>> GetStringMapString(const std::string& key) = 0;
  virtual Typed<std::vector<std::string>> GetStringSlice(const std::string& key) = 0;
  virtual Typed<std::string> GetStringWithDefault(const std::string& key, const std::string& def) = 0;
  virtual platform::json::Value GetWithDefault(const std::string& key, const platform::json::Value& def) = 0;
  // Stores value under the key, replacing any earlier one, and saves the store.
  virtual std::optional<Error> Set(const std::string& key, platform::json::Value value) = 0;
};

// Called when the store's file cannot be loaded; the default writes the
// error's text and a line break to standard error and ends the process with
// status 2.
using LoadFailureHandler = std::function<void(const Error&)>;
void ExitOnLoadFailure(const Error& error);

class DiskPluginConfig : public PluginConfig {
 public:
  explicit DiskPluginConfig(std::unique_ptr<Persistor> persistor, LoadFailureHandler on_load_failure = ExitOnLoadFailure);

  std::optional<Error> Erase(const std::string& key) override;
  bool Exists(const std::string& key) override;
  std::optional<platform::json::Value> Get(const std::string& key) override;
  Typed<bool> GetBool(const std::string& key) override;
  Typed<bool> GetBoolWithDefault(const std::string& key, bool def) override;
  Typed<double> GetFloat(const std::string& key) override;
  Typed<std::vector<double>> GetFloatSlice(const std::string& key) override;
  Typed<double> GetFloatWithDefault(const std::string& key, double def) override;
  Typed<int64_t> GetInt(const std::string& key) override;
  Typed<std::vector<int64_t>> GetIntSlice(const std::string& key) override;
  Typed<int64_t> GetIntWithDefault(const std::string& key, int64_t def) override;
  Typed<std::string> GetString(const std::string& key) override;
  Typed<std::map<std::string, platform::json::Value>> GetStringMap(const std::string& key) override;
  Typed<std::map<std::string, std::string>> GetStringMapString(const std::string& key) override;
  Typed<std::vector<std::string>> GetStringSlice(const std::string& key) override;
  Typed<std::string> GetStringWithDefault(const std::string& key, const std::string& def) override;
  platform::json::Value GetWithDefault(const std::string& key, const platform::json::Value& def) override;
  std::optional<Error> Set(const std::string& key, platform::json::Value value) override;

  // The stored list (a copy).
  Typed<platform::json::Value::Array> GetSlice(const std::string& key);

  // The store's map and its text form: an indented object, keys in byte order.
  class Data : public DataInterface {
   public:
    std::map<std::string, platform::json::Value> values;
    std::optional<Error> Marshal(std::string& out) override;
    std::optional<Error> Unmarshal(std::string_view bytes) override;
  };

 private:
  void Init();
  template <class F>
  std::optional<Error> Change(F&& change);

  std::unique_ptr<Persistor> persistor_;
  LoadFailureHandler on_load_failure_;
  std::mutex init_mu_;
  std::atomic<bool> loaded_{false};
  std::shared_mutex lock_;
  Data data_;
};

// The store of the plug-in whose directory is plugin_dir.
std::unique_ptr<PluginConfig> NewPluginConfig(const std::string& plugin_dir,
                                              LoadFailureHandler on_load_failure = ExitOnLoadFailure);

}  // namespace qi::sdk::configuration
