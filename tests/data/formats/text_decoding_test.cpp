/*
 * Checks the routines that turn bytes of unknown encoding into well-formed UTF-8 and keep them so
 * when cut. Export texts are decoded by guessing their code page, other texts are repaired in
 * place, and a cut must never leave part of a letter. Each test runs a table of inputs or a few
 * direct checks.
 */
#include "data/formats/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace formats {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string utf8;
};

TEST(TextDecodingTest, ExportTextsBecomeUtf8) {
  // Bytes that are valid UTF-8 are kept; the choice between the two Windows code pages arises for
  // the others.
  const DecodeCase cases[] = {
      {"UTF-8 stays", "Åström;Dvořák", "Åström;Dvořák"},
      {"byte-order mark dropped", "\xEF\xBB\xBFSurname", "Surname"},
      {"Windows-1252 letters", "\xC5str\xF6m;M\xFCller", "Åström;Müller"},
      {"Windows-1251 words", "\xC8\xE2\xE0\xED\xEE\xE2;\xCF\xB8\xF2\xF0", "Иванов;Пётр"},
      {"ASCII stays", "Stno;Surname", "Stno;Surname"},
      // No word of either kind: as many Cyrillic words as Western ones reads as Windows-1252.
      {"a tie reads as Windows-1252", "\x8Aimek", "Šimek"},
      {"one word of each reads as Windows-1252", "\xC8\xE2\xE0\xED M\xFCller", "Èâàí Müller"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(DecodeExportText(c.bytes), c.utf8) << c.name;
}

TEST(TextDecodingTest, MakesTextsWellFormed) {
  // Each byte that fits no character is replaced on its own, so the three bytes of an encoded
  // surrogate give three U+FFFD.
  const DecodeCase cases[] = {
      {"well-formed stays", "Åström 王", "Åström 王"},
      {"a stray byte", "H\xF6stkavlen", "H\uFFFDstkavlen"},
      {"a surrogate",
       "a\xED\xA0\x80"
       "b",
       "a\uFFFD\uFFFD\uFFFDb"},
      {"cut short at the end", "ab\xE7\x8E", "ab\uFFFD\uFFFD"},
  };
  for (const DecodeCase& c : cases) {
    std::string text = c.bytes;
    MakeValidUtf8(text);
    EXPECT_EQ(text, c.utf8) << c.name;
  }
}

TEST(TextDecodingTest, TellsWellFormedUtf8) {
  EXPECT_TRUE(IsValidUtf8("王小明 Åke"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE7\x8E"));          // cut short
  EXPECT_FALSE(IsValidUtf8("\xF5\x80\x80\x80"));  // past U+10FFFF
}

struct CutCase {
  const char* name;
  std::string text;
  std::size_t maxBytes;
  std::string cut;
};

TEST(TextDecodingTest, CutsOnCharacterBoundaries) {
  // The limit counts bytes: three letters of three bytes under a limit of 8 leave two letters, 6
  // bytes.
  const CutCase cases[] = {
      {"fits", "Åke", 10, "Åke"},
      {"ASCII cut", "abcdef", 4, "abcd"},
      {"two-byte letter not split", "aÅ", 2, "a"},
      {"three-byte letter not split", "王小明", 8, "王小"},
      {"exact end of a letter", "王小明", 6, "王小"},
      {"nothing fits", "王", 2, ""},
  };
  for (const CutCase& c : cases) EXPECT_EQ(std::string(CutUtf8(c.text, c.maxBytes)), c.cut) << c.name;
}

}  // namespace
}  // namespace formats
