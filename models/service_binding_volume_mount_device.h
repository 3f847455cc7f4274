// The device of a broker binding's volume mount.
#pragma once

#include "models/model.h"

namespace qi::models {

struct ServiceBindingVolumeMountDevice : Record<ServiceBindingVolumeMountDevice> {
  Object MountConfig;
  std::optional<std::string> VolumeID;

  static constexpr std::string_view kName = "ServiceBindingVolumeMountDevice";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(MountConfig, "mount_config", kOptional),
        QI_FIELD(VolumeID, "volume_id", kRequired),
    };
  }
};

}  // namespace qi::models
