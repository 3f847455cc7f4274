/*
 * Checks Parse segment by segment, a parse-and-print table, New with ScopeSegment, and the JSON
 * round trip, including how bad input either resets or keeps the record.
 */
#include "sdk/crn/crn.h"

#include <gtest/gtest.h>

namespace qi::sdk::crn {
namespace {

namespace json = platform::json;

TEST(CRN, ParsesEverySegment) {
  auto [c, err] = Parse("crn:v1:kvocloud:public:quelt-iaas:vel12:a/abc123:inst-1:qvm:res-9");
  ASSERT_FALSE(err);
  EXPECT_EQ(c.Scheme, "crn");
  EXPECT_EQ(c.Version, "v1");
  EXPECT_EQ(c.CName, "kvocloud");
  EXPECT_EQ(c.CType, "public");
  EXPECT_EQ(c.ServiceName, "quelt-iaas");
  EXPECT_EQ(c.Region, "vel12");
  EXPECT_EQ(c.ScopeType, "a");
  EXPECT_EQ(c.Scope, "abc123");
  EXPECT_EQ(c.ServiceInstance, "inst-1");
  EXPECT_EQ(c.ResourceType, "qvm");
  EXPECT_EQ(c.Resource, "res-9");
}

TEST(CRN, ParseAndStringTable) {
  struct Case {
    const char* text;
    std::optional<Error> error;
    const char* scope_type;
    const char* scope;
    const char* printed;  // nullptr: the text itself
  } cases[] = {
      {"", std::nullopt, "", "", ":::::::::"},
      {":::::::::", ErrMalformedCRN, "", "", ":::::::::"},
      {"crn:v1:c:t:s:r:a/1:i:rt:r:extra", ErrMalformedCRN, "", "", ":::::::::"},
      {"CRN:v1:c:t:s:r:a/1:i:rt:r", ErrMalformedCRN, "", "", ":::::::::"},
      {"crn:v1:c:t:s:r:a/1:i:rt", ErrMalformedCRN, "", "", ":::::::::"},
      {"crn:v1:c:t:s:r:global:i:rt:r", std::nullopt, "", "global", nullptr},
      {"crn:v1:c:t:s:r::i:rt:r", std::nullopt, "", "", nullptr},
      {"crn:anything:c:t:s:r:a/1234:::", std::nullopt, "a", "1234", nullptr},
      {"crn:v1:c:t:s:r:1234:i:rt:r", ErrMalformedScope, "", "", ":::::::::"},
      {"crn:v1:c:t:s:r:a/b/c:i:rt:r", ErrMalformedScope, "", "", ":::::::::"},
      {"crn:v1:c:t:s:r:a/:i:rt:r", std::nullopt, "a", "", nullptr},
      {"crn:v1:c:t:s:r:/1234:i:rt:r", std::nullopt, "", "1234", "crn:v1:c:t:s:r:1234:i:rt:r"},
  };
  // Every failing row expects an empty record, which prints as nine colons. A null printed column
  // means the text must round-trip unchanged. The "/1234" row prints without its slash because its
  // scope type parsed empty.
  for (const auto& tc : cases) {
    auto [c, err] = Parse(tc.text);
    EXPECT_EQ(err, tc.error) << tc.text;
    EXPECT_EQ(c.ScopeType, tc.scope_type) << tc.text;
    EXPECT_EQ(c.Scope, tc.scope) << tc.text;
    EXPECT_EQ(c.String(), tc.printed ? tc.printed : tc.text) << tc.text;
  }
  EXPECT_EQ(ErrMalformedCRN.message, "malformed CRN");
  EXPECT_EQ(ErrMalformedScope.message, "malformed scope in CRN");
}

TEST(CRN, NewAndScopeSegment) {
  CRN c = New();
  // New fills only the first two segments, so the remaining eight print empty after "crn:v1".
  EXPECT_EQ(c.String(), "crn:v1::::::::");
  c.Scope = "x";
  EXPECT_EQ(c.ScopeSegment(), "x");
  c.ScopeType = "a";
  EXPECT_EQ(c.ScopeSegment(), "a/x");
}

TEST(CRN, JSONForm) {
  auto [c, err] = Parse("crn:v1:c:t:s:r:a/1:i::");
  ASSERT_FALSE(err);
  EXPECT_EQ(json::Write(c.MarshalJSON()), "\"crn:v1:c:t:s:r:a/1:i::\"");

  CRN read;
  // Reading the marshalled text back must give a record equal to the parsed one.
  EXPECT_FALSE(read.UnmarshalJSON(std::string_view("\"crn:v1:c:t:s:r:a/1:i::\"")));
  EXPECT_EQ(read, c);

  // A number: an error and the record unchanged.
  auto num_err = read.UnmarshalJSON(std::string_view("42"));
  ASSERT_TRUE(num_err);
  // A non-string is rejected before Parse runs, so its error differs from Parse's.
  EXPECT_NE(*num_err, ErrMalformedCRN);
  EXPECT_EQ(read, c);

  // A word without colons: Parse's error and an empty record.
  EXPECT_EQ(read.UnmarshalJSON(std::string_view("\"word\"")), ErrMalformedCRN);
  EXPECT_EQ(read, CRN{});

  read = c;
  // null reads as an empty text, so it clears a filled record without error.
  EXPECT_FALSE(read.UnmarshalJSON(std::string_view("null")));
  EXPECT_EQ(read, CRN{});
}

}  // namespace
}  // namespace qi::sdk::crn
