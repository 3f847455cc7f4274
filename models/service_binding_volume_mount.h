// One volume mount of a broker binding.
#pragma once

#include "models/model.h"
#include "models/service_binding_volume_mount_device.h"

namespace qi::models {

// Every member is a std::optional tagged kRequired in Fields(), so an unset member can be told
// apart from an empty string or device. DeviceType and Mode also carry an Enum list of their
// texts.
struct ServiceBindingVolumeMount : Record<ServiceBindingVolumeMount> {
  std::optional<std::string> ContainerDir;
  std::optional<::qi::models::ServiceBindingVolumeMountDevice> Device;
  std::optional<std::string> DeviceType;
  std::optional<std::string> Driver;
  std::optional<std::string> Mode;

  // The texts Fields() passes to Enum for the "device_type" key; this list holds one entry.
  static constexpr std::string_view kDeviceTypeValues[] = {"shared"};
  // The texts Fields() passes to Enum for the "mode" key.
  static constexpr std::string_view kModeValues[] = {"r", "rw"};

  static constexpr std::string_view kName = "ServiceBindingVolumeMount";
  static constexpr auto Fields() {
    // Keys here are snake_case, such as "container_dir", unlike the camelCase keys of the snapshot
    // and volume records.
    return std::tuple{
        QI_FIELD(ContainerDir, "container_dir", kRequired),
        QI_FIELD(Device, "device", kRequired),
        QI_FIELD(DeviceType, "device_type", kRequired, Enum(kDeviceTypeValues)),
        QI_FIELD(Driver, "driver", kRequired),
        QI_FIELD(Mode, "mode", kRequired, Enum(kModeValues)),
    };
  }
};

}  // namespace qi::models
