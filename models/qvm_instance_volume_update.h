// The request that changes how an attached volume is treated when the server is deleted.
#pragma once

#include "models/model.h"

namespace qi::models {

struct QVMInstanceVolumeUpdate : Record<QVMInstanceVolumeUpdate> {
  std::optional<bool> DeleteOnTermination;

  static constexpr std::string_view kName = "QVMInstanceVolumeUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DeleteOnTermination, "deleteOnTermination", kRequired),
    };
  }
};

}  // namespace qi::models
