// The translated table headings and cell prefixes of the compute commands
// (instances, images, SSH keys): translated once, on first use, in the
// locale chosen at start, so every table of a run speaks one language. A
// heading the catalogue lacks stays English.
#pragma once

#include <string>

namespace qi::plugin::commands::compute {

struct Headings {
  std::string Address, Arch, ConsoleURL, ContainerFormat, CPUCores, Created, Description, DiskSize, DiskFormat,
      ExternalAddress, Fault, FaultCode, FaultDate, FaultMessage, FaultDetails, LastHealthUpdate, HealthReason,
      HealthStatus, Hypervisor, ID, Image, InternalAddress, Key, LastUpdated, MacAddress, Memory, Name, Networks, OS,
      Path, ProcessorType, Progress, Size, Status, StorageType, Type, Volumes, SRCs, SubCode, MainCode, TimeStamp;
};

const Headings& H();

}  // namespace qi::plugin::commands::compute
