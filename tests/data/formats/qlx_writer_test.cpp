/*
 * Checks the step from UTF-8 text to Windows-1251 bytes on its own, then the whole text that
 * WriteQlx builds from an event. That second comparison is byte for byte, so a moved column, a
 * changed separator or a changed line end shows up there. Lost letters are reported as a flag per
 * text and as a count per event.
 */
#include "data/formats/qlx_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "data/formats/transliteration.h"

namespace formats {
namespace {

struct TransliterationCase {
  const char* name;
  std::string utf8;
  std::string cp1251;
  bool changed;
};

TEST(QlxWriterTest, TransliteratesWhatWindows1251Lacks) {
  const TransliterationCase cases[] = {
      {"ASCII kept", "Berg Olof", "Berg Olof", false},
      {"Cyrillic kept", "Иван", "\xC8\xE2\xE0\xED", false},
      {"Swedish", "Åström Jöns", "Astrom Jons", true},
      {"Czech", "Dvořák Jiří", "Dvorak Jiri", true},
      {"German sharp s", "Straße", "Strasse", true},
      {"Chinese", "王 小明", "? ??", true},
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
  // The title and the first runner's name lose letters; the comma turned into a point in the class
  // name is not counted.
  EXPECT_EQ(qlx.transliterated, 2);
  // Legs are differences: punches 310 and 700 with result 1600 give 5:10, 6:30 and 15:00, though
  // the result column of a runner who is not OK holds only a dash.
  EXPECT_EQ(qlx.bytes,
            "Version 1\r\n@NAME 1,26\r\n@RESULT 28,8\r\n@SPLITS 37\r\nVarcupen\r\n"
            "#H21.elite,2 \xCA\xCF,4.050 \xEA\xEC\r\n"
            "Astrom Jons                0:25:10  5:00 - -\r\n"
            "Berg Olof                  -        5:10 6:30 15:00\r\n");
  EXPECT_NE(WriteQlx(Event(), "race").bytes.find("\r\nrace\r\n"), std::string::npos);
}

}  // namespace
}  // namespace formats
