// The images of a cloud instance or of the regional catalogue.
#pragma once

#include "models/image_reference.h"
#include "models/model.h"

namespace qi::models {

struct Images : Record<Images> {
  std::optional<std::vector<std::optional<::qi::models::ImageReference>>> Images;

  static constexpr std::string_view kName = "Images";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Images, "images", kRequired),
    };
  }
};

}  // namespace qi::models
