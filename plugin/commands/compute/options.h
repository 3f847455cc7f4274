// The names of the compute families' options (images, keys, instances):
// each written once, for the rows that declare the options and the reads of
// their values.
#pragma once

#include <string_view>

namespace qi::plugin::commands::compute {

// image-import, image-export, instance-capture: object storage.
inline constexpr std::string_view kAccessKey = "access-key";
inline constexpr std::string_view kBucket = "bucket";
inline constexpr std::string_view kImagePath = "image-path";
inline constexpr std::string_view kOsType = "os-type";
inline constexpr std::string_view kRegion = "region";
inline constexpr std::string_view kSecretKey = "secret-key";

// key-create, key-update.
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kNewKey = "new-key";
inline constexpr std::string_view kNewName = "new-name";

// instance-create, instance-update, instance-capture.
inline constexpr std::string_view kDestination = "destination";
inline constexpr std::string_view kImage = "image";
inline constexpr std::string_view kKeyName = "key-name";
inline constexpr std::string_view kMemory = "memory";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kNetwork = "network";
inline constexpr std::string_view kProcessorType = "processor-type";
inline constexpr std::string_view kProcessors = "processors";
inline constexpr std::string_view kRadoFYNUsers = "RadoFYN-users";
inline constexpr std::string_view kRadoJRWLicense = "RadoJRW-license";
inline constexpr std::string_view kRadoVZDLicense = "RadoVZD-license";
inline constexpr std::string_view kRadoXQTLicense = "RadoXQT-license";
inline constexpr std::string_view kReplicantAffinityPolicy = "replicant-affinity-policy";
inline constexpr std::string_view kReplicantScheme = "replicant-scheme";
inline constexpr std::string_view kReplicants = "replicants";
inline constexpr std::string_view kStorageType = "storage-type";
inline constexpr std::string_view kSysType = "sys-type";
inline constexpr std::string_view kVolumes = "volumes";

}  // namespace qi::plugin::commands::compute
