#include "data/formats/read_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats {
namespace {

struct DetectCase {
  const char* name;
  std::string bytes;
  Format format;
};

TEST(ReadEventTest, TellsTheFormatFromTheBytes) {
  const DetectCase cases[] = {
      {"IOF 3.0", "<?xml version=\"1.0\"?><ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\">",
       Format::kIofXml3},
      {"IOF 2.0.3", "<?xml version=\"1.0\"?>\n<ResultList><IOFVersion version=\"2.0.3\"/>", Format::kIofXml2},
      {"XML with byte-order mark and blanks", "\xEF\xBB\xBF  \n<ResultList>", Format::kIofXml2},
      {"OE CSV", "Stno;Chip;Surname;First name;Short\r\n", Format::kOeCsv},
      {"OE CSV with byte-order mark", "\xEF\xBB\xBFStno;Surname;Short\n", Format::kOeCsv},
      {"QLX", "Version 1\n@NAME 1,26\n", Format::kQlx},
      {"empty", "", Format::kQlx},
      {"a lone angle bracket", "<", Format::kQlx},
      {"semicolons without known columns", "a;b;c\n", Format::kQlx},
  };
  for (const DetectCase& c : cases) EXPECT_EQ(DetectFormat(c.bytes), c.format) << c.name;
}

struct LegCase {
  const char* name;
  std::int32_t result;
  std::vector<std::int32_t> punches;
  std::vector<std::int32_t> legs;
};

TEST(ReadEventTest, LegsFromCumulativeTimes) {
  const LegCase cases[] = {
      {"all known", 1000, {200, 500}, {200, 300, 500}},
      {"no splits: one leg", 1000, {}, {1000}},
      {"missing punch: both legs beside it unknown",
       1000,
       {200, kMissingPunch, 700},
       {200, kUnknownLeg, kUnknownLeg, 300}},
      {"no result: finish leg unknown", 0, {200}, {200, kUnknownLeg}},
      {"legs of 0 or less unknown, the later ones known",
       1000,
       {500, 500, 400, 700},
       {500, kUnknownLeg, kUnknownLeg, 300, 300}},
      {"later times after a missing punch stay known",
       1000,
       {200, kMissingPunch, 700, 800},
       {200, kUnknownLeg, kUnknownLeg, 100, 200}},
      {"finish leg of 0 unknown", 800, {200, 800}, {200, 600, kUnknownLeg}},
  };
  for (const LegCase& c : cases) {
    Runner runner;
    runner.result = c.result;
    runner.punches.assign(c.punches.begin(), c.punches.end());
    EXPECT_EQ(LegTimes(runner), c.legs) << c.name;
  }
}

TEST(ReadEventTest, MissingFileCannotBeRead) {
  Event event;
  Format format = Format::kQlx;
  ReadError error;
  EXPECT_FALSE(ReadEventFile("/nonexistent/results.xml", event, format, error));
  EXPECT_EQ(error.failure, ReadFailure::kCannotOpen);
  EXPECT_FALSE(ReadEventFile("/tmp", event, format, error));
  EXPECT_EQ(error.failure, ReadFailure::kCannotOpen);
}

}  // namespace
}  // namespace formats
