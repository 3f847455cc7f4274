// Helpers for the free-form JSON values the configuration stores hold.
#pragma once

#include <string>

#include "platform/json/json.h"

namespace qi::sdk::configuration {

// Makes the keys of every object in v unique, at every level: a repeated key
// keeps the place of its first occurrence and the value of its last, as a
// map filled in reading order would.
void DedupeKeys(platform::json::Value& v);

// Indented (two blanks) JSON text of v with the keys of every object in byte
// order; nullopt when v holds a number that cannot be written.
std::optional<std::string> WriteSorted(const platform::json::Value& v);

}  // namespace qi::sdk::configuration
