/*
 * Checks that an event held in memory is written as QLX text: Windows-1251 bytes, CR LF line ends,
 * and names, results and legs in the columns that the header lines announce. One test feeds the
 * transliterator directly; the others build an Event, hand it to WriteQlx with a fallback title,
 * and compare the bytes or the list of runners returned beside them. That list tells how a name
 * was written and whether it differs from the one given.
 */
#include "data/formats/qlx_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/transliteration.h"

namespace formats {
namespace {

// changed is true when a character had to be replaced. Recoding alone leaves it false: the
// Cyrillic row's bytes differ from the UTF-8 but stand for the same letters.
struct TransliterationCase {
  const char* name;
  std::string utf8;
  std::string cp1251;
  bool changed;
};

TEST(QlxWriterTest, TransliteratesWhatWindows1251Lacks) {
  // A question mark stands for a whole character, not for each of its bytes: three Chinese letters
  // of three bytes each give three marks.
  const TransliterationCase cases[] = {
      {"ASCII kept", "Berg Olof", "Berg Olof", false},
      {"Cyrillic kept", "Иван", "\xC8\xE2\xE0\xED", false},
      {"Swedish", "Åström Jöns", "Astrom Jons", true},
      {"Czech", "Dvořák Jiří", "Dvorak Jiri", true},
      {"German sharp s", "Straße", "Strasse", true},
      {"Chinese", "王 小明", "? ??", true},
      // The ends of the table of base letters, and the characters just outside it.
      {"first of the table", "\u00C0ke", "Ake", true},
      {"last of the table", "Stra\u017Fe", "Strase", true},
      {"just after the table", "\u0180", "?", true},
      {"just before the table", "\u00BF", "?", true},
      {"broken UTF-8",
       "a\xFF"
       "b",
       "a?b", true},
  };
  for (const TransliterationCase& c : cases) {
    bool changed = false;
    EXPECT_EQ(TransliterateToCp1251(c.utf8, changed), c.cp1251) << c.name;
    EXPECT_EQ(changed, c.changed) << c.name;
  }
}

TEST(QlxWriterTest, WritesHeaderGroupAndRunnerLines) {
  Event event;
  event.title = "Vårcupen";
  EventClass eventClass;
  eventClass.name = "H21,elite long name";
  eventClass.controls = 2;
  eventClass.length = 4050;
  Runner ok;
  ok.name = "Åström Jöns";
  ok.ok = true;
  ok.result = 1510;
  ok.punches = {300, kMissingPunch};
  Runner out;
  out.name = "Berg Olof";
  out.result = 1600;
  out.punches = {310, 700};
  eventClass.runners = {ok, out};
  event.classes.push_back(eventClass);
  const QlxText qlx = WriteQlx(event, "fallback");
  // The title and the first runner's name lose Swedish letters, which makes 2. The class name is
  // ASCII, so its changed comma and its cut do not count.
  EXPECT_EQ(qlx.transliterated, 2);
  // Olof is not ok, so his result is a dash, yet his legs still use the 1600: 310, then 700 - 310
  // = 390, then 1600 - 700 = 900 seconds.
  EXPECT_EQ(qlx.bytes,
            "Version 1\r\n@NAME 1,26\r\n@RESULT 28,8\r\n@SPLITS 37\r\nVarcupen\r\n"
            "#H21.elite,2 \xCA\xCF,4.050 \xEA\xEC\r\n"
            "Astrom Jons                0:25:10  5:00 - -\r\n"
            "Berg Olof                  -        5:10 6:30 15:00\r\n");
  EXPECT_NE(WriteQlx(Event(), "race").bytes.find("\r\nrace\r\n"), std::string::npos);
}

// A leg of 0 seconds or less is no time the runner ran: a dash, as for an unknown leg, so
// that the programs reading the file show it as missing.
TEST(QlxWriterTest, LegsOfNoTimeAreDashes) {
  const struct {
    const char* name;
    std::vector<std::int32_t> punches;
    std::int32_t result;
    // A leg counts from the punch before it, even from one back in time: punches 300 and 290 with
    // result 1000 end in 1000 - 290 = 710 seconds, 11:50.
    const char* legs;
  } cases[] = {
      {"every leg timed", {300, 700}, 1000, "5:00 6:40 5:00"},
      {"a leg of 0 seconds", {300, 300}, 1000, "5:00 - 11:40"},
      {"a leg back in time", {300, 290}, 1000, "5:00 - 11:50"},
      {"a finish leg of 0 seconds", {300, 1000}, 1000, "5:00 11:40 -"},
      {"a missing punch", {300, kMissingPunch}, 1000, "5:00 - -"},
  };
  for (const auto& c : cases) {
    Event event;
    EventClass eventClass;
    eventClass.name = "H21";
    eventClass.controls = 2;
    Runner runner;
    runner.name = "Berg Olof";
    runner.ok = true;
    runner.result = c.result;
    runner.punches.assign(c.punches.begin(), c.punches.end());
    eventClass.runners.push_back(runner);
    event.classes.push_back(eventClass);
    const std::string bytes = WriteQlx(event, "race").bytes;
    // Neither title nor class holds this name, so the offset found is column 1 of the runner's
    // line.
    const std::size_t line = bytes.find("Berg Olof");
    ASSERT_NE(line, std::string::npos) << c.name;
    // The legs begin in the splits column, 37.
    EXPECT_EQ(bytes.substr(line + 36), std::string(c.legs) + "\r\n") << c.name;
  }
}

TEST(QlxWriterTest, ANameIsChangedOnlyAsFarAsItMustToReadBackAsAName) {
  struct Row {
    const char* name;
    std::string given;
    std::string written;  // Windows-1251, the no-break space is 0xA0
    bool renamed;
  };
  const Row rows[] = {
      {"plain", "Berg Olof", "Berg Olof", false},
      {"a number as last word", "Smith 2",
       "Smith\xA0"
       "2",
       true},
      {"a time as last word", "Anna 1:05",
       "Anna\xA0"
       "1:05",
       true},
      {"a group line's mark first", "#Hash Anna", "\xA0#Hash Anna", true},
      {"a bracket first", "(Guest) Bo", "\xA0(Guest) Bo", true},
      {"blanks run together", "  Anna   Maria ", "Anna Maria", true},
      {"a hyphen inside a word stays", "Anna-Maria Berg", "Anna-Maria Berg", false},
      {"no name", "", "\xA0-", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Event event;
    EventClass eventClass;
    eventClass.name = "H21";
    Runner runner;
    runner.name = row.given;
    runner.ok = true;
    runner.result = 1510;
    eventClass.runners = {runner};
    event.classes.push_back(eventClass);
    const QlxText qlx = WriteQlx(event, "race");
    ASSERT_EQ(qlx.runners.size(), 1u);
    EXPECT_EQ(qlx.runners[0].name, row.written);
    EXPECT_EQ(qlx.runners[0].renamed, row.renamed);
    // The written name has one byte per character, so padding it to 26 bytes fills the name column
    // exactly; the result follows after one blank.
    std::string line = row.written;
    line.resize(26, ' ');
    EXPECT_NE(qlx.bytes.find("\r\n" + line + " 0:25:10 "), std::string::npos);
  }
}

TEST(QlxWriterTest, TheResultColumnIsAsWideAsTheLongestResult) {
  Event event;
  EventClass eventClass;
  eventClass.name = "H21";
  Runner runner;
  runner.name = "Long Hours";
  runner.ok = true;
  // 360005 seconds print as 100:00:05, nine characters instead of eight, so the splits move from
  // column 37 to 28 + 9 + 1 = 38.
  runner.result = 100 * 3600 + 5;
  eventClass.runners = {runner};
  event.classes.push_back(eventClass);
  const QlxText qlx = WriteQlx(event, "race");
  EXPECT_NE(qlx.bytes.find("@RESULT 28,9\r\n@SPLITS 38\r\n"), std::string::npos) << qlx.bytes;
  EXPECT_NE(qlx.bytes.find("Long Hours                 100:00:05 "), std::string::npos) << qlx.bytes;
  EXPECT_EQ(qlx.runners.at(0).result, 100 * 3600 + 5);
}

}  // namespace
}  // namespace formats
