#include "platform/memory/memory.h"

#include <gtest/gtest.h>

#include <string>

namespace qi::platform::memory {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// Making memory present never changes what it holds, whatever the range: a
// filled buffer, an unaligned part of it, an empty range, and the head of a
// large buffer that PreferHugePages makes present.
TEST(Prefault, KeepsWhatTheMemoryHolds) {
  std::string text(3 * kMiB + 123, 'x');
  for (size_t i = 0; i < text.size(); i += 4093) text[i] = static_cast<char>('a' + i % 26);
  const std::string before = text;
  Prefault(text.data(), text.size());
  Prefault(text.data() + 5, 9000);
  Prefault(text.data() + 17, 0);
  PreferHugePages(text.data(), text.size());
  EXPECT_EQ(text, before);
  PrefaultHeap(kMiB);
  EXPECT_EQ(text, before);
}

// The pages of a marked text that a reader has gone past read as zeros; the
// rest of it, and any text that is not marked, stays as it was.
TEST(ReleasableText, GivesBackOnlyWholePagesAlreadyRead) {
  std::string text(16 * kMiB, 'x');
  {
    ReleasableText mark(text);
    ReleaseReadText(text.data() + 9 * kMiB);
    size_t zeros = 0;
    for (size_t i = 0; i < 9 * kMiB; ++i) zeros += text[i] == '\0';
    EXPECT_GE(zeros, 4 * kMiB);                         // at least the whole huge pages below 9 MiB
    EXPECT_EQ(text[0], 'x');                            // the part before the first whole page stays
    EXPECT_EQ(text.find('\0', 9 * kMiB), std::string::npos);  // nothing past the reader
    // Going back, or past the text, gives nothing more back.
    ReleaseReadText(text.data() + 1);
    ReleaseReadText(text.data() + text.size() + 4 * kMiB);
    EXPECT_EQ(text.find('\0', 9 * kMiB), std::string::npos);
  }
  // Unmarked again: nothing is given back.
  std::string other(16 * kMiB, 'y');
  ReleaseReadText(text.data() + text.size());
  ReleaseReadText(other.data() + other.size());
  EXPECT_EQ(text.find('\0', 9 * kMiB), std::string::npos);
  EXPECT_EQ(other.find('\0'), std::string::npos);

  // A short text is never marked.
  std::string small(3 * kMiB, 'z');
  ReleasableText mark(small);
  ReleaseReadText(small.data() + small.size());
  EXPECT_EQ(small.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace qi::platform::memory
