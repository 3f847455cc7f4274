// The request that creates SAP virtual servers from a profile.
#pragma once

#include "models/model.h"
#include "models/pin_policy.h"
#include "models/qvm_instance_add_network.h"
#include "models/qvm_instance_multi_create.h"

namespace qi::models {

// Record takes SAPCreate itself as its template argument, so the base is specialised for this
// exact record type.
struct SAPCreate : Record<SAPCreate> {
  std::optional<std::string> ImageID;
  std::optional<::qi::models::QVMInstanceMultiCreate> Instances;
  std::optional<std::string> Name;
  // Networks is an optional list whose elements are optional too, so both the whole list and each
  // single network can be absent.
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceAddNetwork>>> Networks;
  // The member PinPolicy shadows the type of the same name, so Fields() has to reach the allowed
  // values as ::qi::models::PinPolicy::kValues; Enum then checks this plain string against them.
  std::string PinPolicy;
  std::optional<std::string> ProfileID;
  std::string SSHKeyName;
  std::string UserData;
  std::optional<std::vector<std::string>> VolumeIDs;

  static constexpr std::string_view kName = "SAPCreate";
  // Fields() returns one QI_FIELD entry per member, in member order, giving each its JSON key and
  // one of the flags kRequired, kOptional or kAlways. VolumeIDs is the only entry here with
  // kAlways.
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ImageID, "imageID", kRequired),
        QI_FIELD(Instances, "instances", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Networks, "networks", kRequired),
        QI_FIELD(PinPolicy, "pinPolicy", kOptional, Enum(::qi::models::PinPolicy::kValues)),
        QI_FIELD(ProfileID, "profileID", kRequired),
        QI_FIELD(SSHKeyName, "sshKeyName", kOptional),
        QI_FIELD(UserData, "userData", kOptional),
        QI_FIELD(VolumeIDs, "volumeIDs", kAlways),
    };
  }
};

}  // namespace qi::models
