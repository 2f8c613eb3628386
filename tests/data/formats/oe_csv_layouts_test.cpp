// The OE/OS exports as the programs write them: the separators, the layouts told by their
// code in any header language, both split layouts, relays, the runners' statuses, clubs,
// fractions and start clocks, line ends, bad bytes and exports that hold nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/formats/csv_fields.h"
#include "data/formats/oe_csv_reader.h"
#include "data/formats/read_event.h"
#include "tests/data/formats/event_testing.h"

namespace formats {
namespace {

using testing_support::PunchesOf;

// A failed read is only recorded, not fatal, so the caller still gets the event back, perhaps
// without classes. Tests that index into it first assert the sizes or go through OnlyRunner.
Event Read(const std::string& text) {
  Event event;
  ReadError error;
  EXPECT_TRUE(ReadOeCsv(text, event, error)) << error.detail;
  return event;
}

// The reference points into the event passed in, so the caller must hold that event in a named
// variable for as long as it uses the runner; passing Read(...) directly would leave it dangling.
const Runner& OnlyRunner(const Event& event) {
  // Static, so that the reference returned after a failure stays valid and the test can go on to
  // its other checks.
  static const Runner none;
  if (event.classes.empty() || event.classes[0].runners.empty()) {
    ADD_FAILURE() << "no runner";
    return none;
  }
  return event.classes[0].runners[0];
}

// Joins cells with a separator.
std::string Join(const std::vector<std::string>& cells, char separator) {
  // Cells go in as they are, with no quoting: a cell that holds the separator or a quote must
  // already come quoted from the caller.
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The separator goes before every cell but the first, so empty cells at the end keep theirs:
    // {"a", ""} gives "a;", which still counts as two fields.
    if (i > 0) line += separator;
    line += cells[i];
  }
  return line;
}

// A header of the older export in English, its columns by name.
const std::string kEnglishHeader =
    "Stno;Surname;First name;nc;Start;Time;Classifier;Cl.name;City;Pl;Short;Course;km;Course controls;"
    "Finish punch;Control1;Punch1;Control2;Punch2\n";

// ---------------------------------------------------------------------------------------
// Separators and quotes.

struct SeparatorCase {
  // Printed with each failed check, since all cases run in one loop of one test.
  const char* name;
  char separator;
};

// The same table is written with each separator in turn. The family name and the class also hold
// that separator inside quotes, so a reader that split without regard to quotes would shift every
// later column.
TEST(OeCsvLayoutsTest, SeparatorIsToldFromTheHeaderAndQuotesHoldIt) {
  const SeparatorCase cases[] = {{"semicolon", ';'}, {"comma", ','}, {"tab", '\t'}};
  for (const SeparatorCase& c : cases) {
    const char s = c.separator;
    // A string rather than the char, because adding a char to a literal such as "\"Doe" would move
    // a pointer instead of appending.
    const std::string sep(1, s);
    // With the comma, the name cell is written "Doe, ""Jr""" and must read as Doe, "Jr": the outer
    // quotes go and each doubled quote becomes one. The length "4,2" is quoted too, since its
    // decimal comma would otherwise split it into two fields.
    const std::string text = Join({"Stno", "Surname", "First name", "Time", "Classifier", "Pl", "Short", "km",
                                   "Course controls", "Finish punch", "Control1", "Punch1", "Control2", "Punch2"},
                                  s) +
                             "\r\n" +
                             Join({"1", "\"Doe" + sep + " \"\"Jr\"\"\"", "Ann", "31:10", "0", "1",
                                   "\"M21" + sep + "A\"", "\"4,2\"", "2", "31:10", "31", "8:10", "32", "17:45"},
                                  s) +
                             "\r\n";
    EXPECT_EQ(DetectFormat(text), Format::kOeCsv) << c.name;
    const Event event = Read(text);
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    EXPECT_EQ(event.classes[0].name, "M21" + sep + "A") << c.name;
    const Runner& runner = OnlyRunner(event);
    // The family name comes first, then one blank and the given name.
    EXPECT_EQ(std::string_view(runner.name), "Doe" + sep + " \"Jr\" Ann") << c.name;
    // 31:10 is 31 * 60 + 10 = 1870 seconds.
    EXPECT_EQ(runner.result, 1870) << c.name;
    // Punches are seconds since the start, not leg times: 8:10 is 490 and 17:45 is 1065.
    EXPECT_EQ(PunchesOf(runner), (std::vector<std::int32_t>{490, 1065})) << c.name;
    // Each code is closed by a semicolon, the last one included, whatever separator the file
    // itself uses.
    EXPECT_EQ(std::string(runner.controlCodes), "31;32;") << c.name;
    // The cell is in kilometres with a decimal comma and the field in metres: 4,2 becomes 4200.
    EXPECT_EQ(event.classes[0].length, 4200) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// The layouts with a code in their first header cell, in any language.

// The OE0014 header (results with splits as pairs) in three languages of our own making:
// only its shape matters to the reader.
const std::vector<std::string> kOe0014Head = {"OE0014",
                                              "Stno",
                                              "XStno",
                                              "Chipno",
                                              "Database Id",
                                              "Surname",
                                              "First name",
                                              "YB",
                                              "S",
                                              "Block",
                                              "nc",
                                              "Start",
                                              "Finish",
                                              "Time",
                                              "Classifier",
                                              "Credit -",
                                              "Penalty +",
                                              "Comment",
                                              "Club no.",
                                              "Cl.name",
                                              "City",
                                              "Nat",
                                              "Location",
                                              "Region",
                                              "Cl. no.",
                                              "Short",
                                              "Long",
                                              "Entry cl. No",
                                              "Entry class (short)",
                                              "Entry class (long)",
                                              "Rank",
                                              "Ranking points",
                                              "Num1",
                                              "Num2",
                                              "Num3",
                                              "Text1",
                                              "Text2",
                                              "Text3",
                                              "Addr. surname",
                                              "Addr. first name",
                                              "Street",
                                              "Line2",
                                              "Zip",
                                              "Addr. city",
                                              "Phone",
                                              "Mobile",
                                              "Fax",
                                              "EMail",
                                              "Rented",
                                              "Start fee",
                                              "Paid",
                                              "Team",
                                              "Course no.",
                                              "Course",
                                              "km",
                                              "m",
                                              "Course controls",
                                              "Place",
                                              "Start punch",
                                              "Finish punch"};

// The same columns as a Finnish-speaking user's export might name them.
std::vector<std::string> FinnishHead(std::vector<std::string> head) {
  // Zero-based columns of kOe0014Head to their new words. Cell 0, the layout's code, is left out
  // on purpose: it is what the reader has to go by once the words are foreign. The columns not
  // listed keep their English names.
  const std::map<int, std::string> words = {
      {1, "Kilpailijanumero"}, {5, "Sukunimi"},     {6, "Etunimi"}, {10, "ei kilp."}, {11, "Lähtö"},
      {12, "Maali"},           {13, "Aika"},        {14, "Tila"},   {19, "Seura"},    {20, "Paikkakunta"},
      {25, "Sarja"},           {53, "Rata"},        {54, "Pituus"}, {56, "Rastit"},   {57, "Sija"},
      {58, "Lähtöleimaus"},    {59, "Maalileimaus"}};
  // The index is not checked, and the words reach column 59, so the header must still have all of
  // its 60 cells here. Shorten it only after this call.
  for (const auto& [column, word] : words) head[static_cast<std::size_t>(column)] = word;
  return head;
}

// A Swedish-speaking one, with a few columns moved in their words only.
std::vector<std::string> SwedishHead(std::vector<std::string> head) {
  // Column 11 keeps "Start", and columns such as 12 and 20 stay English, so this header mixes
  // languages. Like the Finnish one it needs all 60 cells, since it writes column 59.
  const std::map<int, std::string> words = {
      {5, "Efternamn"},       {6, "Förnamn"},      {10, "ut"},   {11, "Start"}, {13, "Tid"},        {14, "Status"},
      {19, "Klubb"},          {25, "Kort"},        {53, "Bana"}, {54, "km"},    {56, "Kontroller"}, {57, "Plac"},
      {58, "Startstämpling"}, {59, "Målstämpling"}};
  for (const auto& [column, word] : words) head[static_cast<std::size_t>(column)] = word;
  return head;
}

// Split header cells: pairs ("Control1", "Punch1", ...) or quadruples in the words given.
std::vector<std::string> SplitHead(std::vector<std::string> head, int count, const std::vector<std::string>& words) {
  // Numbers start at 1, and all words of one control come before the next control: two words with
  // a count of 2 give Control1, Punch1, Control2, Punch2, the order in which the rows hold their
  // cells.
  for (int k = 1; k <= count; ++k) {
    for (const std::string& word : words) head.push_back(word + std::to_string(k));
  }
  return head;
}

// A row of an export of the given width with the cells at their columns.
std::vector<std::string> Row(std::size_t width, const std::map<int, std::string>& cells) {
  // Columns not named stay empty. Each column must be below the width, as the write is not
  // checked.
  std::vector<std::string> row(width);
  for (const auto& [column, text] : cells) row[static_cast<std::size_t>(column)] = text;
  return row;
}

// The fixed columns of one OE2010 runner row.
std::vector<std::string> Oe2010Row(const std::string& nc, const std::string& time, const std::string& classifier,
                                   const std::string& place) {
  // Cell 0 stays empty, since only the header carries the layout's code there. The width of 60
  // matches kOe0014Head; the tests of the OE0016 layout cut the row to 59 cells before adding
  // splits.
  return Row(60, {{1, "7"},
                  {5, "Virtanen"},
                  {6, "Aino"},
                  {10, nc},
                  {11, "10:02:00"},
                  {13, time},
                  {14, classifier},
                  {19, "Rasti-Jussit"},
                  {20, "Helsinki"},
                  {25, "D21"},
                  {53, "Rata 3"},
                  {54, "5,4"},
                  {56, "3"},
                  {57, place},
                  {58, "10:02:00"}});
}

struct LayoutCase {
  const char* name;
  // The fixed columns only; the test appends the split cells.
  std::vector<std::string> head;
};

// The three files differ in nothing but header words, so all of them are held to the same expected
// values. A reader that looked up its columns by English names would fail on the second and third.
TEST(OeCsvLayoutsTest, TheOe0014LayoutReadsTheSameInAnyHeaderLanguage) {
  const LayoutCase cases[] = {
      {"English", kOe0014Head},
      {"Finnish", FinnishHead(kOe0014Head)},
      {"Swedish", SwedishHead(kOe0014Head)},
  };
  // Matched to the cases by index: a case added above needs its pair of words here at the same
  // place.
  const std::vector<std::string> pairWords[] = {{"Control", "Punch"}, {"Rasti", "Leima"}, {"Kontroll", "Stämpel"}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const LayoutCase& c = cases[i];
    const std::vector<std::string> head = SplitHead(c.head, 3, pairWords[i]);
    std::vector<std::string> row = Oe2010Row("0", "41:07", "0", "1");
    // The dashes are the export's way to write a missing punch. Control 32 keeps its place in the
    // row, so codes and punches stay in step.
    for (const char* cell : {"31", "8:10", "32", "-----", "33", "38:50"}) row.push_back(cell);
    // The text starts with a UTF-8 byte order mark, directly before the code in the first cell. If
    // the mark were taken as part of that cell, the cell would no longer equal OE0014.
    const std::string text = "\xEF\xBB\xBF" + Join(head, ';') + "\r\n" + Join(row, ';') + "\r\n";
    EXPECT_EQ(DetectFormat(text), Format::kOeCsv) << c.name;
    const Event event = Read(text);
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    EXPECT_EQ(event.classes[0].name, "D21") << c.name;
    // From the Course controls cell, column 56, which agrees with the three pairs in the row.
    EXPECT_EQ(event.classes[0].controls, 3) << c.name;
    EXPECT_EQ(event.classes[0].length, 5400) << c.name;
    const Runner& runner = OnlyRunner(event);
    EXPECT_EQ(std::string_view(runner.name), "Virtanen Aino") << c.name;
    EXPECT_EQ(std::string_view(runner.club), "Rasti-Jussit") << c.name;
    // 41:07 is 41 * 60 + 7 = 2467 seconds.
    EXPECT_EQ(runner.result, 2467) << c.name;
    EXPECT_TRUE(runner.ok) << c.name;
    EXPECT_EQ(runner.status, RunnerStatus::kOk) << c.name;
    // The start is a clock in seconds since midnight: 10:02:00 is 36000 + 120 = 36120.
    EXPECT_EQ(runner.startClock, 10 * 3600 + 120) << c.name;
    EXPECT_EQ(std::string_view(runner.courseVariant), "Rata 3") << c.name;
    // The missing punch holds its slot with kMissingPunch instead of being left out, so the third
    // entry, 38:50 = 2330, still belongs to the third code.
    EXPECT_EQ(PunchesOf(runner), (std::vector<std::int32_t>{490, kMissingPunch, 2330})) << c.name;
    EXPECT_EQ(std::string(runner.controlCodes), "31;32;33;") << c.name;
  }
}

// The older export has no code, but 46 columns before its pairs: a header in a language the
// reader does not know the words of reads by that order.
TEST(OeCsvLayoutsTest, TheOlderExportReadsByItsShapeInAnyLanguage) {
  // These are 46 names, columns 0 to 45. "Ort" stands twice, at 15 and at 30, so even a reader
  // that knew the word could not tell the columns apart by name alone.
  std::vector<std::string> head = {"Startnr",
                                   "Bricka",
                                   "Databas nr.",
                                   "Efternamn",
                                   "Förnamn",
                                   "År",
                                   "K",
                                   "Block",
                                   "ut",
                                   "Start",
                                   "Mål",
                                   "Tid",
                                   "Status",
                                   "Klubb nr.",
                                   "Namn",
                                   "Ort",
                                   "Land",
                                   "Klass nr.",
                                   "Kort",
                                   "Lång",
                                   "Num1",
                                   "Num2",
                                   "Num3",
                                   "Text1",
                                   "Text2",
                                   "Text3",
                                   "Adr. namn",
                                   "Gata",
                                   "Rad 2",
                                   "Post nr.",
                                   "Ort",
                                   "Tel",
                                   "Fax",
                                   "E-post",
                                   "Id/Club",
                                   "Hyrd",
                                   "Startavgift",
                                   "Betalt",
                                   "Bana nr.",
                                   "Bana",
                                   "km",
                                   "Hm",
                                   "Bana kontroller",
                                   "Pl",
                                   "Startstämpling",
                                   "Målstämpling"};
  // The pairs start at column 46, directly after the fixed columns; that start is part of the
  // shape the layout is told by.
  head = SplitHead(head, 2, {"Kontroll", "Stämplar"});
  // The columns differ from those of the coded layout: the family name is at 3 instead of 5, the
  // class at 18 instead of 25 and the time at 11 instead of 13. Reading this row by the other
  // order would put wrong cells into the fields checked below.
  std::vector<std::string> row = Row(46, {{3, "Berg"},
                                          {4, "Åsa"},
                                          {8, "0"},
                                          {9, "10:00:00"},
                                          {11, "25:10"},
                                          {12, "0"},
                                          {14, "OK Linné"},
                                          {18, "D21"},
                                          {39, "Bana 2"},
                                          {40, "3,1"},
                                          {42, "2"},
                                          {43, "1"}});
  for (const char* cell : {"31", "9:00", "32", "17:30"}) row.push_back(cell);
  const std::string text = Join(head, ';') + "\n" + Join(row, ';') + "\n";
  // Detection has to work from the shape too, as there is neither a code in the first cell nor a
  // header in known words.
  EXPECT_EQ(DetectFormat(text), Format::kOeCsv);
  const Event event = Read(text);
  ASSERT_EQ(event.classes.size(), 1u);
  EXPECT_EQ(event.classes[0].name, "D21");
  EXPECT_EQ(event.classes[0].length, 3100);
  const Runner& runner = OnlyRunner(event);
  EXPECT_EQ(std::string_view(runner.name), "Berg Åsa");
  EXPECT_EQ(std::string_view(runner.club), "OK Linné");
  // 25:10 is 25 * 60 + 10 = 1510 seconds.
  EXPECT_EQ(runner.result, 1510);
  EXPECT_EQ(runner.status, RunnerStatus::kOk);
  EXPECT_EQ(PunchesOf(runner), (std::vector<std::int32_t>{540, 1050}));
}

// The split export: (position, control, punch, place) after the place, a filled position
// naming the control's place in the course.
struct QuadrupleCase {
  // One runner's splits as they stand in the row, and what must come out of them in the order of
  // the course.
  const char* name;
  std::vector<std::string> quadruples;  // four cells each
  // One entry for each position of the course, with kMissingPunch where the row has no quadruple
  // for that position.
  std::vector<std::int32_t> punches;
  // One code for each position. A position whose code no row tells keeps an empty one, as in
  // "31;;33;", so that codes and punches still match by index.
  const char* codes;
};

// The first runner's row jumps from position 1 to 3, so it does not say which control is second.
// The second runner of the same class names 32 at position 2, and that code must reach the first
// runner as well.
TEST(OeCsvLayoutsTest, TheCodeOfAControlWithoutItsPunchComesFromTheOthersOfTheCourse) {
  std::vector<std::string> head = kOe0014Head;
  // Keeps columns 0 to 57, up to the place, and drops both punch columns. One is added back below,
  // which makes 59 fixed columns, so the quadruples start at column 59.
  head.resize(58);
  head[0] = "OE0016";
  head.push_back("Finish punch");
  head = SplitHead(head, 3, {"No", "Control", "Punch", "Pl"});
  std::string text = Join(head, ';') + "\n";
  // The first row has two quadruples and the second three, under a header with room for three. A
  // missing control takes no cells at all here, unlike the dashes in the layout of pairs.
  const std::vector<std::string> rows[] = {{"1", "31", "5:00", "1", "3", "33", "12:00", "1"},
                                           {"1", "31", "5:10", "2", "2", "32", "9:00", "1", "3", "33", "12:10", "2"}};
  for (const std::vector<std::string>& quadruples : rows) {
    std::vector<std::string> row = Oe2010Row("0", "13:00", "0", "1");
    // Cuts the last cell of the 60-cell row, so that the first quadruple lands at column 59 as in
    // the header.
    row.resize(59);
    row.insert(row.end(), quadruples.begin(), quadruples.end());
    text += Join(row, ';') + "\n";
  }
  const Event event = Read(text);
  ASSERT_EQ(event.classes.size(), 1u);
  ASSERT_EQ(event.classes[0].runners.size(), 2u);
  EXPECT_EQ(std::string(event.classes[0].runners[0].controlCodes), "31;32;33;");
  // Only the code is borrowed from the other runner, not the time: the second punch stays missing
  // between 5:00 = 300 and 12:00 = 720.
  EXPECT_EQ(PunchesOf(event.classes[0].runners[0]), (std::vector<std::int32_t>{300, kMissingPunch, 720}));
}

// The position cell decides where a punch goes, not the order of the quadruples. A quadruple
// without a position, such as control 99, is an extra punch and leaves no trace in punches or
// codes.
TEST(OeCsvLayoutsTest, TheSplitExportPlacesEachPunchAtItsPositionInTheCourse) {
  const QuadrupleCase cases[] = {
      {"in order",
       {"1", "31", "5:00", "3", "2", "32", "9:00", "2", "3", "33", "12:00", "1"},
       {300, 540, 720},
       "31;32;33;"},
      {"an extra punch has no position",
       {"1", "31", "5:00", "3", "", "99", "6:00", "", "2", "32", "9:00", "2", "3", "33", "12:00", "1"},
       {300, 540, 720},
       "31;32;33;"},
      {"a control without its punch",
       {"1", "31", "5:00", "3", "3", "33", "12:00", "1"},
       {300, kMissingPunch, 720},
       "31;;33;"},
      {"out of order",
       {"3", "33", "12:00", "1", "1", "31", "5:00", "3", "2", "32", "9:00", "2"},
       {300, 540, 720},
       "31;32;33;"},
  };
  // The first word of each set also serves below to choose the header language and to label
  // failures.
  const std::vector<std::string> languages[] = {{"No", "Control", "Punch", "Pl"}, {"Nro", "Rasti", "Leima", "Sija"}};
  for (const std::vector<std::string>& words : languages) {
    for (const QuadrupleCase& c : cases) {
      // The words must be replaced before the resize: FinnishHead writes columns 58 and 59, which
      // are gone afterwards.
      std::vector<std::string> head = words[0] == "No" ? kOe0014Head : FinnishHead(kOe0014Head);
      head.resize(58);
      head[0] = "OE0016";
      // The resize dropped this column with its translated word, so it is added again in the
      // language of the case.
      head.push_back(words[0] == "No" ? "Finish punch" : "Maalileimaus");
      // Room for four quadruples, the most a case has. Cases with two or three leave their rows
      // shorter than the header.
      head = SplitHead(head, 4, words);
      std::vector<std::string> row = Oe2010Row("0", "13:00", "0", "1");
      row.resize(59);
      row.insert(row.end(), c.quadruples.begin(), c.quadruples.end());
      const Event event = Read(Join(head, ';') + "\n" + Join(row, ';') + "\n");
      const Runner& runner = OnlyRunner(event);
      EXPECT_EQ(PunchesOf(runner), c.punches) << c.name << ", " << words[0];
      // In the case without its punch there is no second runner to supply the code, so position 2
      // keeps an empty one.
      EXPECT_EQ(std::string(runner.controlCodes), c.codes) << c.name << ", " << words[0];
      EXPECT_EQ(std::string_view(runner.name), "Virtanen Aino") << c.name << ", " << words[0];
    }
  }
}

// Large exports of the split layout and of a mostly UTF-8 text read the same in any number
// of parts, their notes included.
TEST(OeCsvLayoutsTest, TheLayoutsReadTheSameInAnyNumberOfParts) {
  // Two large texts are built in one loop, then each is read in one part and in 2 to 6 parts.
  // Results that depend on other rows, such as borrowed codes and the counts of notes, are the
  // ones a cut between rows could change.
  std::vector<std::string> head = kOe0014Head;
  head.resize(58);
  head[0] = "OE0016";
  head.push_back("Finish punch");
  head = SplitHead(head, 3, {"No", "Control", "Punch", "Pl"});
  std::string quadruples = Join(head, ';') + "\n";
  std::string mixed = kEnglishHeader;
  const char* const classes[] = {"D21", "H21", "D35"};
  // Only the first text's size, 3 MiB, ends the loop; the second simply gets the same number of
  // rows.
  for (int i = 0; quadruples.size() < (std::size_t{3} << 20); ++i) {
    // The seconds run from 10 to 59, so they need no padding. Every seventh runner is given
    // classifier 3, so that not all statuses are the same.
    std::vector<std::string> row = Oe2010Row("0", "13:" + std::to_string(10 + i % 50), i % 7 == 0 ? "3" : "0", "1");
    // The classes take turns row by row, so each one has runners in every stretch of the file and
    // must be put together again from all parts.
    row[25] = classes[i % 3];
    row.resize(59);
    // Position 2 is left out at first, and the third punch has tenths, so fractions are compared
    // across parts as well.
    for (const char* cell : {"1", "31", "5:00", "1", "3", "33", "12:00.5", "1"}) row.push_back(cell);
    // Cell 63 is the start of the second quadruple, 59 + 4. Four rows in five get position 2
    // there; the fifth has to take its code from others, which may lie in another part.
    if (i % 5 != 0) row.insert(row.begin() + 63, {"2", "32", "9:00", "2"});
    // Both line ends alternate, so a cut between parts may fall next to either.
    quadruples += Join(row, ';') + (i % 2 == 0 ? "\r\n" : "\n");
    // Every 101st name has a byte that is not UTF-8 and every 13th row a punch that is no time.
    // Both recur through the whole text, so the parts' counts have to be added up to equal those
    // of a single reading.
    mixed += std::to_string(i) + ";" + (i % 101 == 0 ? "N\xF6rd" : "Novák") + ";Petr;0;10:00:00;30:00;0;;;1;" +
             classes[i % 3] + ";A;4;2;;31;8:10;32;" + (i % 13 == 0 ? "8h" : "17:45") + "\n";
  }
  // Pointers save copying the large texts, and let the check of the notes tell by address which
  // text is being read.
  for (const std::string* text : {&quadruples, &mixed}) {
    // The reading in a single part is the reference for all the others.
    Event whole;
    ReadError error;
    ASSERT_TRUE(ReadOeCsvInParts(*text, whole, error, 1)) << error.detail;
    // The mixed text: the legacy field and the punch that is no time.
    EXPECT_EQ(whole.notes.size(), text == &mixed ? 2u : 0u);
    // Each number of parts cuts the text at other places, which tries different rows as the first
    // and last of a part.
    for (std::size_t parts = 2; parts <= 6; ++parts) {
      Event inParts;
      ASSERT_TRUE(ReadOeCsvInParts(*text, inParts, error, parts)) << error.detail;
      EXPECT_TRUE(inParts == whole) << parts << " parts";
      // A difference in the notes shows up as a failure of its own, with their order compared too.
      EXPECT_EQ(inParts.notes, whole.notes) << parts << " parts";
    }
  }
}

// ---------------------------------------------------------------------------------------
// Relays: the OS exports, a row for each runner with its leg.

// An OS0014 or OS0016 row: team 18, leg 4, names 6 and 7, class 20, course (the fork) 22
// or 25.
std::vector<std::string> RelayRow(bool quadruples, const std::string& team, const std::string& leg,
                                  const std::string& surname, const std::string& course, const std::string& time,
                                  const std::vector<std::string>& splits) {
  // Both layouts have the leg, the names, the team and the class at the same columns. They part
  // after the class: the course stands at 25 of 33 columns with quadruples, at 22 of 30 with
  // pairs, and length and control count move with it.
  std::vector<std::string> row = quadruples ? Row(33, {{4, leg},
                                                       {6, surname},
                                                       {7, "X"},
                                                       {12, time},
                                                       {13, "0"},
                                                       {18, team},
                                                       {20, "H21"},
                                                       {25, course},
                                                       {26, "6,1"},
                                                       {28, "2"}})
                                            : Row(30, {{4, leg},
                                                       {6, surname},
                                                       {7, "X"},
                                                       {12, time},
                                                       {13, "0"},
                                                       {18, team},
                                                       {20, "H21"},
                                                       {22, course},
                                                       {23, "6,1"},
                                                       {25, "2"},
                                                       {27, "1"}});
  // The splits follow the fixed columns directly, at column 33 for quadruples or 30 for pairs,
  // where the header built in the test has its split names.
  row.insert(row.end(), splits.begin(), splits.end());
  return row;
}

// Two teams in the one class H21 with three rows must give two classes, one for each leg, and the
// runners must go to them by leg rather than by team.
TEST(OeCsvLayoutsTest, EachLegOfARelayIsAClassOfItsOwnWhateverTheHeaderLanguage) {
  for (const bool quadruples : {false, true}) {
    // Every fixed column has the same word, so the code in cell 0 and the order of the columns are
    // all the reader can go by.
    std::vector<std::string> head(quadruples ? 33 : 30, "Sarake");
    head[0] = quadruples ? "OS0016" : "OS0014";
    head = quadruples ? SplitHead(head, 2, {"Nro", "Rasti", "Leima", "Sija"}) : SplitHead(head, 2, {"Rasti", "Leima"});
    // Takes the two punch times and adds what the layout needs around them: position and place for
    // quadruples, nothing more than the codes for pairs.
    const auto splits = [quadruples](const char* a, const char* b) {
      // Both branches name the vector type, since a bare braced list cannot stand as an operand of
      // the conditional.
      return quadruples ? std::vector<std::string>{"1", "31", a, "1", "2", "32", b, "1"}
                        : std::vector<std::string>{"31", a, "32", b};
    };
    const std::string text =
        Join(head, ';') + "\n" +
        Join(RelayRow(quadruples, "Vikings 1", "1", "Berg", "AB", "25:10", splits("9:00", "17:30")), ';') + "\n" +
        Join(RelayRow(quadruples, "Vikings 1", "2", "Lund", "BA", "26:00", splits("9:30", "18:00")), ';') + "\n" +
        Join(RelayRow(quadruples, "Forest 2", "1", "Kask", "BA", "27:40", splits("10:00", "19:00")), ';') + "\n";
    const char* const layout = quadruples ? "OS0016" : "OS0014";
    EXPECT_EQ(DetectFormat(text), Format::kOeCsv) << layout;
    const Event event = Read(text);
    ASSERT_EQ(event.classes.size(), 2u) << layout;
    // The leg is added to the class name after a dash.
    EXPECT_EQ(event.classes[0].name, "H21-1") << layout;
    EXPECT_EQ(event.classes[1].name, "H21-2") << layout;
    ASSERT_EQ(event.classes[0].runners.size(), 2u) << layout;
    // This is the third row of the text: the second belongs to leg 2 and goes to the other class,
    // so it must not count here.
    const Runner& second = event.classes[0].runners[1];
    EXPECT_EQ(std::string_view(second.name), "Kask X") << layout;
    // In a relay the team stands in the club field.
    EXPECT_EQ(std::string_view(second.club), "Forest 2") << layout;
    EXPECT_EQ(std::string_view(second.courseVariant), "BA") << layout;
    // 27:40 is 27 * 60 + 40 = 1660 seconds.
    EXPECT_EQ(second.result, 1660) << layout;
    EXPECT_EQ(PunchesOf(second), (std::vector<std::int32_t>{600, 1140})) << layout;
    // The fork is kept for each runner: the same leg may be run on AB by one team and on BA by
    // another, as the first leg here shows.
    EXPECT_EQ(std::string_view(event.classes[1].runners[0].courseVariant), "BA") << layout;
    EXPECT_EQ(event.classes[0].length, 6100) << layout;
  }
}

// ---------------------------------------------------------------------------------------
// The runner's own fields: status, not competing, fractions, start clock, club.

struct StatusCase {
  // The cells nc, time, classifier and place go into the row as given; the last three fields are
  // what the reader must make of them.
  const char* name;
  const char* nc;
  const char* time;
  const char* classifier;
  const char* place;
  bool ok;
  RunnerStatus status;
  // Kept apart from the status: a runner who is not competing can be OK or mispunched like any
  // other.
  bool notCompeting;
};

// A classifier decides the status where there is one. Without it, a time alone is not enough: the
// runner is OK with a place or when marked as not competing, and otherwise gets kOther, as the
// last two cases show.
TEST(OeCsvLayoutsTest, ClassifierAndNcGiveTheStatus) {
  const StatusCase cases[] = {
      {"OK", "0", "30:00", "0", "1", true, RunnerStatus::kOk, false},
      {"did not start", "0", "", "1", "", false, RunnerStatus::kDidNotStart, false},
      {"did not finish", "0", "", "2", "", false, RunnerStatus::kDidNotFinish, false},
      {"mispunched", "0", "30:00", "3", "", false, RunnerStatus::kMissingPunch, false},
      {"disqualified", "0", "30:00", "4", "", false, RunnerStatus::kDisqualified, false},
      {"over time", "0", "3:30:00", "5", "", false, RunnerStatus::kOverTime, false},
      {"an unknown classifier", "0", "30:00", "9", "", false, RunnerStatus::kOther, false},
      {"not competing, X", "X", "30:00", "0", "", true, RunnerStatus::kOk, true},
      {"not competing, Y", "Y", "30:00", "0", "", true, RunnerStatus::kOk, true},
      {"not competing without a classifier keeps its time", "X", "30:00", "", "", true, RunnerStatus::kOk, true},
      {"not competing and mispunched", "X", "30:00", "3", "", false, RunnerStatus::kMissingPunch, true},
      {"no classifier, a place", "", "30:00", "", "2", true, RunnerStatus::kOk, false},
      {"no classifier, no place", "", "30:00", "", "", false, RunnerStatus::kOther, false},
  };
  for (const StatusCase& c : cases) {
    // The string constructor comes first so that the following pluses join strings; two character
    // pointers cannot be added.
    const std::string row = std::string("1;Novák;Petr;") + c.nc + ";10:00:00;" + c.time + ";" + c.classifier +
                            ";OK Praha;Praha;" + c.place + ";M21;A;4,2;2;;31;08:10;32;17:45\n";
    const Event event = Read(kEnglishHeader + row);
    const Runner& runner = OnlyRunner(event);
    EXPECT_EQ(runner.ok, c.ok) << c.name;
    EXPECT_EQ(runner.status, c.status) << c.name;
    EXPECT_EQ(runner.notCompeting, c.notCompeting) << c.name;
  }
}

struct FractionCase {
  const char* name;
  const char* time;
  const char* punch;
  std::int32_t result;
  // Tenths, or -1 where the cell gives none. The difference matters: 1:13:21.0 has the fraction 0,
  // not -1.
  std::int8_t resultFraction;
  // Empty when no punch has tenths. If one has them, there is an entry for each punch, with 0 for
  // those without.
  std::vector<std::int8_t> punchFractions;
};

// The tenths never round the seconds: 13:21.8 is 13 * 60 + 21 = 801 with a fraction of 8, not 802.
// Point and comma both open the fraction, and times with hours follow the same rule.
TEST(OeCsvLayoutsTest, TenthsAreKeptBesideTheWholeSeconds) {
  const FractionCase cases[] = {
      {"none", "13:21", "8:10", 801, -1, {}},
      {"result and a punch", "13:21.8", "8:10.3", 801, 8, {3, 0}},
      {"comma", "13:21,4", "8:10", 801, 4, {}},
      {"hours", "1:13:21.0", "8:10", 4401, 0, {}},
      {"only a punch", "13:21", "8:10,7", 801, -1, {7, 0}},
  };
  for (const FractionCase& c : cases) {
    const std::string row = std::string("1;Novák;Petr;0;10:00:00;") + c.time + ";0;OK Praha;Praha;1;M21;A;4,2;2;;31;" +
                            c.punch + ";32;12:45\n";
    const Event event = Read(kEnglishHeader + row);
    const Runner& runner = OnlyRunner(event);
    EXPECT_EQ(runner.result, c.result) << c.name;
    EXPECT_EQ(runner.resultFraction, c.resultFraction) << c.name;
    // The fractions are copied into a vector so that they compare with the expected one.
    EXPECT_EQ(std::vector<std::int8_t>(runner.punchFractions.begin(), runner.punchFractions.end()), c.punchFractions)
        << c.name;
    // 8:10 is 490 in every case, also when written 8:10,7.
    EXPECT_EQ(runner.punches[0], 490) << c.name;
  }
}

struct ClubCase {
  const char* name;
  const char* club;
  const char* city;
  const char* start;
  const char* expectedClub;
  // Seconds since midnight, or kNoClock when the cell is empty or not a valid clock.
  std::int32_t startClock;
};

// The city stands in for the club only when the club's name is empty. A clock is read whole or not
// at all: 10:60:00 or a letter among the digits gives kNoClock rather than a partly read time.
TEST(OeCsvLayoutsTest, ClubAndStartClock) {
  // Worked values: 9:05:30 is 32400 + 330 = 32730, and 10:02 counts as hours and minutes, 36120.
  // Tenths are dropped from a clock, so 10:00:05.5 is 36005.
  const ClubCase cases[] = {
      {"club name", "OK Praha", "Praha", "10:00:00", "OK Praha", 36000},
      {"only the city", "", "Praha", "9:05:30", "Praha", 9 * 3600 + 330},
      {"hours and minutes", "OK Praha", "", "10:02", "OK Praha", 36120},
      {"no start", "", "", "", "", kNoClock},
      {"each digit of the clock", "", "", "10:06:18", "", 10 * 3600 + 6 * 60 + 18},
      {"the day's last second", "", "", "23:59:59", "", 86399},
      {"a single digit of hours", "", "", "7:48:09", "", 7 * 3600 + 48 * 60 + 9},
      {"minutes past 59", "", "", "10:60:00", "", kNoClock},
      {"seconds past 59", "", "", "9:00:60", "", kNoClock},
      {"a letter for a digit", "", "", "1O:00:00", "", kNoClock},
      {"blanks inside", "", "", "10: 0:00", "", kNoClock},
      {"tenths", "", "", "10:00:05.5", "", 36005},
  };
  for (const ClubCase& c : cases) {
    const std::string row = std::string("1;Novák;Petr;0;") + c.start + ";30:00;0;" + c.club + ";" + c.city +
                            ";1;M21;A;4,2;2;;31;08:10;32;17:45\n";
    const Event event = Read(kEnglishHeader + row);
    const Runner& runner = OnlyRunner(event);
    EXPECT_EQ(std::string_view(runner.club), c.expectedClub) << c.name;
    EXPECT_EQ(runner.startClock, c.startClock) << c.name;
  }
}

// A relay's speaker export of the radio controls alone: no quadruple has a position, every
// row lists the class's radio controls by code, and a later leg's punches count from the
// team's start. The listed controls are the course, those nobody of a leg punched are on
// none of its courses, the punches count from the leg's start, and the checks put a leg's
// controls in the order of their times.
TEST(OeCsvLayoutsTest, ARelaysRadioControlsWithoutPositionsAreTheCourseInTheOrderOfTheirTimes) {
  // This header has 32 columns before its first quadruple, one fewer than the relay rows above, so
  // the start of the splits cannot be a fixed number for the code OS0016.
  const std::string header =
      "OS0016;Stno;Entry Id;Xtra;Leg;Xtrano;Surname;First name;YB;S;Start;Finish;Time;Classifier;Chipno;Rented;"
      "Database Id;Club no.;Team;Cl. no.;Short;Credit -;Penalty +;Comment;Course no.;Course;km;m;Course controls;"
      "Combination;Overall time;Place;No1;Control1;Punch1;Pl1;No2;Control2;Punch2;Pl2;No3;Control3;Punch3;Pl3;\n";
  // Every radio text begins with a semicolon, which makes its first cell, the position, empty. The
  // row claims 11 course controls, yet only the radio controls are listed.
  const auto row = [](const char* leg, const char* name, const char* start, const char* finish, const char* time,
                      const char* team, const char* radio) {
    return std::string(";1;;0;") + leg + ";1;" + name + ";A;;M;" + start + ";" + finish + ";" + time + ";0;1;0;;1;" +
           team + ";1;H21;;;;1;Sprint;2,1;;11;AB;;1;" + radio + "\n";
  };
  // The second leg shows both ways of counting. Carr starts ten minutes after the team, so the
  // punch at 17:00 exceeds the result of 9:00 and can only count from the team's start. Falk's
  // latest punch, 13:20, fits into the result of 15:00 and must stay as it is.
  const std::string text =
      header + row("1", "Aho", "1:10:00", "1:20:00", "0:10:00", "Alpha 1", ";31;0:05:00;1;;32;;;;33;0:08:00;1;") +
      row("1", "Berg", "1:10:00", "1:21:00", "0:11:00", "Beta 1", ";31;0:05:30;2;;32;;;;33;0:08:40;2;") +
      row("2", "Carr", "1:20:00", "1:29:00", "0:09:00", "Alpha 1", ";31;0:17:00;1;;32;0:14:00;1;;33;;;") +
      row("2", "Dahl", "1:21:00", "1:31:00", "0:10:00", "Beta 1", ";31;0:19:00;2;;32;0:15:30;2;;33;;;") +
      row("1", "Eklund", "1:10:00", "1:20:30", "0:10:30", "Gamma 1", ";31;0:05:10;3;;32;;;;33;0:08:10;3;") +
      // Times from the leg's own start already: past the leg's start, but none past the result.
      row("2", "Falk", "1:20:30", "1:35:30", "0:15:00", "Gamma 1", ";31;0:13:20;3;;32;0:10:50;3;;33;;;");
  const Event event = testing_support::ReadAs(text, Format::kOeCsv);
  ASSERT_EQ(event.classes.size(), 2u);
  const EventClass& first = event.classes[0];
  const EventClass& second = event.classes[1];
  EXPECT_EQ(first.name, "H21-1");
  // The count follows the controls punched on the leg, 31 and 33, and neither the 11 in the row
  // nor the three listed.
  EXPECT_EQ(first.controls, 2);
  // Nobody on the first leg punched 32, so it drops out of the leg's codes instead of standing
  // there as a missing punch.
  EXPECT_EQ(std::string(first.runners[0].controlCodes), "31;33;");
  EXPECT_EQ(testing_support::PunchesOf(first.runners[0]), (std::vector<std::int32_t>{300, 480}));
  EXPECT_EQ(testing_support::PunchesOf(first.runners[1]), (std::vector<std::int32_t>{330, 520}));
  EXPECT_EQ(second.name, "H21-2");
  EXPECT_EQ(second.controls, 2);
  // Every row lists 31 before 32, but the runners of this leg reached 32 first, so the order is
  // turned round.
  EXPECT_EQ(std::string(second.runners[0].controlCodes), "32;31;");
  // Carr's leg starts at 1:20:00 and the team's at 1:10:00, so 600 seconds come off: 14:00 becomes
  // 240 and 17:00 becomes 420.
  EXPECT_EQ(testing_support::PunchesOf(second.runners[0]), (std::vector<std::int32_t>{240, 420}));
  // Dahl's leg starts 11 minutes after the team: 15:30 becomes 4:30 = 270 and 19:00 becomes 8:00 =
  // 480.
  EXPECT_EQ(testing_support::PunchesOf(second.runners[1]), (std::vector<std::int32_t>{270, 480}));
  // Not shifted, only reordered: 10:50 is 650 and 13:20 is 800. Taking off the 10:30 between the
  // two starts would have left 20 and 170.
  EXPECT_EQ(testing_support::PunchesOf(second.runners[2]), (std::vector<std::int32_t>{650, 800}));
  // A note matches only when its kind, class name and count all agree.
  const auto noted = [&event](NoteKind kind, const char* className, int count) {
    return std::any_of(event.notes.begin(), event.notes.end(), [&](const Note& note) {
      return note.kind == kind && note.className == className && note.count == count;
    });
  };
  // Two runners were shifted, Carr and Dahl, but not Falk. This note names the class without a
  // leg, while the one on the order names the leg's class.
  EXPECT_TRUE(noted(NoteKind::kTimesFromTeamStart, "H21", 2));
  EXPECT_TRUE(noted(NoteKind::kControlsOrderedByTime, "H21-2", 3));
  // The first leg's controls already stood in the order of their times, so nothing was to be
  // noted.
  EXPECT_FALSE(noted(NoteKind::kControlsOrderedByTime, "H21-1", 2));
  // Before the reordering, 31 at 420 would stand ahead of 32 at 240; once the controls are in
  // order, no split runs backwards.
  EXPECT_FALSE(noted(NoteKind::kBackwardsSplit, "H21-2", 2));
}

// The three cells have to agree with each other, finish less start being the time; which reading
// of a one-colon clock achieves that is what the cases vary.
struct ClockPairCase {
  const char* name;
  const char* start;
  const char* finish;
  const char* time;
  std::int32_t startClock;
  // What IsAdjusted must say of the runner: true when the clocks do not give the result in either
  // reading.
  bool adjusted;
};

// A one-colon start or finish is hours and minutes, or minutes and seconds where an export
// counts from the zero time and only that reading makes the finish less the start the
// result.
TEST(OeCsvLayoutsTest, AOneColonClockIsReadTheWayTheResultAgreesWith) {
  const std::string header =
      "Stno;Surname;First name;Start;Finish;Time;Classifier;Short;Course controls;"
      "Finish punch;Control1;Punch1\n";
  // For 58:00 with a finish of 1:59:58, minutes and seconds give 7198 - 3480 = 3718 seconds,
  // exactly 1:01:58. For 10:02 and 10:33:00 the hours fit, with 31 minutes between. For 10:02 and
  // 10:40:00 the difference is 38 minutes against a result of 31:00, so hours and minutes stay and
  // the runner counts as adjusted.
  const ClockPairCase cases[] = {
      {"hours and minutes", "10:02", "10:33:00", "31:00", 36120, false},
      {"minutes and seconds under the first hour", "58:00", "1:59:58", "1:01:58", 3480, false},
      {"both under the hour", "15:00", "48:30", "33:30", 900, false},
      {"neither reading fits: hours and minutes, the result adjusted", "10:02", "10:40:00", "31:00", 36120, true},
      {"three parts each", "0:58:00", "1:59:58", "1:01:58", 3480, false},
  };
  for (const ClockPairCase& c : cases) {
    // The time goes in twice, as the result and as the finish punch, so these two never disagree.
    const std::string row =
        std::string("1;Novák;Petr;") + c.start + ";" + c.finish + ";" + c.time + ";0;M21;1;" + c.time + ";31;10:00\n";
    const Event event = Read(header + row);
    const Runner& runner = OnlyRunner(event);
    EXPECT_EQ(runner.startClock, c.startClock) << c.name;
    EXPECT_EQ(IsAdjusted(runner), c.adjusted) << c.name;
  }
}

struct NameCountCase {
  const char* name;
  std::string header;  // the columns before Time (the row gives "30:00;0;1;M21" after them)
  // Must have as many cells as the header above has columns, or everything after the names shifts.
  std::string cells;
  const char* count;  // the Course controls cell
  std::string_view expectedName;
  // -1 stands for a course whose count is not given or cannot be read.
  int controls;
};

// The family and given names, wherever their columns stand and with or without blanks, and
// the course's count of controls in each form a cell may give it.
TEST(OeCsvLayoutsTest, TheNameAndTheControlCountInEveryForm) {
  // The family name leads whichever column comes first, and the blank between the names appears
  // only when both exist, so "Novák;" gives no trailing blank. A count above 1000 is held at 1000.
  // "2." still reads as 2, but a letter spoils the whole cell: "1a" gives -1, not 1.
  const NameCountCase cases[] = {
      {"family before given", "Surname;First name", "Novák;Petr", "2", "Novák Petr", 2},
      {"given before family", "First name;Surname", "Petr;Novák", "2", "Novák Petr", 2},
      {"a column between them", "Surname;nc;First name", "Novák;;Petr", "2", "Novák Petr", 2},
      {"blanks around the names", "Surname;First name", " Novák  ; Petr ", "2", "Novák Petr", 2},
      {"no given name", "Surname;First name", "Novák;", "2", "Novák", 2},
      {"no family name", "Surname;First name", ";Petr", "2", "Petr", 2},
      {"a long name", "Surname;First name", "Blankenship Gonzalez;Anna Lucia", "2", "Blankenship Gonzalez Anna Lucia",
       2},
      {"no count", "Surname;First name", "Novák;Petr", "", "Novák Petr", -1},
      {"count of one digit", "Surname;First name", "Novák;Petr", "1", "Novák Petr", 1},
      {"count of three digits", "Surname;First name", "Novák;Petr", "120", "Novák Petr", 120},
      {"count with leading zeros", "Surname;First name", "Novák;Petr", "007", "Novák Petr", 7},
      {"count of 1000", "Surname;First name", "Novák;Petr", "1000", "Novák Petr", 1000},
      {"count beyond 1000", "Surname;First name", "Novák;Petr", "5000", "Novák Petr", 1000},
      {"count in blanks", "Surname;First name", "Novák;Petr", " 2 ", "Novák Petr", 2},
      {"count with a point", "Surname;First name", "Novák;Petr", "2.", "Novák Petr", 2},
      {"count of letters", "Surname;First name", "Novák;Petr", "ab", "Novák Petr", -1},
      {"count of a letter and digits", "Surname;First name", "Novák;Petr", "1a", "Novák Petr", -1},
  };
  for (const NameCountCase& c : cases) {
    // The names stand right after the number, so a case with three name columns moves the time and
    // all that follows one column to the right.
    const std::string text = "Stno;" + c.header + ";Time;Classifier;Pl;Short;Course controls;Finish punch;" +
                             "Control1;Punch1;Control2;Punch2\n1;" + c.cells + ";30:00;0;1;M21;" + c.count +
                             ";30:00;31;08:10;32;17:45\n";
    const Event event = Read(text);
    const Runner& runner = OnlyRunner(event);
    EXPECT_EQ(std::string_view(runner.name), c.expectedName) << c.name;
    // OnlyRunner does not end the test on an empty event, so this check has to guard the index
    // below.
    ASSERT_FALSE(event.classes.empty()) << c.name;
    EXPECT_EQ(event.classes[0].controls, c.controls) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Line ends, bad bytes, exports without runners, memory.

TEST(OeCsvLayoutsTest, LoneCrLineEndsReadAsLf) {
  const std::string lf = kEnglishHeader + "1;A;X;0;10:00:00;30:00;0;;;1;M21;A;4;2;;31;8:10;32;17:45\n" +
                         "2;B;Y;0;10:00:00;31:00;0;;;2;W21;A;4;2;;31;8:10;32;17:45\n";
  std::string cr = lf;
  // Nothing but the line ends changes, so both texts must give equal events.
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  EXPECT_EQ(DetectFormat(cr), Format::kOeCsv);
  const Event fromCr = Read(cr);
  // If a lone CR did not end a line, the whole text would be one header row without runners.
  EXPECT_EQ(fromCr.classes.size(), 2u);
  EXPECT_TRUE(fromCr == Read(lf));
}

struct EmptyCase {
  const char* name;
  std::string text;
};

// A good header is not enough: with no runner to show, the read must fail with kNoRunners and
// leave the event without classes. Lines of blanks and of separators alone do not count as
// runners.
TEST(OeCsvLayoutsTest, AnExportWithoutRunnersHoldsNoResults) {
  const EmptyCase cases[] = {
      {"header alone", kEnglishHeader},
      {"blank lines", kEnglishHeader + "\n  \r\n\n"},
      {"rows of separators", kEnglishHeader + ";;;;;;\n;;\n"},
      {"lone CR, header alone", "Stno;Surname;First name;Time;Short;Finish punch\r"},
  };
  for (const EmptyCase& c : cases) {
    // Calls the reader directly, because Read expects success and hides the error.
    Event event;
    ReadError error;
    EXPECT_FALSE(ReadOeCsv(c.text, event, error)) << c.name;
    EXPECT_EQ(error.failure, ReadFailure::kNoRunners) << c.name;
    EXPECT_TRUE(event.classes.empty()) << c.name;
  }
}

struct OddTimeCase {
  const char* name;
  const char* time;
  const char* punch;
  int noted;  // runners in the note, 0 for none
};

// The note counts runners, not cells: a bad result and a bad punch in one row still make 1. Dashes
// and empty cells are ordinary ways to write a missing punch and are not counted.
TEST(OeCsvLayoutsTest, TimesThatAreNoTimesAreNoted) {
  const OddTimeCase cases[] = {
      {"all read", "30:00", "8:10", 0},
      {"dashes are a missing punch", "30:00", "-----", 0},
      {"an empty punch", "30:00", "", 0},
      {"a punch that is no time", "30:00", "8h10", 1},
      {"a result that is no time", "30 min", "8:10", 1},
      {"both, one runner", "30 min", "8h10", 1},
  };
  for (const OddTimeCase& c : cases) {
    // The second runner's times all read, so the count cannot exceed 1.
    const Event event = Read(kEnglishHeader + "1;A;X;0;10:00:00;" + c.time + ";0;;;1;M21;A;4;2;;31;" + c.punch +
                             ";32;17:45\n2;B;Y;0;10:00:00;31:00;0;;;2;M21;A;4;2;;31;8:10;32;17:45\n");
    int noted = 0;
    for (const Note& note : event.notes) {
      // Other kinds of notes are passed over, so the test depends on this one kind alone.
      if (note.kind == NoteKind::kTimesNotRead) noted += note.count;
    }
    EXPECT_EQ(noted, c.noted) << c.name;
  }
}

TEST(OeCsvLayoutsTest, ARowCutBeforeItsClassIsNoted) {
  // A complete first row, so that the file has a runner whatever becomes of the last row.
  const std::string whole = "1;A;X;0;10:00:00;30:00;0;;;1;M21;A;4;2;;31;8:10;32;17:45\n";
  // Within this test the name hides the function Row declared above.
  struct Row {
    const char* name;
    std::string lastRow;
    int noted;  // rows in the note, 0 for none
  };
  // The class is column 10. A row ending with the place has ten cells, 0 to 9, and is one short of
  // it; a row ending with M21 has eleven and only lacks splits. The two cut rows also have no line
  // end, as in a file that breaks off.
  const Row rows[] = {
      {"every row whole", "2;B;Y;0;10:00:00;31:00;0;;;2;M21;A;4;2;;31;8:10;32;17:45\n", 0},
      {"cut before the class, as a file cut short", "2;B;Y;0;10:00:00;31", 1},
      {"cut just before the class", "2;B;Y;0;10:00:00;31:00;0;;;2", 1},
      {"cut after the class: fewer splits, not cut", "2;B;Y;0;10:00:00;31:00;0;;;2;M21\n", 0},
  };
  for (const Row& row : rows) {
    const Event event = Read(kEnglishHeader + whole + row.lastRow);
    int noted = 0;
    for (const Note& note : event.notes) {
      if (note.kind == NoteKind::kRowsCutShort) noted += note.count;
    }
    EXPECT_EQ(noted, row.noted) << row.name;
    std::size_t runners = 0;  // the cut row is kept, never dropped
    // Counted over all classes, since a row without a class cell need not end up in M21.
    for (const EventClass& eventClass : event.classes) runners += eventClass.runners.size();
    EXPECT_EQ(runners, 2u) << row.name;
  }
}

// One row of separators stands before the runner and one after. They must share a single note with
// the count 2, and must not create a class without a name.
TEST(OeCsvLayoutsTest, RowsOfSeparatorsAreSkippedWithANote) {
  const Event event = Read(kEnglishHeader + ";;;;\n1;A;X;0;10:00:00;30:00;0;;;1;M21;A;4;2;;31;8:10;32;17:45\n;;\n");
  ASSERT_EQ(event.classes.size(), 1u);
  ASSERT_EQ(event.notes.size(), 1u);
  EXPECT_EQ(event.notes[0].kind, NoteKind::kEmptyRowsSkipped);
  EXPECT_EQ(event.notes[0].count, 2);
}

struct BytesCase {
  const char* name;
  // A string of raw bytes, which need not be valid UTF-8.
  std::string rowName;   // the family name field's bytes
  const char* expected;  // as read
  // The kinds in the order in which the event lists them.
  std::vector<NoteKind> notes;
};

// The encoding is judged field by field. A field that fails as UTF-8 and has no UTF-8 letters is
// read in a legacy code page; one that mixes both keeps its good letters, and only the bad byte
// becomes the replacement character U+FFFD.
TEST(OeCsvLayoutsTest, ABadByteSpoilsOnlyItsOwnField) {
  const BytesCase cases[] = {
      {"a Windows-1252 field among UTF-8 ones", "N\xF6rd", "Nörd", {NoteKind::kLegacyTextRead}},
      {"a Windows-1251 field among UTF-8 ones", "\xCF\xE5\xF2\xF0\xEE\xE2", "Петров", {NoteKind::kLegacyTextRead}},
      {"a bad byte beside UTF-8 letters",
       "Čern\xFF\xC3\xBD",
       "Čern\xEF\xBF\xBD\xC3\xBD",
       {NoteKind::kInvalidBytesReplaced}},
  };
  for (const BytesCase& c : cases) {
    // The first row and the second runner's given name hold valid UTF-8 letters. They show that
    // the file as a whole is UTF-8, and must come through unchanged beside the bad field.
    const std::string text = kEnglishHeader + "1;Novák;Petr;0;10:00:00;30:00;0;Škoda;;1;M21;A;4;2;;31;8:10;32;17:45\n" +
                             "2;" + c.rowName + ";Jörg;0;10:00:00;31:00;0;;;2;M21;A;4;2;;31;8:10;32;17:45\n";
    const Event event = Read(text);
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    ASSERT_EQ(event.classes[0].runners.size(), 2u) << c.name;
    EXPECT_EQ(std::string_view(event.classes[0].runners[0].name), "Novák Petr") << c.name;
    EXPECT_EQ(std::string_view(event.classes[0].runners[0].club), "Škoda") << c.name;
    // The given name of the same row stays intact, so the damage does not spread beyond the one
    // field.
    EXPECT_EQ(std::string_view(event.classes[0].runners[1].name), std::string(c.expected) + " Jörg") << c.name;
    std::vector<NoteKind> kinds;
    for (const Note& note : event.notes) kinds.push_back(note.kind);
    EXPECT_EQ(kinds, c.notes) << c.name;
  }
}

TEST(OeCsvLayoutsTest, EveryTextOfAMostlyUtf8ExportIsUtf8) {
  // A bad byte in the leg, which makes the class name, and in a control code.
  const std::string text =
      "Team;Surname;First name;Short;Leg;Time;Classifier;Finish punch;Control1;Punch1\n"
      "T2;Berg;Åsa;H;2;21:00;0;21:00;41;6:00\n"
      "T1;Ólafsson;Jón;H;1\xAC;20:00;0;20:00;3\xFF;5:00\n";
  // The row of leg 2 comes first in the text, so the class made from the damaged leg is the second
  // one.
  const Event event = Read(text);
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[1].name, "H-1¬");  // a field of Windows-1252 alone
  // In a control code the bad byte is replaced, while the leg's byte above was read as legacy
  // text; hence two notes of different kinds.
  EXPECT_EQ(std::string(event.classes[1].runners[0].controlCodes), "3\xEF\xBF\xBD;");
  ASSERT_EQ(event.notes.size(), 2u);
  EXPECT_EQ(event.notes[0].kind, NoteKind::kInvalidBytesReplaced);
  EXPECT_EQ(event.notes[0].count, 1);
  EXPECT_EQ(event.notes[1].kind, NoteKind::kLegacyTextRead);
}

TEST(OeCsvLayoutsTest, AFileInALegacyCodePageIsReadWholeWithoutANote) {
  // The digits of the class are written as escapes as well, because a hex escape takes in every
  // hex digit after it: \xCC followed by a plain 21 would be read as one overlong escape.
  const std::string text =
      "Stno;Surname;First name;Time;Classifier;Short;Finish punch\n"
      "1;\xCF\xE5\xF2\xF0\xEE\xE2;\xC8\xE2\xE0\xED;30:00;0;\xCC\x32\x31;30:00\n"
      "2;\xD1\xE5\xEC\xB8\xED\xEE\xE2;\xCF\xB8\xF2\xF0;31:00;0;\xCC\x32\x31;31:00\n";
  const Event event = Read(text);
  ASSERT_EQ(event.classes.size(), 1u);
  // The first letter is the Cyrillic one, not the Latin M it resembles.
  EXPECT_EQ(event.classes[0].name, "М21");
  EXPECT_EQ(std::string_view(event.classes[0].runners[0].name), "Петров Иван");
  EXPECT_EQ(std::string_view(event.classes[0].runners[1].name), "Семёнов Пётр");
  // No note here: the whole file is in one legacy code page, while a single such field among UTF-8
  // ones is noted in the tests above.
  EXPECT_TRUE(event.notes.empty());
}

// Run with and without a quoted cell, as the limit has to hold for both kinds of row.
TEST(OeCsvLayoutsTest, ARowOfMoreFieldsThanAnyExportHasIsRefused) {
  for (const bool quoted : {false, true}) {
    const std::string head = "Stno;Surname;First name;Time;Short;Finish punch\n";
    std::string row = quoted ? "1;\"A\";B;1:00;M;1:00" : "1;A;B;1:00;M;1:00";
    // Six fields are there already, so kMaxFields more separators take the row past the limit
    // whatever its value.
    row += std::string(CsvFields::kMaxFields, ';') + "\n";
    Event event;
    ReadError error;
    EXPECT_FALSE(ReadOeCsv(head + row, event, error)) << quoted;
    EXPECT_EQ(error.failure, ReadFailure::kBadContent) << quoted;
    EXPECT_TRUE(event.classes.empty()) << quoted;
    // A row of a few thousand splits reads.
    std::string wide = "1;A;B;1:00;M;1:00";
    // 5000 pairs after six cells make 10006 fields, which must stay within the limit. The header
    // names no split columns at all, yet the pairs are read.
    for (int k = 0; k < 5000; ++k) wide += ";31;0:30";
    EXPECT_TRUE(ReadOeCsv(head + wide + "\n", event, error)) << error.detail;
    EXPECT_EQ(event.classes[0].runners[0].punches.size(), 5000u);
  }
}

TEST(OeCsvLayoutsTest, TinyRowsBeyondTheFilesShareOfMemoryAreRefused) {
  // Each row of a few bytes would be a runner of some hundred bytes: far more than eight
  // times the file.
  std::string tiny = "Stno;Surname;First name;Time;Short;Finish punch\n";
  while (tiny.size() < (std::size_t{12} << 20)) tiny += "a\n";
  // The text above holds 12 MiB of two-byte rows, some six million of them, each asking for a
  // runner of its own.
  Event event;
  ReadError error;
  EXPECT_FALSE(ReadOeCsv(tiny, event, error));
  // The reader has to give up by its own measure of memory against file size and report it,
  // leaving no classes behind.
  EXPECT_EQ(error.failure, ReadFailure::kOutOfMemory);
  EXPECT_TRUE(event.classes.empty());
  // Rows as the programs write them read, whatever their number.
  std::string real = kEnglishHeader;
  // The same 12 MiB, but with rows of over 80 bytes, so there are far fewer runners for the same
  // size and the limit must not stop them.
  for (int i = 0; real.size() < (std::size_t{12} << 20); ++i)
    real += std::to_string(i) + ";Novák;Petr;0;10:00:00;30:00;0;OK Praha;Praha;1;M21;A;4,2;2;;31;08:10;32;17:45\n";
  EXPECT_TRUE(ReadOeCsv(real, event, error)) << error.detail;
}

}  // namespace
}  // namespace formats
