#include "plugin/commands/compute/headings.h"

#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::compute {

const Headings& H() {
  using i18n::T;
  static const Headings h{
      T("Address"),
      T("Arch"),
      T("Console URL"),
      T("Container Format"),
      T("CPU Cores"),
      T("Created"),
      T("Description"),
      T("Disk Size"),
      T("Disk Format"),
      T("External Address: "),
      T("Fault"),
      T("Fault Code"),
      T("Fault Date"),
      T("Fault Message"),
      T("Fault Details"),
      T("Last Health Update"),
      T("Health Reason"),
      T("Health Status"),
      T("Hypervisor"),
      T("ID"),
      T("Image"),
      T("Internal Address: "),
      T("Key"),
      T("Last Updated"),
      T("Mac Address: "),
      T("Memory"),
      T("Name"),
      T("Networks"),
      T("OS"),
      T("Path"),
      T("Processor Type"),
      T("Progress"),
      T("Size"),
      T("Status"),
      T("Storage Type"),
      T("Type"),
      T("Volumes"),
      T("SRCs"),
      T("SubCode: "),
      T("MainCode: "),
      T("Time Stamp: "),
  };
  return h;
}

}  // namespace qi::plugin::commands::compute
