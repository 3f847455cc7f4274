/*
 * H translates each network heading with T into one function-local static, so the first call fixes
 * the texts and every later call returns the same object.
 */
#include "plugin/commands/network/headings.h"

#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::network {

const Headings& H() {
  using i18n::T;
  static const Headings h{
      .Address = T("Address"),
      .CIDRBlock = T("CIDR Block"),
      .DNS = T("DNS"),
      .Gateway = T("Gateway"),
      .ID = T("ID"),
      .IPRange = T("IP Range"),
      .Name = T("Name"),
      .PublicIPRange = T("Public IP Range"),
      .Type = T("Type"),
      .VLAN = T("VLAN"),
  };
  return h;
}

}  // namespace qi::plugin::commands::network
