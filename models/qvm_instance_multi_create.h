// The multiple-create settings of a SAP create request.
#pragma once

#include "models/model.h"

namespace qi::models {

// The affinity and naming values match the replicant ones of the create request. A zero count is
// left out, so {"count":0} writes back as {}.
struct QVMInstanceMultiCreate : Record<QVMInstanceMultiCreate> {
  std::optional<std::string> AffinityPolicy;
  int64_t Count = 0;
  std::optional<std::string> Numerical;

  // Matched exactly, so "spread" fails. A failing numerical value is reported after it, in field
  // order.
  static constexpr std::string_view kAffinityPolicyValues[] = {"affinity", "anti-affinity", "none"};
  static constexpr std::string_view kNumericalValues[] = {"prefix", "suffix"};

  static constexpr std::string_view kName = "QVMInstanceMultiCreate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AffinityPolicy, "affinityPolicy", kOptional, Enum(kAffinityPolicyValues)),
        QI_FIELD(Count, "count", kOptional),
        QI_FIELD(Numerical, "numerical", kOptional, Enum(kNumericalValues)),
    };
  }
};

}  // namespace qi::models
