/*
 * Checks how a results file is recognised from its bytes and turned into an Event, and how a
 * runner's legs come from the cumulative punch times. DetectFormat is tried on short openings of
 * files, then together with ReadEventBytes on whole UTF-16 documents in both byte orders, where
 * the decoded names must come out as UTF-8. LegTimes is checked alone on runners built by hand,
 * and ReadEventFile on paths that give no file.
 */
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
  // QLX is the answer when nothing else fits, even for no bytes at all. XML that names no version
  // counts as kIofXml2, and a CSV is known by its column names, not by its semicolons.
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

// The document's UTF-16 code units as bytes, low byte first or high byte first.
std::string Utf16Bytes(std::u16string_view text, bool lowFirst) {
  std::string bytes;
  // A surrogate pair is two units, and each is split on its own, so the order of the pair stays.
  // For example U+0414 becomes 14 04 with the low byte first and 04 14 with the high byte first.
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += lowFirst ? low : high;
    bytes += lowFirst ? high : low;
  }
  return bytes;
}

// A UTF-16 file is an XML file whether it begins with its byte-order mark or, without one,
// with the NUL byte beside its first '<'; the texts keep every character.
TEST(ReadEventTest, ReadsUtf16WithOrWithoutByteOrderMark) {
  // The declaration says UTF-16 without a byte order, so the reader has to find the order from the
  // bytes themselves.
  const std::u16string document =
      u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
      u"<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">"
      u"<Event><Name>Vårcupen</Name></Event><ClassResult><Class><Name>Д21</Name></Class>"
      u"<PersonResult><Person><Name><Family>Šimek</Family><Given>Jiří</Given></Name></Person>"
      u"<Result><Time>1510</Time><Status>OK</Status></Result></PersonResult></ClassResult></ResultList>\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"low byte first with mark", Utf16Bytes(u"\uFEFF" + document, true)},
      {"high byte first with mark", Utf16Bytes(u"\uFEFF" + document, false)},
      {"low byte first without mark", Utf16Bytes(document, true)},
      {"high byte first without mark", Utf16Bytes(document, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Before decoding, the bytes need only be told from QLX here; the exact version is checked on
    // the format that ReadEventBytes gives back.
    EXPECT_NE(DetectFormat(c.bytes), Format::kQlx);
    std::string bytes = c.bytes;
    Event event;
    // Starts as a format that no row expects, so a reader that forgets to set it fails the check
    // below.
    Format format = Format::kQlx;
    ReadError error;
    ASSERT_TRUE(ReadEventBytes(bytes, event, format, error)) << error.detail;
    EXPECT_EQ(format, Format::kIofXml3);
    EXPECT_EQ(event.title, "Vårcupen");
    ASSERT_EQ(event.classes.size(), 1u);
    EXPECT_EQ(event.classes[0].name, "Д21");
    ASSERT_EQ(event.classes[0].runners.size(), 1u);
    EXPECT_EQ(event.classes[0].runners[0].name, "Šimek Jiří");
    EXPECT_EQ(event.classes[0].runners[0].result, 1510);
  }
}

// A CSV export saved as a spreadsheet's "Unicode text" is UTF-16 with its mark, tab-separated
// or not: it is read as the CSV it is, every character kept (a pair of surrogates too), an
// unpaired surrogate replaced alone; a UTF-16 document that begins with '<' stays XML.
TEST(ReadEventTest, ReadsAUtf16CsvExport) {
  const std::u16string header = u"Surname;First name;Short;Start;Time;Classifier;Finish punch;Control1;Punch1\r\n";
  const std::u16string rows =
      u"\u0160imek;Ji\u0159\u00ED;\u041421;10:00:00;25:10;0;;31;12:00\r\n"
      u"Bj\u00F6rk \U0001F3C3;Ulla \xD800x;\u041421;10:02:00;26:00;0;;31;13:00\r\n";
  std::u16string tabbed = header + rows;
  // No field holds a semicolon of its own, so replacing each one changes separators and nothing
  // else.
  for (char16_t& unit : tabbed) {
    if (unit == u';') unit = u'\t';
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"low byte first, tabs", Utf16Bytes(u"\uFEFF" + tabbed, true)},
      {"high byte first, semicolons", Utf16Bytes(u"\uFEFF" + header + rows, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectFormat(c.bytes), Format::kOeCsv);
    std::string bytes = c.bytes;
    Event event;
    Format format = Format::kQlx;
    ReadError error;
    ASSERT_TRUE(ReadEventBytes(bytes, event, format, error)) << error.detail;
    EXPECT_EQ(format, Format::kOeCsv);
    ASSERT_EQ(event.classes.size(), 1u);
    EXPECT_EQ(event.classes[0].name, "Д21");
    ASSERT_EQ(event.classes[0].runners.size(), 2u);
    EXPECT_EQ(event.classes[0].runners[0].name, "Šimek Jiří");
    EXPECT_EQ(event.classes[0].runners[0].result, 25 * 60 + 10);
    // The pair for U+1F3C3 becomes one four-byte character. The lone surrogate becomes U+FFFD,
    // bytes EF BF BD, and the x after it survives.
    EXPECT_EQ(event.classes[0].runners[1].name, "Björk \xF0\x9F\x8F\x83 Ulla \xEF\xBF\xBDx");
  }
  EXPECT_NE(DetectFormat(Utf16Bytes(u"\uFEFF<ResultList>", true)), Format::kOeCsv);
}

// legs has one entry more than punches, the last being the leg from the last punch to the finish.
struct LegCase {
  const char* name;
  std::int32_t result;
  std::vector<std::int32_t> punches;
  std::vector<std::int32_t> legs;
};

TEST(ReadEventTest, LegsFromCumulativeTimes) {
  // A known punch is the base of the next leg even when its own leg is unknown: with 500, 500,
  // 400, 700 and result 1000 the differences are 500, 0, -100, 300 and 300, and just the 0 and the
  // -100 become unknown. A missing punch spoils two legs, the one to it and the one from it.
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
  // A directory exists but has no bytes to read as a file; it must end as kCannotOpen, not as an
  // empty or malformed document.
  EXPECT_FALSE(ReadEventFile("/tmp", event, format, error));
  EXPECT_EQ(error.failure, ReadFailure::kCannotOpen);
}

}  // namespace
}  // namespace formats
