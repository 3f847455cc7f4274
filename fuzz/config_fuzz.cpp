// The host's two configuration files and the plug-in's store, read from any
// bytes: decoding never crashes, and the store can always be written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/configuration/core_config/cf_config.h"
#include "sdk/configuration/core_config/cv_config.h"
#include "sdk/configuration/plugin_config.h"

namespace cfg = qi::sdk::configuration;
namespace core = qi::sdk::configuration::core_config;

namespace {

// A store file held in memory.
class MemoryPersistor : public cfg::Persistor {
 public:
  explicit MemoryPersistor(std::string_view bytes) : bytes_(bytes) {}
  bool Exists() const override { return true; }
  cfg::LoadResult Load(cfg::DataInterface& data) override {
    cfg::LoadResult result;
    result.undecodable = data.Unmarshal(bytes_).has_value();
    return result;
  }
  std::optional<cfg::Error> Save(cfg::DataInterface& data) override {
    std::string out;
    return data.Marshal(out);
  }

 private:
  std::string bytes_;
};

// Writing may refuse a date-time beyond year 9999; it must not crash.
template <class Data>
void ReadHostFile(Data data, std::string_view bytes) {
  (void)data.Unmarshal(bytes);
  std::string out;
  (void)data.Marshal(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadHostFile(core::NewCVConfigData(), bytes);
  ReadHostFile(core::NewCFConfigData(), bytes);

  cfg::DiskPluginConfig store(std::make_unique<MemoryPersistor>(bytes), [](const cfg::Error&) { std::abort(); });
  (void)store.GetString("ServiceCRN");
  (void)store.GetStringMap("m");
  (void)store.GetIntSlice("l");
  if (store.Set("ServiceCRN", qi::platform::json::Value::String("crn:v1:x"))) std::abort();
  return 0;
}
