// One boot image, of a cloud instance or of the regional catalogue.
#pragma once

#include "models/image_specifications.h"
#include "models/image_volume.h"
#include "models/model.h"
#include "models/task_reference.h"

namespace qi::models {

// Both dates are written in the millisecond form: 2020-01-02T03:04:05Z reads and writes back as
// 2020-01-02T03:04:05.000Z. A year beyond 9999 is written in full and fails Validate's date-time
// check.
struct Image : Record<Image> {
  std::optional<DateTime> CreationDate;
  std::string Description;
  std::optional<std::string> ImageID;
  std::optional<DateTime> LastUpdateDate;
  std::optional<std::string> Name;
  // Servers and Volumes are kAlways, so both are written even while unset.
  std::optional<std::vector<std::string>> Servers;
  std::optional<double> Size;
  std::optional<::qi::models::ImageSpecifications> Specifications;
  // Plain text with no enumeration, so any state is accepted. An empty state is left out of the
  // written JSON.
  std::string State;
  std::optional<std::string> StorageType;
  std::optional<::qi::models::TaskReference> Taskref;
  std::optional<std::vector<std::optional<::qi::models::ImageVolume>>> Volumes;

  static constexpr std::string_view kName = "Image";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CreationDate, "creationDate", kRequired),
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(ImageID, "imageID", kRequired),
        QI_FIELD(LastUpdateDate, "lastUpdateDate", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Servers, "servers", kAlways),
        QI_FIELD(Size, "size", kRequired),
        QI_FIELD(Specifications, "specifications", kOptional),
        QI_FIELD(State, "state", kOptional),
        QI_FIELD(StorageType, "storageType", kRequired),
        QI_FIELD(Taskref, "taskref", kOptional),
        QI_FIELD(Volumes, "volumes", kAlways),
    };
  }
};

}  // namespace qi::models
