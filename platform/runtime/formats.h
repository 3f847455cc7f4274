// Named text formats: the registry that model validation consults for
// members with a format (only "date-time" in this API) and that the API
// client hands to every parameter writer and response reader.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qi::platform::runtime {

class FormatRegistry {
 public:
  // Tells whether a text satisfies the format.
  using Check = bool (*)(std::string_view text);

  FormatRegistry() = default;
  FormatRegistry(std::vector<std::pair<std::string, Check>> formats) : formats_(std::move(formats)) {}

  // Adds a format, or replaces the check of a format of the same name.
  void Add(std::string name, Check check);
  bool ContainsName(std::string_view name) const;
  // False also when the registry does not know the format.
  bool Validates(std::string_view name, std::string_view text) const;

 private:
  std::vector<std::pair<std::string, Check>> formats_;
};

// An RFC 3339 date-time: a valid calendar date, "T" (either case), hours up
// to 23, minutes and seconds up to 59, an optional fraction, then "Z" (either
// case) or a signed "hh:mm" offset.
bool IsDateTime(std::string_view text);

// The process-wide registry used wherever none is given; it knows "date-time".
const FormatRegistry& DefaultFormats();

}  // namespace qi::platform::runtime
