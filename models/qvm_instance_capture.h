// The request that captures a virtual server into an image.
#pragma once

#include "models/model.h"

namespace qi::models {

// Only captureDestination and captureName are required. The four cloud storage strings are
// kOptional and left out when empty. A cloud-storage destination with none of them still reads,
// writes and validates without failure.
struct QVMInstanceCapture : Record<QVMInstanceCapture> {
  std::optional<std::string> CaptureDestination;
  std::optional<std::string> CaptureName;
  // kAlways: written as null when unset and as [] when empty. It is never named as missing.
  std::optional<std::vector<std::string>> CaptureVolumeIDs;
  std::string CloudStorageAccessKey;
  std::string CloudStorageImagePath;
  std::string CloudStorageRegion;
  std::string CloudStorageSecretKey;

  // Matched exactly, so "disk" fails.
  static constexpr std::string_view kCaptureDestinationValues[] = {"image-catalog", "cloud-storage", "both"};

  static constexpr std::string_view kName = "QVMInstanceCapture";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CaptureDestination, "captureDestination", kRequired, Enum(kCaptureDestinationValues)),
        QI_FIELD(CaptureName, "captureName", kRequired),
        QI_FIELD(CaptureVolumeIDs, "captureVolumeIDs", kAlways),
        QI_FIELD(CloudStorageAccessKey, "cloudStorageAccessKey", kOptional),
        QI_FIELD(CloudStorageImagePath, "cloudStorageImagePath", kOptional),
        QI_FIELD(CloudStorageRegion, "cloudStorageRegion", kOptional),
        QI_FIELD(CloudStorageSecretKey, "cloudStorageSecretKey", kOptional),
    };
  }
};

}  // namespace qi::models
