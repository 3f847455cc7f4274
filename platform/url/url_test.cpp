/*
 * Tests the URL helpers through tables: each escape row is checked in both directions, each parse
 * row field by field plus its request URI, and each error row by its exact message text.
 */
#include "platform/url/url.h"

#include <gtest/gtest.h>

namespace qi::platform::url {
namespace {

TEST(UrlEscape, QueryAndPathForms) {
  struct Case {
    std::string in, query, path;
  };
  // Columns are input, QueryEscape result and PathEscape result; the unescape checks map the last
  // two back to the input, so every row also proves a round trip.
  const Case cases[] = {
      {"", "", ""},
      {"AZaz09-_.~", "AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a+b", "a%20b"},
      {"a/b?c#d", "a%2Fb%3Fc%23d", "a%2Fb%3Fc%23d"},
      {"$&+:=@", "%24%26%2B%3A%3D%40", "$&+:=@"},
      {",;%\"'", "%2C%3B%25%22%27", "%2C%3B%25%22%27"},
      {"\xc3\xa9\n", "%C3%A9%0A", "%C3%A9%0A"},
      {".", ".", "%2E"},
      {"..", "..", "%2E%2E"},
      {"...", "...", "..."},
      {"../x", "..%2Fx", "..%2Fx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QueryEscape(c.in), c.query) << c.in;
    EXPECT_EQ(PathEscape(c.in), c.path) << c.in;
    EXPECT_EQ(QueryUnescape(c.query), c.in) << c.in;
    EXPECT_EQ(PathUnescape(c.path), c.in) << c.in;
  }
  // An escaped plus decodes to '+', while a bare '+' is a blank in a query but stays '+' in a
  // path.
  EXPECT_EQ(QueryUnescape("a+b%2B"), "a b+");
  EXPECT_EQ(PathUnescape("a+b"), "a+b");
  // Each has a '%' without two hex digits after it; both unescape forms reject all of them.
  for (const char* bad : {"%", "%4", "%zz", "a%g1"}) {
    EXPECT_EQ(QueryUnescape(bad), std::nullopt) << bad;
    EXPECT_EQ(PathUnescape(bad), std::nullopt) << bad;
  }
}

TEST(UrlEncode, NamesInByteOrderValuesInOrder) {
  Values v{{"b", {"2", "1"}}, {"a b", {"x&y=z"}}, {"B", {""}}, {"_", {}}};
  // Byte order puts "B" before "a b" and "b"; "_" with no values is left out, and "B" with one
  // empty value gives "B=".
  EXPECT_EQ(Encode(v), "B=&a+b=x%26y%3Dz&b=2&b=1");
  EXPECT_EQ(Encode({}), "");
}

TEST(UrlParseQuery, ReadsPairsAndSkipsBadOnes) {
  Values v = ParseQuery("a=1&b=x+y&a=%32&c&bad=%zz&semi=1;2&&d=");
  // Dropped are "bad" for its broken escape, "semi" for its ';' and the empty pair from "&&"; "a"
  // collects "1" and the decoded "%32".
  Values want{{"a", {"1", "2"}}, {"b", {"x y"}}, {"c", {""}}, {"d", {""}}};
  EXPECT_EQ(v, want);
}

TEST(UrlCanonicalHeaderKey, Forms) {
  const std::pair<const char*, const char*> cases[] = {
      {"content-type", "Content-Type"},
      {"crn", "Crn"},
      {"CRN", "Crn"},
      {"X-AUTH-USER-TOKEN", "X-Auth-User-Token"},
      {"x-auth-user-token", "X-Auth-User-Token"},
      {"-a--b", "-A--B"},
      {"a_b", "A_b"},
      {"1abc", "1abc"},
      {"", ""},
      {"bad name", "bad name"},
      {"bad:name", "bad:name"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(CanonicalHeaderKey(in), want) << in;
}

TEST(UrlParse, SplitsAndEscapes) {
  struct Case {
    std::string in, scheme, host, path, query, fragment, uri;
  };
  // In the fourth row, blanks and quotes are escaped, the valid "%2e" keeps its case, and the
  // broken query escape "%zz" becomes "%25zz" instead of failing.
  const Case cases[] = {
      {"https://h.example:8443/a/b?c=d&e#frag", "https", "h.example:8443", "/a/b", "c=d&e", "frag", "/a/b?c=d&e"},
      {"HTTP://h", "http", "h", "", "", "", "/"},
      {"http://user:pw@h/x", "http", "h", "/x", "", "", "/x"},
      {"http://h/a b/%2E%2e/\"q\"?x=a b&y=%zz", "http", "h", "/a%20b/%2E%2e/%22q%22", "x=a%20b&y=%25zz", "",
       "/a%20b/%2E%2e/%22q%22?x=a%20b&y=%25zz"},
      {"http://h?", "http", "h", "", "", "", "/"},
      {"/only/path?q=1", "", "", "/only/path", "q=1", "", "/only/path?q=1"},
      {"http://h/\xc3\xa9", "http", "h", "/%C3%A9", "", "", "/%C3%A9"},
  };
  for (const auto& c : cases) {
    std::string err;
    auto u = Parse(c.in, &err);
    ASSERT_TRUE(u) << c.in << ": " << err;
    EXPECT_EQ(u->scheme, c.scheme) << c.in;
    EXPECT_EQ(u->host, c.host) << c.in;
    EXPECT_EQ(u->path, c.path) << c.in;
    EXPECT_EQ(u->raw_query, c.query) << c.in;
    EXPECT_EQ(u->fragment, c.fragment) << c.in;
    EXPECT_EQ(u->RequestURI(), c.uri) << c.in;
  }
  // String leaves the fragment out.
  EXPECT_EQ(Parse("https://h:1/p?q=1#f")->String(), "https://h:1/p?q=1");
}

TEST(UrlParse, Errors) {
  // The CR LF row fails the control check before its blank could fail the host check; "%4" at the
  // end is quoted with only its two bytes.
  const std::pair<const char*, const char*> cases[] = {
      {"::", "parse \"::\": missing protocol scheme"},
      {"http://h/a\nb", "parse \"http://h/a\nb\": invalid control character in URL"},
      {"http://h\r\nX: y/", "parse \"http://h\r\nX: y/\": invalid control character in URL"},
      {"http://a b/", "parse \"http://a b/\": invalid character \" \" in host name"},
      {"http://h/%zz", "parse \"http://h/%zz\": invalid URL escape \"%zz\""},
      {"http://h/%4", "parse \"http://h/%4\": invalid URL escape \"%4\""},
  };
  for (const auto& [in, want] : cases) {
    std::string err;
    EXPECT_FALSE(Parse(in, &err)) << in;
    EXPECT_EQ(err, want);
  }
}

}  // namespace
}  // namespace qi::platform::url
