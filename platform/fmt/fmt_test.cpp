/*
 * Checks the formatter against literal expected texts: a table of verb cases, the markers for
 * missing, mismatched, extra or nil arguments and for a lone or unknown verb, Go-style quoting,
 * and the shortest float text. Changing any output form means changing its literal here.
 */
#include "platform/fmt/fmt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qi::platform::fmt {
namespace {

// A Formattable with fixed output whose %+v form adds field names, so the cases can tell plus from
// plain.
class Record : public Formattable {
 public:
  std::string Format(char, bool plus) const override { return plus ? "&{Code:7 Message:m}" : "&{7 m}"; }
  std::string TypeName() const override { return "*models.Error"; }
};

TEST(Sprintf, VerbsTheTextsUse) {
  Record rec;
  std::vector<std::string> list{"affinity", "anti-affinity"};
  struct Case {
    std::string got, want;
  } cases[] = {
      {Format("%s and %v", "a", "b"), "a and b"},
      {Format("%d|%v|%+d", 42, int64_t{-3}, 5), "42|-3|+5"},
      {Format("%q", "a\"b\n"), R"("a\"b\n")"},
      {Format("%.0fms", 12.5), "12ms"},
      {Format("%.0fms", 13.5), "14ms"},
      {Format("%.2f", 2.0), "2.00"},
      {Format("%v %v %v %v", 2.0, 0.5, 1e6, 1e-5), "2 0.5 1e+06 1e-05"},
      {Format("%v", 123456.0), "123456"},
      {Format("%v", true), "true"},
      {Format("[%s][%d] op  %+v", "GET /x", 404, rec), "[GET /x][404] op  &{Code:7 Message:m}"},
      {Format("%v", list), "[affinity anti-affinity]"},
      {Format("%T %T", rec, "s"), "*models.Error string"},
      {Format("100%%"), "100%"},
      {Format("%x %X", "hi", 255), "6869 FF"},
      {Format("%5s|%-4d|%05d", "ab", 7, -42), "   ab|7   |-0042"},
      {Format("%.3G", 1234.5678), "1.23E+03"},
  };
  // Every entry was already formatted when the array was built; this loop only compares.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Sprintf, MarkersInsteadOfUndefinedBehaviour) {
  // With no arguments, each verb gets its own MISSING marker and formatting goes on past it.
  EXPECT_EQ(Format("%d %s"), "%!d(MISSING) %!s(MISSING)");
  EXPECT_EQ(Format("%d", "abc"), "%!d(string=abc)");
  EXPECT_EQ(Format("%s", 5), "%!s(int=5)");
  // Extra arguments are listed after the whole output, each with its type.
  EXPECT_EQ(Format("x", "a", 1), "x%!(EXTRA string=a, int=1)");
  EXPECT_EQ(Format("%s", nullptr), "%!s(<nil>)");
  EXPECT_EQ(Format("%"), "%!(NOVERB)");
  EXPECT_EQ(Format("%z", 1), "%!z(int=1)");
  // A user's text as an argument is printed as it is.
  EXPECT_EQ(Format("%s", "50%d"), "50%d");
}

TEST(Quote, EscapesLikeGoQuoting) {
  EXPECT_EQ(Quote("plain"), "\"plain\"");
  EXPECT_EQ(Quote("tab\there\\"), R"("tab\there\\")");
  // Control bytes and DEL come out as \x escapes.
  EXPECT_EQ(Quote("\x01\x7f"), R"("\x01\x7f")");
  EXPECT_EQ(Quote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
  EXPECT_EQ(Quote("bad\xff"), R"("bad\xff")");
  EXPECT_EQ(Quote("\xe2\x80\xa8"), R"("\u2028")");
}

TEST(FormatFloatV, ShortestText) {
  EXPECT_EQ(FormatFloatV(0), "0");
  EXPECT_EQ(FormatFloatV(0.1), "0.1");
  EXPECT_EQ(FormatFloatV(0.0001), "0.0001");
  // 1234567 has decimal exponent 6, which reaches the exponent-form bound.
  EXPECT_EQ(FormatFloatV(1234567), "1.234567e+06");
  EXPECT_EQ(FormatFloatV(-2.5), "-2.5");
  EXPECT_EQ(FormatFloatV(INFINITY), "+Inf");
  EXPECT_EQ(FormatFloatV(NAN), "NaN");
}

}  // namespace
}  // namespace qi::platform::fmt
