/*
 * Builds the one shared table of headings and cell prefixes for the compute commands. Each entry
 * is passed through the i18n T lookup. Entries ending in ": " are prefixes placed before a value
 * inside a cell, so their catalogue keys include the colon and space.
 */
#include "plugin/commands/compute/headings.h"

#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::compute {

// The function-local static is initialised on the first call only. Every T lookup therefore runs
// once, and later calls return the same strings.
const Headings& H() {
  using i18n::T;
  // C++20 designated initialisers must follow the member order declared in Headings. A new heading
  // has to be added at the same position in both files, or the code will not compile.
  static const Headings h{
      .Address = T("Address"),
      .Arch = T("Arch"),
      .ConsoleURL = T("Console URL"),
      .ContainerFormat = T("Container Format"),
      .CPUCores = T("CPU Cores"),
      .Created = T("Created"),
      .Description = T("Description"),
      .DiskSize = T("Disk Size"),
      .DiskFormat = T("Disk Format"),
      .ExternalAddress = T("External Address: "),
      .Fault = T("Fault"),
      .FaultCode = T("Fault Code"),
      .FaultDate = T("Fault Date"),
      .FaultMessage = T("Fault Message"),
      .FaultDetails = T("Fault Details"),
      .LastHealthUpdate = T("Last Health Update"),
      .HealthReason = T("Health Reason"),
      .HealthStatus = T("Health Status"),
      .Hypervisor = T("Hypervisor"),
      .ID = T("ID"),
      .Image = T("Image"),
      .InternalAddress = T("Internal Address: "),
      .Key = T("Key"),
      .LastUpdated = T("Last Updated"),
      .MacAddress = T("Mac Address: "),
      .Memory = T("Memory"),
      .Name = T("Name"),
      .Networks = T("Networks"),
      .OS = T("OS"),
      .Path = T("Path"),
      .ProcessorType = T("Processor Type"),
      .Progress = T("Progress"),
      .Size = T("Size"),
      .Status = T("Status"),
      .StorageType = T("Storage Type"),
      .Type = T("Type"),
      .Volumes = T("Volumes"),
      .SRCs = T("SRCs"),
      .SubCode = T("SubCode: "),
      .MainCode = T("MainCode: "),
      .TimeStamp = T("Time Stamp: "),
  };
  // Returns a reference to the static, which stays valid for the whole run.
  return h;
}

}  // namespace qi::plugin::commands::compute
