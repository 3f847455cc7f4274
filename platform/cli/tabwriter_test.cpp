#include "platform/cli/tabwriter.h"

#include <gtest/gtest.h>

namespace qi::platform::cli {
namespace {

TEST(AlignColumns, PadsEachColumnBlockToItsWidestCellPlusTwo) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"", ""},
      {"no tabs\n", "no tabs\n"},
      {"a\tx\nbbb\ty\n", "a    x\nbbb  y\n"},
      // the text after the last tab is never padded
      {"a\tlong text\nbb\tz", "a   long text\nbb  z"},
      // a line without a cell ends the column block
      {"a\t1\n\nbbbb\t2\n", "a  1\n\nbbbb  2\n"},
      {"head\na\t1\nbbbb\t2\ntail\n", "head\na     1\nbbbb  2\ntail\n"},
      // nested columns: the second column spans only the lines that have it
      {"a\tb\tc\naa\tbbb\tc\nx\ty\n", "a   b    c\naa  bbb  c\nx   y\n"},
      // characters, not bytes, are counted
      {"\xc3\xa9\tx\nab\ty\n", "\xc3\xa9   x\nab  y\n"},
      // empty cells are padded too
      {"\tx\nab\ty\n", "    x\nab  y\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AlignColumns(c.in), c.want) << c.in;
  }
}

}  // namespace
}  // namespace qi::platform::cli
