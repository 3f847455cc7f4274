/*
 * Parses CRN text into a record of named segments, prints it back, and maps the record to and from
 * a JSON string. Parse splits on ":" and then splits the scope on "/". String joins the fields
 * again, so "type/id" and "global" scopes round-trip, while "/id" prints back as "id". Both JSON
 * readers go through Parse, so they share its errors and its rule that a failure yields an empty
 * record.
 */
#include "sdk/crn/crn.h"

#include <vector>

namespace qi::sdk::crn {

namespace json = platform::json;

const Error ErrMalformedCRN{"malformed CRN"};
const Error ErrMalformedScope{"malformed scope in CRN"};

namespace {

// Empty pieces are kept, so "a::b" gives three pieces and a text with no separator gives one.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

const char* KindName(json::Kind k) {
  switch (k) {
    case json::Kind::Null: return "null";
    case json::Kind::Bool: return "bool";
    case json::Kind::Number: return "number";
    case json::Kind::String: return "string";
    case json::Kind::Array: return "array";
    case json::Kind::Object: return "object";
  }
  // Reached only for a kind outside the listed cases.
  return "value";
}

}  // namespace

Parsed Parse(std::string_view text) {
  // Checked before splitting, because Split("") yields one piece, which would fail the ten-piece
  // test.
  if (text.empty()) return {};
  auto pieces = Split(text, ':');
  if (pieces.size() != 10 || pieces[0] != "crn") return {CRN{}, ErrMalformedCRN};
  CRN c;
  c.Scheme = pieces[0];
  c.Version = pieces[1];
  c.CName = pieces[2];
  c.CType = pieces[3];
  c.ServiceName = pieces[4];
  c.Region = pieces[5];
  std::string_view scope = pieces[6];
  if (scope == "global") {
    c.Scope = scope;
  } else if (!scope.empty()) {
    auto parts = Split(scope, '/');
    if (parts.size() != 2) return {CRN{}, ErrMalformedScope};
    c.ScopeType = parts[0];
    c.Scope = parts[1];
  }
  c.ServiceInstance = pieces[7];
  c.ResourceType = pieces[8];
  c.Resource = pieces[9];
  return {std::move(c), std::nullopt};
}

CRN New() {
  CRN c;
  c.Scheme = "crn";
  c.Version = "v1";
  return c;
}

std::string CRN::ScopeSegment() const {
  if (ScopeType.empty()) return Scope;
  return ScopeType + "/" + Scope;
}

std::string CRN::String() const {
  std::string out;
  // Each of the first six segments is followed by ":" and each of the last three is preceded by
  // one, giving nine colons in all; an empty record prints ":::::::::".
  for (const std::string* part : {&Scheme, &Version, &CName, &CType, &ServiceName, &Region}) {
    out += *part;
    out += ':';
  }
  out += ScopeSegment();
  for (const std::string* part : {&ServiceInstance, &ResourceType, &Resource}) {
    out += ':';
    out += *part;
  }
  return out;
}

json::Value CRN::MarshalJSON() const { return json::Value::String(String()); }

std::optional<Error> CRN::UnmarshalJSON(const json::Value& v) {
  if (!v.is_string() && !v.is_null()) {
    return Error{std::string("cannot read a JSON ") + KindName(v.kind()) + " as a CRN text"};
  }
  // Null parses as "", which yields an empty record and no error.
  auto parsed = Parse(v.is_null() ? std::string_view() : std::string_view(v.text()));
  *this = std::move(parsed.crn);
  return parsed.error;
}

std::optional<Error> CRN::UnmarshalJSON(std::string_view bytes) {
  std::string why;
  auto v = json::Parse(bytes, &why);
  if (!v) return Error{why.empty() ? "invalid JSON" : why};
  if (!json::IsValid(bytes)) return Error{"invalid JSON: text after the value"};
  return UnmarshalJSON(*v);
}

}  // namespace qi::sdk::crn
