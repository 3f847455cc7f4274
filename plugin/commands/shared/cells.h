// How commands print values in table cells and detail views: "-" for an
// absent value, numbers as their shortest decimal text without an
// exponent, date-times in RFC 3339 form with milliseconds, lists joined by
// ", ".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/time.h"

namespace qi::plugin::commands::shared {

// What an absent value prints as.
inline constexpr std::string_view kAbsent = "-";

// The text, or "-" when absent.
std::string Text(const std::optional<std::string>& value);

// The shortest decimal text that reads back as the value, never with an
// exponent: 2 -> "2", 0.25 -> "0.25", 1e21 -> "1" and 21 zeros. A value
// without a decimal form (not a number, infinities) prints as "-".
std::string Number(double value);
std::string Number(const std::optional<double>& value);

// "true", "false", or "-" when absent.
std::string Bool(const std::optional<bool>& value);

// "2006-01-02T15:04:05.000Z07:00" in the zone the value carries; a value
// held as a plain member that the server left out is the zero date.
std::string Date(const platform::time::DateTime& value);
std::string Date(const std::optional<platform::time::DateTime>& value);

// The items joined by ", ", or "-" when there are none.
std::string Join(const std::vector<std::string>& items);
std::string Join(const std::optional<std::vector<std::string>>& items);

// A blank-separated list: the words between runs of white space (ASCII and
// Unicode white space alike). An empty or blank text gives an empty list.
std::vector<std::string> Words(std::string_view text);

}  // namespace qi::plugin::commands::shared
