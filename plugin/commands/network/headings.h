// The translated table headings of the network commands: translated once, on
// first use, in the locale chosen at start, so every table of a run speaks
// one language. A heading the catalogue lacks stays English.
#pragma once

#include <string>

namespace qi::plugin::commands::network {

struct Headings {
  std::string Address, CIDRBlock, DNS, Gateway, ID, IPRange, Name, PublicIPRange, Type, VLAN;
};

const Headings& H();

}  // namespace qi::plugin::commands::network
