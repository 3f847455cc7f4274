// The translated table headings of the storage commands (volumes and storage
// types): translated once, on first use, in the locale chosen at start, so
// every table of a run speaks one language. A heading the catalogue lacks
// stays English.
#pragma once

#include <string>

namespace qi::plugin::commands::storage {

struct Headings {
  std::string Address, Bootable, Created, Description, ID, Name, Profile, Shareable, Size, Status, Type, Updated;
};

const Headings& H();

}  // namespace qi::plugin::commands::storage
