// One entry of a list of images.
#pragma once

#include "models/image_specifications.h"
#include "models/model.h"

namespace qi::models {

// Every member is kRequired, Description included. So, unlike in Image, an unset description is
// written as null and reported by Validate; an empty text passes.
struct ImageReference : Record<ImageReference> {
  // A date-time that does not parse fails the whole read with an error; 2020-01-02 without a time
  // is one example.
  std::optional<DateTime> CreationDate;
  std::optional<std::string> Description;
  std::optional<std::string> Href;
  std::optional<std::string> ImageID;
  std::optional<DateTime> LastUpdateDate;
  std::optional<std::string> Name;
  // A required nested record. All of its members are plain kOptional text, so once it is set it
  // always passes Validate.
  std::optional<::qi::models::ImageSpecifications> Specifications;
  std::optional<std::string> State;
  std::optional<std::string> StorageType;

  static constexpr std::string_view kName = "ImageReference";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CreationDate, "creationDate", kRequired),
        QI_FIELD(Description, "description", kRequired),
        QI_FIELD(Href, "href", kRequired),
        QI_FIELD(ImageID, "imageID", kRequired),
        QI_FIELD(LastUpdateDate, "lastUpdateDate", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Specifications, "specifications", kRequired),
        QI_FIELD(State, "state", kRequired),
        QI_FIELD(StorageType, "storageType", kRequired),
    };
  }
};

}  // namespace qi::models
