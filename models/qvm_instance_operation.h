// The request that runs a job or boot operation on a virtual server.
#pragma once

#include "models/model.h"
#include "models/operations.h"

namespace qi::models {

struct QVMInstanceOperation : Record<QVMInstanceOperation> {
  std::optional<::qi::models::Operations> Operation;
  std::optional<std::string> OperationType;

  static constexpr std::string_view kOperationTypeValues[] = {"job", "boot"};

  static constexpr std::string_view kName = "QVMInstanceOperation";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Operation, "operation", kRequired),
        QI_FIELD(OperationType, "operationType", kRequired, Enum(kOperationTypeValues)),
    };
  }
};

}  // namespace qi::models
