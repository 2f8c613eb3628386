/*
 * Checks the conversion between UTF-8 and code page 1251 in both directions, including what
 * happens to text that one side cannot express.
 */
#include "platform/core/text_encoding.h"

#include <gtest/gtest.h>

namespace platform {

namespace {

TEST(TextEncoding, ConvertsCyrillicBothWays) {
  const std::string utf8 = "Кубок района, 12 мая: Ёё №1 «–»";
  const std::string cp1251 = platform::Utf8ToCp1251(utf8);
  EXPECT_EQ(cp1251.size(), 31u);                            // one byte per character
  EXPECT_EQ(static_cast<unsigned char>(cp1251[0]), 0xCAu);  // К
  EXPECT_EQ(platform::Cp1251ToUtf8(cp1251), utf8);
}

TEST(TextEncoding, EveryByteRoundTripsExceptTheUndefinedOne) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = platform::Cp1251ToUtf8(byte);
    // Code page 1251 assigns no character to 0x98. It becomes U+FFFD, which has no byte of its own
    // on the way back and ends as a question mark.
    if (b == 0x98) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD");
      EXPECT_EQ(platform::Utf8ToCp1251(utf8), "?");
    } else {
      EXPECT_EQ(platform::Utf8ToCp1251(utf8), byte) << "byte " << b;
    }
  }
}

TEST(TextEncoding, UnmappableAndInvalidUtf8BecomeQuestionMarks) {
  struct Case {
    const char* label;
    std::string utf8;
    std::string cp1251;
  };
  const Case cases[] = {
      {"CJK character",
       "a\xE4\xB8\xAD"
       "b",
       "a?b"},
      {"emoji (4 bytes)", "\xF0\x9F\x98\x80", "?"},
      {"lone continuation byte", "\x80z", "?z"},
      {"truncated sequence at end", "x\xD0", "x?"},
      {"bad continuation",
       "\xD0"
       "A",
       "?A"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Utf8ToCp1251(c.utf8), c.cp1251) << c.label;
}

}  // namespace

}  // namespace platform
