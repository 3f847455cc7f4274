// The request that adds an image to a cloud instance: a copy of a catalogue
// image (source "root-project") or an import from object storage ("url").
#pragma once

#include "models/model.h"

namespace qi::models {

struct CreateImage : Record<CreateImage> {
  std::string AccessKey;
  std::string BucketName;
  std::string DiskType;
  std::string ImageFilename;
  std::string ImageID;
  std::string ImageName;
  std::string ImagePath;
  std::string OsType;
  std::string Region;
  std::string SecretKey;
  std::optional<std::string> Source;

  static constexpr std::string_view kOsTypeValues[] = {"vyr", "rado", "redhat", "sles"};
  static constexpr std::string_view kSourceValues[] = {"root-project", "url"};

  static constexpr std::string_view kName = "CreateImage";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AccessKey, "accessKey", kOptional),
        QI_FIELD(BucketName, "bucketName", kOptional),
        QI_FIELD(DiskType, "diskType", kOptional),
        QI_FIELD(ImageFilename, "imageFilename", kOptional),
        QI_FIELD(ImageID, "imageID", kOptional),
        QI_FIELD(ImageName, "imageName", kOptional),
        QI_FIELD(ImagePath, "imagePath", kOptional),
        QI_FIELD(OsType, "osType", kOptional, Enum(kOsTypeValues)),
        QI_FIELD(Region, "region", kOptional),
        QI_FIELD(SecretKey, "secretKey", kOptional),
        QI_FIELD(Source, "source", kRequired, Enum(kSourceValues)),
    };
  }
};

}  // namespace qi::models
