/*
 * Turns the parsed instance-create options into a request body, returning either the body or the
 * English text of the first check that fails. Networks and licences are read before the required
 * options are checked. The replicant options are validated last.
 */
#include "plugin/commands/compute/create_body.h"

#include <cmath>

#include "plugin/commands/compute/options.h"
#include "plugin/commands/shared/cells.h"

namespace qi::plugin::commands::compute {

int64_t LicenceUsers(double number) {
  // NaN, infinity, fractions and magnitudes of at least one million give 0, which also keeps the
  // cast in range; 2.5 and 1e6 give 0, while -3 gives -3.
  if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 1e6) return 0;
  return static_cast<int64_t>(number);
}

CreateBody BuildCreateBody(const cli::Context& run, const std::string& name) {
  CreateBody out;
  const std::string image = run.String(kImage);
  const double memory = run.Float64(kMemory);
  const double processors = run.Float64(kProcessors);
  const std::string proc_type = run.String(kProcessorType);

  std::vector<std::optional<models::QVMInstanceAddNetwork>> networks;
  bool blank_network = false;
  for (const std::string& value : run.StringSlice(kNetwork)) {
    // A blank value sets a flag rather than being skipped, so it fails the required check. Only a
    // value of exactly two words sets the address; three words keep the first word as the network
    // and drop the rest.
    std::vector<std::string> words = shared::Words(value);
    if (words.empty()) {
      blank_network = true;
      continue;
    }
    models::QVMInstanceAddNetwork n;
    n.NetworkID = words[0];
    if (words.size() == 2) n.IPAddress = words[1];
    networks.emplace_back(std::move(n));
  }

  models::SoftwareLicenses licences;
  licences.RadoXQT = run.Bool(kRadoXQTLicense);
  licences.RadoVZD = run.Bool(kRadoVZDLicense);
  licences.RadoJRW = run.Bool(kRadoJRWLicense);
  const int64_t users = LicenceUsers(run.Float64(kRadoFYNUsers));
  // The licence is on only for a positive count, but a negative count is still sent.
  licences.RadoFYN = users > 0;
  licences.RadoFYNUsers = users;

  // A memory or processor count of 0 counts as missing.
  if (image.empty() || memory == 0 || networks.empty() || blank_network || processors == 0 || proc_type.empty()) {
    out.failure = "image-id, memory, network-id, processors, and processor-type are required.";
    return out;
  }

  models::QVMInstanceCreate body;
  body.ServerName = name;
  body.ImageID = image;
  body.Memory = memory;
  body.Networks = std::move(networks);
  body.ProcType = proc_type;
  body.Processors = processors;
  body.SoftwareLicenses = licences;
  body.VolumeIDs = shared::Words(run.String(kVolumes));
  body.KeyPairName = run.String(kKeyName);
  body.SysType = run.String(kSysType);
  if (body.SysType.empty()) body.SysType = "r611";

  const double replicants = run.Float64(kReplicants);
  const std::string scheme = run.String(kReplicantScheme);
  const std::string policy = run.String(kReplicantAffinityPolicy);
  // The count and the naming scheme must be given together or not at all.
  if (replicants != 0 && !scheme.empty()) {
    body.Replicants = replicants;
    body.ReplicantNamingScheme = scheme;
  } else if (replicants != 0 || !scheme.empty()) {
    out.failure = "You must specify both replicant count and replicant scheme.";
    return out;
  }
  if (replicants == 0 && !policy.empty()) {
    out.failure = "The replicant affinity policy cannot be set without also specifying the replicant count.";
    return out;
  }
  // The policy words are exact and case-sensitive; an empty policy leaves the field unset.
  if (policy == "affinity" || policy == "anti-affinity" || policy == "none") {
    body.ReplicantAffinityPolicy = policy;
  } else if (!policy.empty()) {
    out.failure = "The replicant affinity policy must be \"affinity\", \"anti-affinity\", or \"none\".";
    return out;
  }

  body.StorageType = run.String(kStorageType);
  out.body = std::move(body);
  return out;
}

}  // namespace qi::plugin::commands::compute
