// The vector readers of leg times against the plain reader: every reader this processor
// runs, on texts whose leg column starts at every offset of a window and whose tokens
// cross every window boundary, with clean and dirty tokens, in the plain and the padded
// form. The plain reader itself is checked against NextToken + ParseMinSec in
// fast_paths_test.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "window/model/in_place_fields.h"
#include "window/model/leg_times.h"
#include "window/model/text_routines.h"

namespace virelka {

// Test listings show a reader by its name rather than by its bytes; it lives in the
// enumeration's namespace, where the test framework looks for it.
void PrintTo(LegTimeReader reader, std::ostream* out) { *out << LegTimeReaderName(reader); }

namespace {

using virelka::LegTimeReader;

struct Reading {
  int count;
  std::vector<std::int32_t> slots;
};

// Reads text (no NUL inside) with reader. The text sits in a heap block of exactly its
// size plus its NUL, so that the sanitizers see any byte read past it; padded, 64 bytes
// of digits and colons follow the NUL, which must not count.
Reading Read(LegTimeReader reader, const std::string& text, int capacity, bool padded) {
  const std::size_t size = text.size() + 1 + (padded ? virelka::kLegTimePadding : 0);
  const auto block = std::make_unique<char[]>(size);
  std::memcpy(block.get(), text.c_str(), text.size() + 1);
  for (std::size_t i = text.size() + 1; i < size; ++i) block[i] = i % 3 == 0 ? ':' : '7';
  std::vector<std::int32_t> slots(static_cast<std::size_t>(capacity) + 1, -7);
  const char* end = block.get() + text.size();
  const int count = padded ? virelka::ReadPaddedLegTimesWith(reader, block.get(), end, slots.data(), capacity)
                           : virelka::ReadLegTimesWith(reader, block.get(), end, slots.data(), capacity);
  return {count, slots};
}

class LegTimeReaderTest : public testing::TestWithParam<LegTimeReader> {
 protected:
  void SetUp() override {
    if (!virelka::LegTimeReaderAvailable(GetParam())) GTEST_SKIP() << "this processor cannot run it";
  }

  // The reader under test and the plain one give the same count and slots, and neither
  // writes past the capacity.
  void ExpectSame(const std::string& text, int capacity, const std::string& label) {
    for (const bool padded : {false, true}) {
      const Reading plain = Read(LegTimeReader::kScalar, text, capacity, false);
      const Reading tested = Read(GetParam(), text, capacity, padded);
      ASSERT_EQ(plain.count, tested.count) << label << (padded ? " (padded)" : "") << ": [" << text << "]";
      EXPECT_EQ(plain.slots, tested.slots) << label << (padded ? " (padded)" : "") << ": [" << text << "]";
      EXPECT_EQ(-7, tested.slots.back()) << label << ": a slot past the capacity was written";
    }
  }
};

std::string CleanToken(std::mt19937& random) {
  const unsigned minutes = random() % 3 == 0 ? random() % 100 : random() % 10;
  return std::to_string(minutes) + ":" + std::to_string(random() % 6) + std::to_string(random() % 10);
}

TEST_P(LegTimeReaderTest, KnownTexts) {
  struct Row {
    const char* label;
    std::string text;
  } rows[] = {
      {"empty", ""},
      {"blanks only", "   \t "},
      {"one short token", "5:07"},
      {"one long token", "65:10"},
      {"token at the end without a blank", "1:00 2:00 3:00"},
      {"dash ends", "6:05 7:12 - 5:40"},
      {"zero ends", "6:05 0:00 5:40"},
      {"double zero ends", "6:05 00:00 5:40"},
      {"three digits of minutes", "123:45 1:00"},
      {"one digit of seconds", "1:2 3:04"},
      {"signs", "+5:07 -1:30 5:-07 5:+07"},
      {"hours read as minutes and seconds", "12:34:56 1:00"},
      {"seconds over 59", "1:75 9:99"},
      {"trailing letter", "5:07x 1:00"},
      {"colon first", ":07 1:00"},
      {"two colons", "1::07 1:00"},
      {"huge minutes", "99999999999:00 1:00"},
      {"minutes that overflow the time", "35791395:00 1:00"},
      {"Cyrillic byte", "1:00 \xB5 2:00"},
      {"control blank",
       "1:00\x01"
       "2:00\x1F"
       "3:00"},
      {"tabs and runs of blanks", "1:00\t\t2:00      3:00"},
      {"leading blanks", "     1:00 2:00"},
  };
  for (const Row& row : rows) {
    for (const int capacity : {40, 2, 1, 0}) ExpectSame(row.text, capacity, row.label);
  }
}

TEST_P(LegTimeReaderTest, EveryStartOffsetAndWindowBoundary) {
  // The same tokens shifted by 0 to 130 bytes of blanks or of a leading token, so that
  // every token, clean or not, crosses every position of a 64-byte window, and the text
  // ends at every position too.
  std::mt19937 random(1919);
  const char* const dirty[] = {"-",     "123:45",   "1:2",   "0:00", "5:07x", "1:2:34",
                               "+5:07", "\xC0\xC1", "-1:30", "9:5",  ":",     "12:3a"};
  for (int round = 0; round < 60; ++round) {
    std::string tokens;
    const int count = 10 + static_cast<int>(random() % 35);
    const bool withDirty = round % 2 == 1;
    for (int t = 0; t < count; ++t) {
      const bool odd = withDirty && random() % 9 == 0 && t > 0;
      tokens += odd ? dirty[random() % std::size(dirty)] : CleanToken(random);
      tokens += std::string(random() % 7 == 0 ? 1 + random() % 3 : 1, random() % 11 == 0 ? '\t' : ' ');
    }
    for (int shift = 0; shift <= 130; ++shift) {
      const std::string text = std::string(static_cast<std::size_t>(shift), ' ') + tokens;
      const std::string label = "round " + std::to_string(round) + " shift " + std::to_string(shift);
      ExpectSame(text, 40, label);
      for (std::size_t cut = text.size() > 70 ? text.size() - 70 : 0; cut < text.size(); cut += 7) {
        ExpectSame(text.substr(0, cut), 40, label + " cut " + std::to_string(cut));
      }
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(LegTimeReaderTest, RandomBytesOfTheTokenAlphabet) {
  std::mt19937 random(4040);
  const char alphabet[] = "0123456789:: \t-+x\x01\xC0";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 200, ' ');
    for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
    ExpectSame(text, round % 5 == 0 ? static_cast<int>(random() % 41) : 40, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, LegTimeReaderTest,
                         testing::Values(LegTimeReader::kScalar, LegTimeReader::kSse2, LegTimeReader::kAvx2),
                         [](const testing::TestParamInfo<LegTimeReader>& info) {
                           return std::string(virelka::LegTimeReaderName(info.param));
                         });

TEST(LegTimeReaderChoiceTest, TheChosenReaderRunsHere) {
  EXPECT_TRUE(virelka::LegTimeReaderAvailable(virelka::ChosenLegTimeReader()));
  EXPECT_TRUE(virelka::LegTimeReaderAvailable(LegTimeReader::kScalar));
  // A run with VIRELKA_SIMD set (scripts/test makes one) gets that reader where it runs.
  if (const char* wanted = std::getenv("VIRELKA_SIMD")) {
    const LegTimeReader chosen = virelka::ChosenLegTimeReader();
    if (std::string(wanted) == "scalar" || std::string(wanted) == "sse2") {
      EXPECT_STREQ(wanted, virelka::LegTimeReaderName(chosen));
    }
  }
}

}  // namespace
}  // namespace virelka
