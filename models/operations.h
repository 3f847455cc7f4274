// The settings of one virtual-server operation.
#pragma once

#include "models/model.h"

namespace qi::models {

// All three members are plain strings marked kOptional, each checked against its own value list.
struct Operations : Record<Operations> {
  std::string BootMode;
  std::string OperatingMode;
  std::string Task;

  // Boot mode accepts only these four single-letter texts.
  static constexpr std::string_view kBootModeValues[] = {"a", "b", "c", "d"};
  static constexpr std::string_view kOperatingModeValues[] = {"normal", "manual"};
  // Task accepts only one of these six texts; a new task needs an entry here before it can pass
  // the check.
  static constexpr std::string_view kTaskValues[] = {"drain", "warmup", "rekey", "rotatelogs", "selftest", "flushcache"};

  static constexpr std::string_view kName = "Operations";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(BootMode, "bootMode", kOptional, Enum(kBootModeValues)),
        QI_FIELD(OperatingMode, "operatingMode", kOptional, Enum(kOperatingModeValues)),
        QI_FIELD(Task, "task", kOptional, Enum(kTaskValues)),
    };
  }
};

}  // namespace qi::models
