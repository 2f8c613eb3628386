/*
 * Feeds small CSV result texts to the reader and compares the event it fills: classes, runners,
 * results in seconds, punches in seconds or kMissingPunch. Most tests go through Read, which
 * expects success, while the refusal tests call ReadOeCsv themselves and look into the ReadError.
 * Two tests build their input in bulk: one sets punch texts against ReadClockText, the other sets
 * a read in several parts against a read in one. Texts are put together as a header line plus
 * rows, so a row's fields have to stay in the order of its header.
 */
#include "data/formats/oe_csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/clock_text.h"
#include "tests/data/formats/event_testing.h"

namespace formats {
namespace {

// The code and time pairs start after Finish punch. Two pairs are named here, yet rows below carry
// one, three or very many, so a row's length is not tied to the header's.
const std::string kHeader =
    "Stno;Surname;First name;Time;Classifier;Pl;Short;km;Course controls;Finish punch;Control1;Punch1;Control2;Punch2\r\n";

Event Read(const std::string& text) {
  Event event;
  ReadError error;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failed read the event still comes back, so callers check the number of
  // classes before they index.
  EXPECT_TRUE(ReadOeCsv(text, event, error)) << error.detail;
  return event;
}

// One data row and what its runner must hold. The result is in seconds, so 31:10 gives 31 * 60 +
// 10 = 1870, and 0 stands for no time. A runner who is not ok keeps the time and the punches that
// the row gives.
struct RowCase {
  const char* name;
  std::string row;
  bool ok;
  std::int32_t result;
  std::vector<std::int32_t> punches;
};

TEST(OeCsvReaderTest, ReadsRowsByTheRules) {
  const RowCase cases[] = {
      {"OK", "1;Novák;Petr;31:10;0;1;M21;4,2;2;31:10;31;08:10;32;17:45", true, 1870, {490, 1065}},
      {"hours", "1;Novák;Petr;1:01:10;0;1;M21;4,2;2;1:01:10;31;8:10;32;17:45", true, 3670, {490, 1065}},
      {"dashes are a missing punch",
       "1;Novák;Petr;33:00;0;2;M21;4,2;2;33:00;31;08:30;32;-----",
       true,
       1980,
       {510, kMissingPunch}},
      {"empty punch", "1;Novák;Petr;33:00;0;2;M21;4,2;2;33:00;31;;32;20:00", true, 1980, {kMissingPunch, 1200}},
      {"extra pairs ignored",
       "1;Novák;Petr;33:00;0;2;M21;4,2;2;33:00;31;08:30;32;20:00;99;21:00",
       true,
       1980,
       {510, 1200}},
      {"classifier not 0", "1;Novák;Petr;33:00;3;;M21;4,2;2;33:00;31;08:30;32;20:00", false, 1980, {510, 1200}},
      {"blank classifier, place a number",
       "1;Novák;Petr;33:00;;1;M21;4,2;2;33:00;31;08:30;32;20:00",
       true,
       1980,
       {510, 1200}},
      {"blank classifier, no place",
       "1;Novák;Petr;33:00;;;M21;4,2;2;33:00;31;08:30;32;20:00",
       false,
       1980,
       {510, 1200}},
      {"no time", "1;Novák;Petr;;3;;M21;4,2;2;;31;08:30;32;", false, 0, {510, kMissingPunch}},
      {"classifier 0 without a time: still out on the course",
       "1;Novák;Petr;;0;;M21;4,2;2;;31;08:30;32;",
       false,
       0,
       {510, kMissingPunch}},
      {"fewer pairs than controls: the course ends unknown",
       "1;Novák;Petr;33:00;0;2;M21;4,2;2;33:00;31;08:30",
       true,
       1980,
       {510, kMissingPunch}},
  };
  for (const RowCase& c : cases) {
    const Event event = Read(kHeader + c.row + "\r\n");
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    const Runner& runner = event.classes[0].runners[0];
    EXPECT_EQ(runner.name, "Novák Petr") << c.name;
    EXPECT_EQ(runner.ok, c.ok) << c.name;
    EXPECT_EQ(runner.result, c.result) << c.name;
    EXPECT_EQ(testing_support::PunchesOf(runner), c.punches) << c.name;
    // The km column has a decimal comma and the event holds metres: 4,2 becomes 4200. The control
    // count stays at the 2 of Course controls even where the row has one pair or three.
    EXPECT_EQ(event.classes[0].length, 4200) << c.name;
    EXPECT_EQ(event.classes[0].controls, 2) << c.name;
  }
}

// Every punch text of three to six characters over digits, colons and other bytes reads as
// the clock-text rules read it, whichever way the reader takes: one row of all of them.
TEST(OeCsvReaderTest, EveryShortPunchTextReadsAsAClockText) {
  std::vector<std::string> plain;
  const std::string alphabet = "0569:.a";
  for (std::size_t length = 3; length <= 6; ++length) {
    std::string text(length, '0');
    // Counts in base 7, one digit per character with the lowest first: for length 3, code 1 gives
    // "500". A remainder after the last digit means the code has reached 7^length, so all texts of
    // that length are done. The four lengths together give 343 + 2401 + 16807 + 117649 = 137200
    // texts.
    for (std::size_t code = 0;; ++code) {
      std::size_t rest = code;
      for (std::size_t i = 0; i < length; ++i, rest /= alphabet.size()) text[i] = alphabet[rest % alphabet.size()];
      if (rest != 0) break;
      plain.push_back(text);
    }
  }
  // A row without blanks, and one with them, which takes the trimming way; the codes of
  // every length up to six and empty ones.
  const std::vector<std::string> rows[] = {plain, {" 7:05", "7:05 ", " 12:34 ", "1:02:03", "12:34.5", "100000:00", ""}};
  const char* const codes[] = {"", "3", "31", "312", "3123", "31234", "312345"};
  for (const std::vector<std::string>& texts : rows) {
    // Course controls is left blank on purpose: a count there would cut the punches to that
    // number, as with the extra pairs above, and the size check below would fail.
    std::string row = "1;Novák;Petr;33:00;0;1;M21;4,2;;33:00";
    std::string expectedCodes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      row += std::string(";") + codes[i % 7] + ";" + texts[i];
      // An empty code still adds its semicolon, so the codes keep their places beside the punches.
      expectedCodes += std::string(codes[i % 7]) + ";";
    }
    const Event event = Read(kHeader + row + "\n");
    ASSERT_EQ(event.classes.size(), 1u);
    const Runner& runner = event.classes[0].runners[0];
    const std::vector<std::int32_t> punches = testing_support::PunchesOf(runner);
    ASSERT_EQ(punches.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // A text that is no clock time must come out as a missing punch, not as an error for the
      // row.
      EXPECT_EQ(punches[i], ReadClockText(texts[i]).value_or(kMissingPunch)) << '"' << texts[i] << '"';
    }
    EXPECT_EQ(std::string_view(runner.controlCodes), expectedCodes);
  }
}

// Rows of classes that come and go, a class's course given only in a later row, quoted and
// blank lines, CR LF on some lines and no line end on the last: read in any number of
// parts, the event is the one read whole.
std::string MixedExport(int rows, const std::string& name) {
  std::string text = kHeader;
  const char* const classes[] = {"M21", "W21", "M35", "Ж21"};
  for (int i = 0; i < rows; ++i) {
    // Mixes the classes without a plain cycle: rows 0 to 2 give M21, W21 and M35, and Ж21 first
    // turns up in row 8. Parts therefore meet the classes in different orders and have to be
    // joined in the order of the whole text.
    const std::string className = classes[(i / 7 + i % 3) % 4];
    // Row 0 leaves the count of M21 blank and row 3 is the first to give it, so a cut between them
    // puts the two in different parts.
    const std::string controls = i % 11 == 0 ? "" : "2";
    // The quoted name holds a semicolon, which must not split the field. The seconds run from 10
    // to 59 and so stay valid.
    text += std::to_string(i) + ";" + (i % 5 == 0 ? "\"Doe; " + name + "\"" : name) +
            ";Petr;33:" + std::to_string(10 + i % 50) + ";" + (i % 9 == 0 ? "3" : "0") + ";1;" + className + ";4,2;" +
            controls + ";33:00;31;" + std::to_string(i % 4) + ":10;32;" + (i % 13 == 0 ? "-----" : "17:45");
    text += i % 4 == 0 ? "\r\n" : "\n";
    if (i % 17 == 0) text += "\n  \n";
  }
  // Gives M21 a length of 5 where earlier rows say 4,2, so the parts must settle on the same one
  // as the whole read.
  text += "999;Last;Row;40:00;0;1;M21;5;2;40:00;31;10:00;32;20:00";
  return text;
}

TEST(OeCsvReaderTest, TheEventIsTheSameInAnyNumberOfParts) {
  struct Text {
    const char* name;
    std::string bytes;
  };
  std::string westernLast = MixedExport(200, "Novak");
  // The byte F6 before an r is not valid UTF-8, while the rows before it are. A part that judged
  // the encoding by its own bytes could read Ж21 differently from the whole text. The leading line
  // feed ends the last row of MixedExport.
  westernLast += "\n1000;N\xF6rd;Olle;41:00;0;1;W21;5;2;41:00;31;10:00;32;20:00\n";  // a code page
  const Text texts[] = {
      {"UTF-8", MixedExport(300, "Novák")},
      {"parts large enough for threads of their own", MixedExport(12000, "Novák")},
      {"only the last row not UTF-8", westernLast},
      {"two rows", MixedExport(1, "Novák")},
  };
  for (const Text& text : texts) {
    Event whole;
    ReadError error;
    ASSERT_TRUE(ReadOeCsvInParts(text.bytes, whole, error, 1)) << text.name;
    // With the two-row text most of these counts exceed the number of rows, so parts without a row
    // of their own must do no harm.
    for (std::size_t parts = 2; parts <= 9; ++parts) {
      Event inParts;
      ASSERT_TRUE(ReadOeCsvInParts(text.bytes, inParts, error, parts)) << text.name;
      EXPECT_TRUE(inParts == whole) << text.name << ", " << parts << " parts";
    }
    Event chosen;
    // Called without a number of parts, the reader must still give the event of the one-part read.
    ASSERT_TRUE(ReadOeCsv(text.bytes, chosen, error));
    EXPECT_TRUE(chosen == whole) << text.name;
  }
}

TEST(OeCsvReaderTest, ClassesInOrderOfTheirFirstRowAndRunnersTwiceStayTwice) {
  // W21 comes first because its row does, not by name. The two equal rows numbered 3 both count,
  // which makes three runners in W21.
  const Event event = Read(kHeader +
                           "1;A;X;30:00;0;1;W21;3;0;30:00\n2;B;Y;31:00;0;1;M21;3;0;31:00\n"
                           "3;C;Z;32:00;0;2;W21;3;0;32:00\n3;C;Z;32:00;0;2;W21;3;0;32:00\n");
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[0].name, "W21");
  EXPECT_EQ(event.classes[1].name, "M21");
  ASSERT_EQ(event.classes[0].runners.size(), 3u);
  EXPECT_EQ(event.classes[0].runners[2].name, "C Z");
  EXPECT_EQ(event.classes[0].length, 3000);
}

TEST(OeCsvReaderTest, RelayLegsAreClassesOfTheirOwn) {
  // The class name is Short, a hyphen and Leg. The legs have different controls, 31 and 41, so
  // they cannot share a course, while the first legs of both teams meet in H-1.
  const Event event = Read(
      "Team;Surname;First name;Short;Leg;Time;Classifier;Finish punch;Control1;Punch1\n"
      "T1;A;X;H;1;20:00;0;20:00;31;5:00\nT1;B;Y;H;2;21:00;0;21:00;41;6:00\nT2;C;Z;H;1;22:00;0;22:00;31;5:30\n");
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[0].name, "H-1");
  EXPECT_EQ(event.classes[0].runners.size(), 2u);
  EXPECT_EQ(event.classes[1].name, "H-2");
}

TEST(OeCsvReaderTest, SingleNameColumnAndGermanHeaders) {
  // A single Name column is taken as it stands, whereas separate columns are joined with the
  // surname first. Neither header here has km or Course controls, so a file can be read without
  // them.
  const Event one = Read("Name;Short;Time;Classifier;Finish punch\nPetr Novák;M21;30:00;0;30:00\n");
  EXPECT_EQ(one.classes[0].runners[0].name, "Petr Novák");
  const Event german = Read("Stnr;Nachname;Vorname;Zeit;Wertung;Kurz;Zielstempel\n1;Müller;Jörg;30:00;0;H21;30:00\n");
  EXPECT_EQ(german.classes[0].name, "H21");
  EXPECT_EQ(german.classes[0].runners[0].name, "Müller Jörg");
  EXPECT_TRUE(german.classes[0].runners[0].ok);
}

struct MissingCase {
  const char* name;
  std::string header;
  std::string missing;
};

// A relay's team list holds one row a team and no splits: refused as no results, saying so.
TEST(OeCsvReaderTest, ARelaysTeamListIsNoResults) {
  for (const std::string& header : {std::string("OS0001;Stno;Descr;Start;Time;Classifier;Short;Legs;Leg1;Surname1;"
                                                "First name1;Time1;Leg2;Surname2;First name2;Time2"),
                                    std::string("Stno;Descr;Time;Short;Leg1;Surname1;First name1;Time1")}) {
    const std::string text = header +
                             "\n;1;Ski-O Swiss;0:09:00;0:55:55;0;LS;2;1;Spoerry;Christian;0:20:02;2;Eugster;"
                             "Patrik;0:20:19\n";
    Event event;
    ReadError error;
    EXPECT_FALSE(ReadOeCsv(text, event, error)) << header;
    // These headers lack Finish punch too, which by itself gives kBadContent, so the team list has
    // to be recognised before missing columns are reported.
    EXPECT_EQ(error.failure, ReadFailure::kNotResults) << header;
    EXPECT_NE(error.detail.find("team list"), std::string::npos) << header;
  }
}

TEST(OeCsvReaderTest, NamesTheMissingColumns) {
  // Two of these headers have no Classifier and it is not listed as missing, so that column is
  // optional.
  const MissingCase cases[] = {
      {"no class", "Stno;Surname;First name;Time;Finish punch", "Short"},
      {"no time, no names", "Stno;Short;Classifier;Finish punch", "Time, Surname, First name"},
      {"no finish punch", "Stno;Surname;First name;Time;Short", "Finish punch"},
  };
  for (const MissingCase& c : cases) {
    Event event;
    ReadError error;
    EXPECT_FALSE(ReadOeCsv(c.header + "\n1;2;3;4;5\n", event, error)) << c.name;
    EXPECT_EQ(error.failure, ReadFailure::kBadContent) << c.name;
    // Compared as one text, so the order of the names and the comma between them are part of what
    // is expected.
    EXPECT_EQ(error.missingColumns, c.missing) << c.name;
    // The fault lies in the header, so the line is 1 and not that of the data row.
    EXPECT_EQ(error.line, 1) << c.name;
  }
}

}  // namespace
}  // namespace formats
