#include "platform/ascii/head.h"

#include <gtest/gtest.h>

#include <string>

namespace qi::platform::ascii {
namespace {

// A quote shows at most a hundred characters, never a part of one, and
// counts what it leaves out in characters too.
TEST(Head, KeepsShortTextsAndCutsLongOnesAtACharacter) {
  const std::string a99(99, 'a');
  struct Case {
    std::string in, want;
  } cases[] = {
      {"", ""},
      {std::string(100, 'a'), std::string(100, 'a')},
      {std::string(101, 'a'), std::string(100, 'a') + "\u2026(+1)"},
      {std::string(10000, '9'), std::string(100, '9') + "\u2026(+9900)"},
      // A hundred characters of two and three bytes each stay whole.
      {[] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += "\u00e9";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += "\u00e9";
         return s;
       }()},
      {a99 + "\u65e5\u672c\u8a9e", a99 + "\u65e5\u2026(+2)"},
      {a99 + "\U0001F600" + "bc", a99 + "\U0001F600\u2026(+2)"},
      // A byte outside any UTF-8 sequence is a character of its own.
      {a99 + "\xff\xfe" + "z", a99 + "\xff\u2026(+2)"},
      {a99 + std::string(9, '\x80'), a99 + "\x80\u2026(+8)"},
      {a99 + "\xe6\x97" + "z", a99 + "\xe6\x97\u2026(+1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Head(c.in), c.want) << c.in.size();
  EXPECT_EQ(Head("abcdef", 3), "abc\u2026(+3)");
}

}  // namespace
}  // namespace qi::platform::ascii
