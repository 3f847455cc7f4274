/*
 * Builds the storage commands' table headings once, each through i18n::T, and returns that same
 * record on every call.
 */
#include "plugin/commands/storage/headings.h"

#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::storage {

const Headings& H() {
  using i18n::T;
  // A function-local static is initialised only on the first call, so later locale changes never
  // reach these strings.
  static const Headings h{
      .Address = T("Address"),
      .Bootable = T("Bootable"),
      .Created = T("Created"),
      .Description = T("Description"),
      .ID = T("ID"),
      .Name = T("Name"),
      .Profile = T("Profile"),
      .Shareable = T("Shareable"),
      .Size = T("Size"),
      .Status = T("Status"),
      .Type = T("Type"),
      .Updated = T("Updated"),
  };
  return h;
}

}  // namespace qi::plugin::commands::storage
