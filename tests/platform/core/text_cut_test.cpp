// Cutting shown texts: never more characters than allowed, never half a character, an
// ellipsis in the text's own encoding where it was cut.

#include "platform/core/text_cut.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {

namespace {

TEST(TextCutTest, CutsToTheCharactersAllowed) {
  struct Row {
    const char* name;
    std::string text;
    TextEncoding encoding;
    std::size_t most;
    std::string cut;
  };
  // The limit counts the ellipsis too: with 5 allowed, "Bergsk" keeps four letters and the
  // ellipsis is the fifth character, while "Bergs" fits and stays whole. With 0 allowed not even
  // the ellipsis is left. In Windows-1251 the ellipsis is the single byte 0x85, in UTF-8 it is
  // three bytes.
  const Row rows[] = {
      {"short stays", "Berg", TextEncoding::kUtf8, 5, "Berg"},
      {"exactly as long stays", "Bergs", TextEncoding::kUtf8, 5, "Bergs"},
      {"one too long", "Bergsk", TextEncoding::kUtf8, 5, "Berg\xE2\x80\xA6"},
      {"Cyrillic counts characters, not bytes", "Иванов", TextEncoding::kUtf8, 6, "Иванов"},
      {"Cyrillic cut between characters", "Иванов Иван", TextEncoding::kUtf8, 4, "Ива\xE2\x80\xA6"},
      {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", TextEncoding::kUtf8, 2,
       "\xF0\x9F\x98\x80\xE2\x80\xA6"},
      {"bytes that are not UTF-8 count one each", "\xFF\xFE\xFD\xFC", TextEncoding::kUtf8, 3, "\xFF\xFE\xE2\x80\xA6"},
      {"Windows-1251 ellipsis", "\xC8\xE2\xE0\xED\xEE\xE2", TextEncoding::kCp1251, 4, "\xC8\xE2\xE0\x85"},
      {"nothing allowed", "Berg", TextEncoding::kUtf8, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CutText(row.text, row.encoding, row.most), row.cut);
  }
}

TEST(TextCutTest, AHugeTextCostsOnlyItsShownPart) {
  const std::string huge(20u << 20, 'x');
  const std::string cut = CutText(huge, TextEncoding::kUtf8);
  // Called without a limit, CutText keeps kShownTextCharacters characters. One of them is the
  // ellipsis, so the x's number one less, and the ellipsis adds three bytes; each x is one byte.
  EXPECT_EQ(cut.size(), kShownTextCharacters - 1 + 3);
  EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
}

}  // namespace

}  // namespace platform
