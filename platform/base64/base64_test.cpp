#include "platform/base64/base64.h"

#include <gtest/gtest.h>

namespace qi::platform::base64 {
namespace {

TEST(Base64, RoundTripsBothAlphabets) {
  struct Case {
    std::string data, std_text, url_text;
  } cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"client:secret", "Y2xpZW50OnNlY3JldA==", "Y2xpZW50OnNlY3JldA"},
      {"\xfb\xff", "+/8=", "-_8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeStd(c.data), c.std_text);
    EXPECT_EQ(EncodeRawURL(c.data), c.url_text);
    EXPECT_EQ(DecodeStd(c.std_text), c.data);
    EXPECT_EQ(DecodeRawURL(c.url_text), c.data);
  }
}

TEST(Base64, RejectsMalformedText) {
  EXPECT_FALSE(DecodeRawURL("Zg=="));   // padding is not part of the URL form
  EXPECT_FALSE(DecodeRawURL("Z"));      // a lone sixth of a byte
  EXPECT_FALSE(DecodeRawURL("+/8"));    // standard alphabet
  EXPECT_FALSE(DecodeStd("Zg="));       // wrong length
  EXPECT_FALSE(DecodeRawURL("Zh"));     // stray bits set
}

}  // namespace
}  // namespace qi::platform::base64
