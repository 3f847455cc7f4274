// The answer to a volume clone; additionalProperties is an ordinary text member.
#pragma once

#include "models/model.h"

namespace qi::models {

struct VolumesCloneResponse : Record<VolumesCloneResponse> {
  std::string AdditionalProperties;
  std::optional<Object> ClonedVolumes;

  static constexpr std::string_view kName = "VolumesCloneResponse";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AdditionalProperties, "additionalProperties", kOptional),
        QI_FIELD(ClonedVolumes, "clonedVolumes", kOptional),
    };
  }
};

}  // namespace qi::models
