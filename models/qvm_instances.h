// The virtual servers of a cloud instance in short form.
#pragma once

#include "models/model.h"
#include "models/qvm_instance_reference.h"

namespace qi::models {

struct QVMInstances : Record<QVMInstances> {
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceReference>>> QvmInstances;

  static constexpr std::string_view kName = "QVMInstances";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(QvmInstances, "qvmInstances", kRequired),
    };
  }
};

}  // namespace qi::models
