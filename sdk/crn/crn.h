// Cloud resource names: ten colon-separated segments
//   crn:version:cname:ctype:service-name:region:scope:service-instance:resource-type:resource
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace qi::sdk::crn {

struct Error {
  std::string message;
  bool operator==(const Error&) const = default;
};

// The two ways Parse fails; compare with ==.
extern const Error ErrMalformedCRN;       // "malformed CRN"
extern const Error ErrMalformedScope;     // "malformed scope in CRN"

struct CRN {
  std::string Scheme;
  std::string Version;
  std::string CName;
  std::string CType;
  std::string ServiceName;
  std::string Region;
  std::string ScopeType;
  std::string Scope;
  std::string ServiceInstance;
  std::string ResourceType;
  std::string Resource;

  // The ten segments joined by ":".
  std::string String() const;
  // "ScopeType/Scope", or Scope alone when ScopeType is empty.
  std::string ScopeSegment() const;

  // The JSON string of String().
  platform::json::Value MarshalJSON() const;
  // From a JSON string (null reads as ""): the record becomes Parse's result
  // and Parse's error is returned. Any other JSON value is an error and leaves
  // the record unchanged.
  std::optional<Error> UnmarshalJSON(const platform::json::Value& v);
  std::optional<Error> UnmarshalJSON(std::string_view bytes);

  bool operator==(const CRN&) const = default;
};

struct Parsed {
  CRN crn;
  std::optional<Error> error;
};

// "" gives an empty CRN without error; anything else must have exactly ten
// segments, the first "crn", and a scope segment that is empty, "global" or
// "type/id".
Parsed Parse(std::string_view text);

// Scheme "crn", version "v1", every other member empty.
CRN New();

}  // namespace qi::sdk::crn
