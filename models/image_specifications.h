// What an image holds and how it is packed.
#pragma once

#include "models/model.h"

namespace qi::models {

// Seven plain text members, each kOptional. None is ever reported missing, an empty one is left
// out of the written JSON, and a record read from {} writes back as {}.
struct ImageSpecifications : Record<ImageSpecifications> {
  std::string Architecture;
  std::string ContainerFormat;
  std::string DiskFormat;
  std::string Endianness;
  std::string HypervisorType;
  // Keys are matched exactly first, then without regard to case, so "IMAGETYPE" also fills this
  // member.
  std::string ImageType;
  std::string OperatingSystem;

  static constexpr std::string_view kName = "ImageSpecifications";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Architecture, "architecture", kOptional),
        QI_FIELD(ContainerFormat, "containerFormat", kOptional),
        QI_FIELD(DiskFormat, "diskFormat", kOptional),
        QI_FIELD(Endianness, "endianness", kOptional),
        QI_FIELD(HypervisorType, "hypervisorType", kOptional),
        QI_FIELD(ImageType, "imageType", kOptional),
        QI_FIELD(OperatingSystem, "operatingSystem", kOptional),
    };
  }
};

}  // namespace qi::models
