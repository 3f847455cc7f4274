// The request that exports an image to an object-storage bucket.
#pragma once

#include "models/model.h"

namespace qi::models {

struct ExportImage : Record<ExportImage> {
  std::optional<std::string> AccessKey;
  std::optional<std::string> BucketName;
  std::string Region;
  std::string SecretKey;

  static constexpr std::string_view kName = "ExportImage";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AccessKey, "accessKey", kRequired),
        QI_FIELD(BucketName, "bucketName", kRequired),
        QI_FIELD(Region, "region", kOptional),
        QI_FIELD(SecretKey, "secretKey", kOptional),
    };
  }
};

}  // namespace qi::models
