// What both IOF XML versions give beyond names and times: relay legs as classes, the
// runner's club, status, start clock, fractions and course variant, and the files that
// timing programs really write (namespace prefixes, a bad byte, no runner at all).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/read_event.h"
#include "data/formats/xml_document.h"
#include "tests/data/formats/event_testing.h"
#include "tests/support/memory_limit.h"

namespace formats {
namespace {

// Without a prefix the namespace is the default one. With one, the root is written with it at
// once, and the loop below adds it to the remaining tags, so tests can write their body once and
// use it in both forms.
std::string List3(const std::string& body, const std::string& prefix = "") {
  const std::string p = prefix.empty() ? "" : prefix + ":";
  const std::string ns = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + p + "ResultList " + ns +
                    "=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">\n<Event><Name>Relay</Name>"
                    "</Event>\n" +
                    body + "</" + p + "ResultList>\n";
  if (prefix.empty()) return xml;
  // Every element of the body gets the prefix too.
  std::string out;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    out += xml[i];
    // Skips the XML declaration and tags that already have the prefix, opening or closing, or the
    // root would get it twice. The index checks come first so that the look ahead stays inside the
    // string.
    if (xml[i] == '<' && i + 1 < xml.size() && xml[i + 1] != '?' && xml[i + 1] != '!' &&
        xml.compare(i + 1, p.size(), p) != 0 && !(xml[i + 1] == '/' && xml.compare(i + 2, p.size(), p) == 0)) {
      // In a closing tag the prefix belongs behind the slash: </Name> becomes </iof:Name>. The
      // slash is written here and stepped over, so the loop does not copy it again.
      if (xml[i + 1] == '/') {
        out += '/';
        ++i;
      }
      out += p;
    }
  }
  return out;
}

// The 2.0.3 counterpart of List3; the version comes from the IOFVersion element, as the root
// carries no attributes.
std::string List2(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ResultList>\n<IOFVersion version=\"2.0.3\"/>\n"
         "<Event><Name>Relay</Name></Event>\n" +
         body + "</ResultList>\n";
}

// The given name is fixed, so a runner made with this helper is expected as the family followed by
// " X".
std::string Person3(const std::string& family) {
  return "<Person><Name><Family>" + family + "</Family><Given>X</Given></Name></Person>";
}

std::string Split3(const std::string& code, const std::string& time) {
  return "<SplitTime><ControlCode>" + code + "</ControlCode><Time>" + time + "</Time></SplitTime>";
}

// Start and finish are clock times on one date with an offset. The time is not derived from them,
// so a caller must keep it consistent or differ on purpose.
std::string Result3(int leg, const std::string& start, const std::string& finish, int time, const std::string& splits) {
  return "<Result><Leg>" + std::to_string(leg) + "</Leg><StartTime>2026-05-10T" + start +
         "+02:00</StartTime><FinishTime>2026-05-10T" + finish + "+02:00</FinishTime><Time>" + std::to_string(time) +
         "</Time><Status>OK</Status>" + splits + "</Result>";
}

// The fields of a runner that matter in the relay tests, in a form that can be written as a braced
// list.
struct RunnerWant {
  std::string name;
  std::int32_t result;
  std::vector<std::int32_t> punches;
};

// Must return void, because the ASSERT macros return from the function they stand in. They leave
// this helper alone: the calling test goes on with its next class.
void ExpectClass(const Event& event, std::size_t index, const std::string& name, const std::vector<RunnerWant>& want) {
  ASSERT_LT(index, event.classes.size()) << name;
  const EventClass& eventClass = event.classes[index];
  EXPECT_EQ(eventClass.name, name);
  ASSERT_EQ(eventClass.runners.size(), want.size()) << name;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(std::string(eventClass.runners[i].name), want[i].name) << name << " #" << i;
    EXPECT_EQ(eventClass.runners[i].result, want[i].result) << name << " #" << i;
    EXPECT_EQ(testing_support::PunchesOf(eventClass.runners[i]), want[i].punches) << name << " #" << i;
  }
}

// Adds up the counts inside the notes rather than counting the notes, since one note can stand for
// several occurrences. Gives 0 when there is no note of the kind.
int NoteCount(const Event& event, NoteKind kind) {
  int count = 0;
  for (const Note& note : event.notes) {
    if (note.kind == kind) count += note.count;
  }
  return count;
}

// Team 1 writes one TeamMemberResult per member; team 2, as a common timing program does,
// puts all three members' Person and Result into one; team 3 has an empty member. The third
// leg's splits of team 1 count from the team's start, not from the leg's.
TEST(IofResultsTest, Iof3RelayLegsAreClassesOfTheirOwnRunners) {
  // The team's name and its organisation's name differ, so that the club check below can tell
  // which one was taken. Carl's Time of 1500 s fits his own clocks, from 11:05 to 11:30; the
  // splits alone count from the team's start.
  const std::string team1 =
      "<TeamResult><Name>OK Lynx 1</Name><Organisation><Name>OK Lynx</Name></Organisation>"
      "<TeamMemberResult>" +
      Person3("Aho") + Result3(1, "10:00:00", "10:30:00", 1800, Split3("31", "600")) +
      "</TeamMemberResult><TeamMemberResult>" + Person3("Berg") +
      Result3(2, "10:30:00", "11:05:00", 2100, Split3("41", "700")) + "</TeamMemberResult><TeamMemberResult>" +
      Person3("Carl") + Result3(3, "11:05:00", "11:30:00", 1500, Split3("51", "4500") + Split3("52", "5000")) +
      "</TeamMemberResult></TeamResult>";
  // Three pairs of Person and Result stand in one member element, so a Result has to go with the
  // Person before it; taking the first Person for all would give Dahl three legs.
  const std::string team2 = "<TeamResult><Name>Kalevan Rasti</Name><TeamMemberResult>" + Person3("Dahl") +
                            Result3(1, "10:00:00", "10:32:00", 1920, Split3("31", "610")) + Person3("Ek") +
                            Result3(2, "10:32:00", "11:00:00", 1680, Split3("41", "650")) + Person3("Fors") +
                            Result3(3, "11:00:00", "11:20:00", 1200, Split3("51", "300") + Split3("52", "800")) +
                            "</TeamMemberResult></TeamResult>";
  // One empty member has a Person with an empty name, the other has nothing at all. Both are
  // skipped and counted, which makes the 2 expected below, and no nameless runner joins legs 2 and
  // 3.
  const std::string team3 = "<TeamResult><Name>Late</Name><TeamMemberResult>" + Person3("Gran") +
                            Result3(1, "10:00:00", "10:40:00", 2400, Split3("31", "900")) +
                            "</TeamMemberResult><TeamMemberResult><Person><Name/></Person></TeamMemberResult>"
                            "<TeamMemberResult/></TeamResult>";
  const Event event = testing_support::ReadAs(
      List3("<ClassResult><Class><Name>D14</Name></Class>" + team1 + team2 + team3 + "</ClassResult>"),
      Format::kIofXml3);
  ASSERT_EQ(event.classes.size(), 3u);
  ExpectClass(event, 0, "D14-1", {{"Aho X", 1800, {600}}, {"Dahl X", 1920, {610}}, {"Gran X", 2400, {900}}});
  ExpectClass(event, 1, "D14-2", {{"Berg X", 2100, {700}}, {"Ek X", 1680, {650}}});
  // 4500 and 5000 s after the team's start are 600 and 1100 s into the leg that began 3900 s later.
  ExpectClass(event, 2, "D14-3", {{"Carl X", 1500, {600, 1100}}, {"Fors X", 1200, {300, 800}}});
  EXPECT_EQ(std::string(event.classes[1].runners[0].club), "OK Lynx");
  // The clock is seconds since midnight as the file writes it: 10:30 is 37800, with the offset of
  // two hours not taken off.
  EXPECT_EQ(event.classes[1].runners[0].startClock, 10 * 3600 + 30 * 60);
  EXPECT_EQ(NoteCount(event, NoteKind::kEmptyMemberSkipped), 2);
  // Carl is the one runner whose splits were moved.
  EXPECT_EQ(NoteCount(event, NoteKind::kTimesFromTeamStart), 1);
}

TEST(IofResultsTest, Iof2RelayTeamsGiveTheirLegs) {
  // Here the leg comes from TeamSequence, and the times are minutes and seconds instead of plain
  // seconds. The clocks and the time are separate arguments so that they can disagree.
  const auto member = [](const std::string& family, int sequence, const std::string& start, const std::string& finish,
                         const std::string& time, const std::string& split) {
    return "<PersonResult><Person><PersonName><Family>" + family +
           "</Family><Given>Y</Given></PersonName></Person><Result><TeamSequence>" + std::to_string(sequence) +
           "</TeamSequence><StartTime><Clock>" + start + "</Clock></StartTime><FinishTime><Clock>" + finish +
           "</Clock></FinishTime><Time>" + time +
           "</Time><CompetitorStatus value=\"OK\"/><SplitTime sequence=\"1\"><ControlCode>31</ControlCode><Time>" +
           split + "</Time></SplitTime></Result></PersonResult>";
  };
  // The second team's second leg counts its time and split from the team's start.
  const std::string body =
      "<ClassResult><ClassShortName>H21</ClassShortName><TeamResult><TeamName>Rasti 1</TeamName>"
      "<Club><Name>Rasti</Name></Club><StartTime><Clock>12:00:00</Clock></StartTime>" +
      member("Koivu", 1, "12:00:00", "12:40:00", "40:00", "10:00") +
      member("Lehto", 2, "12:40:00", "13:30:00", "50:00", "20:00") +
      "</TeamResult><TeamResult><TeamName>Rasti 2</TeamName>" +
      member("Mäki", 2, "12:45:00", "13:25:00", "85:00", "60:00") +
      member("Niemi", 1, "12:00:00", "12:45:00", "45:00", "12:00") + "</TeamResult></ClassResult>";
  const Event event = testing_support::ReadAs(List2(body), Format::kIofXml2);
  ASSERT_EQ(event.classes.size(), 2u);
  ExpectClass(event, 0, "H21-1", {{"Koivu Y", 2400, {600}}, {"Niemi Y", 2700, {720}}});
  ExpectClass(event, 1, "H21-2", {{"Lehto Y", 3000, {1200}}, {"Mäki Y", 2400, {900}}});
  // The club comes from the team's Club element, not from the name Rasti 1.
  EXPECT_EQ(std::string(event.classes[0].runners[0].club), "Rasti");
  EXPECT_EQ(event.classes[1].runners[1].startClock, 12 * 3600 + 45 * 60);
  EXPECT_EQ(NoteCount(event, NoteKind::kTimesFromTeamStart), 1);
}

// One meaning in the words of both versions. That a runner is outside the competition is a flag of
// its own, as it says nothing about whether the result is valid.
struct StatusCase {
  const char* word3;  // IOF 3.0
  const char* word2;  // IOF 2.0.3
  RunnerStatus status;
  bool ok;
  bool notCompeting;
};

TEST(IofResultsTest, StatusWordsOfBothVersions) {
  // The versions spell some words differently, as MissingPunch and MisPunch, and must agree in the
  // result. Words without a status of their own, and an empty word, become kOther and are not OK,
  // so an unfamiliar word can never make a result valid.
  const StatusCase cases[] = {
      {"OK", "OK", RunnerStatus::kOk, true, false},
      {"MissingPunch", "MisPunch", RunnerStatus::kMissingPunch, false, false},
      {"DidNotFinish", "DidNotFinish", RunnerStatus::kDidNotFinish, false, false},
      {"Disqualified", "Disqualified", RunnerStatus::kDisqualified, false, false},
      {"DidNotStart", "DidNotStart", RunnerStatus::kDidNotStart, false, false},
      {"DidNotEnter", "Cancelled", RunnerStatus::kDidNotStart, false, false},
      {"OverTime", "OverTime", RunnerStatus::kOverTime, false, false},
      {"SportingWithdrawal", "SportWithdr", RunnerStatus::kOther, false, false},
      {"Finished", "Finished", RunnerStatus::kOther, false, false},
      {"Active", "Inactive", RunnerStatus::kOther, false, false},
      {"", "", RunnerStatus::kOther, false, false},
      // Outside the competition with a complete result: a valid result all the same.
      {"NotCompeting", "NotCompeting", RunnerStatus::kOk, true, true},
  };
  for (const StatusCase& c : cases) {
    // Both files describe the same run, as 16:40 is 1000 s. A complete time is needed for the
    // NotCompeting case, where the status comes from the result and not from the word.
    const Event three =
        testing_support::ReadAs(List3("<ClassResult><Class><Name>H21</Name></Class><PersonResult>" + Person3("A") +
                                      "<Result><Time>1000</Time><Status>" + c.word3 + "</Status>" +
                                      Split3("31", "400") + "</Result></PersonResult></ClassResult>"),
                                Format::kIofXml3);
    const Event two = testing_support::ReadAs(
        List2("<ClassResult><ClassShortName>H21</ClassShortName><PersonResult><Person><PersonName><Family>A</Family>"
              "</PersonName></Person><Result><Time>16:40</Time><CompetitorStatus value=\"" +
              std::string(c.word2) + "\"/></Result></PersonResult></ClassResult>"),
        Format::kIofXml2);
    // One set of expectations for both events, so a difference between the two versions shows up
    // as a failure of one of them.
    for (const Event* event : {&three, &two}) {
      const Runner& runner = event->classes.at(0).runners.at(0);
      EXPECT_EQ(runner.status, c.status) << c.word3 << " / " << c.word2;
      EXPECT_EQ(runner.ok, c.ok) << c.word3 << " / " << c.word2;
      EXPECT_EQ(runner.notCompeting, c.notCompeting) << c.word3 << " / " << c.word2;
    }
  }
  // Not competing and a punch missing: no valid result.
  const Event missing = testing_support::ReadAs(
      List3("<ClassResult><Class><Name>H21</Name></Class><PersonResult>" + Person3("A") +
            "<Result><Time>1000</Time><Status>NotCompeting</Status><SplitTime status=\"Missing\"><ControlCode>31"
            "</ControlCode></SplitTime></Result></PersonResult></ClassResult>"),
      Format::kIofXml3);
  EXPECT_FALSE(missing.classes[0].runners[0].ok);
  EXPECT_TRUE(missing.classes[0].runners[0].notCompeting);
  EXPECT_EQ(missing.classes[0].runners[0].status, RunnerStatus::kMissingPunch);
}

// The fields beyond name and time, with the format since both versions share the table.
struct FieldsCase {
  const char* name;
  std::string xml;
  Format format;
  std::string club;
  std::int32_t startClock;
  std::int32_t result;
  // Tenths of a second from 0 to 9, or -1 when the file writes no fraction, so that 801 and 801.0
  // can be told apart.
  std::int8_t resultFraction;
  std::vector<std::int32_t> punches;
  // Empty when no split has a fraction; otherwise as long as punches, with 0 for a split written
  // in whole seconds.
  std::vector<std::int8_t> punchFractions;
  std::string courseVariant;
};

TEST(IofResultsTest, ClubStartClockFractionsAndCourseVariant) {
  // The fraction is cut to tenths: 801.75 gives 801 and 7, not 8. Splits of 120.4 and 400 give the
  // fractions 4 and 0. The start 09:58:30.5 gives whole seconds, 35910. A club's Name wins over
  // its ShortName, which is used when it stands alone. In 2.0.3 the time 13:21.8 is 801 s and 8
  // tenths, and the variant is the Name B1 rather than the id 7.
  const FieldsCase cases[] = {
      {"3.0 with all of them",
       List3("<ClassResult><Class><Name>H21</Name></Class><PersonResult>" + Person3("A") +
             "<Organisation><Name>IFK Göteborg</Name><ShortName>IFK</ShortName></Organisation><Result>"
             "<StartTime>2026-05-10T09:58:30.5+02:00</StartTime><Time>801.75</Time><Status>OK</Status>"
             "<Course><Name>A2</Name><Length>3200</Length></Course>" +
             Split3("31", "120.4") + Split3("32", "400") + "</Result></PersonResult></ClassResult>"),
       Format::kIofXml3,
       "IFK Göteborg",
       9 * 3600 + 58 * 60 + 30,
       801,
       7,
       {120, 400},
       {4, 0},
       "A2"},
      {"3.0 without any",
       List3("<ClassResult><Class><Name>H21</Name></Class><PersonResult>" + Person3("A") +
             "<Organisation><ShortName>IFK</ShortName></Organisation><Result><Time>801</Time><Status>OK</Status>" +
             Split3("31", "120") + "</Result></PersonResult></ClassResult>"),
       Format::kIofXml3,
       "IFK",
       kNoClock,
       801,
       -1,
       {120},
       {},
       ""},
      {"2.0.3 with all of them",
       List2("<ClassResult><ClassShortName>H21</ClassShortName><PersonResult><Person><PersonName><Family>A</Family>"
             "</PersonName></Person><Club><ShortName>OKS</ShortName></Club><Result><StartTime><Clock>11:02:00"
             "</Clock></StartTime><Time>13:21.8</Time><CompetitorStatus value=\"OK\"/><CourseVariant>"
             "<CourseVariantId>7</CourseVariantId><Name>B1</Name></CourseVariant><SplitTime sequence=\"1\">"
             "<ControlCode>31</ControlCode><Time>2:05.3</Time></SplitTime></Result></PersonResult></ClassResult>"),
       Format::kIofXml2,
       "OKS",
       11 * 3600 + 120,
       801,
       8,
       {125},
       {3},
       "B1"},
  };
  for (const FieldsCase& c : cases) {
    const Event event = testing_support::ReadAs(c.xml, c.format);
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    const Runner& runner = event.classes[0].runners.at(0);
    EXPECT_EQ(std::string(runner.club), c.club) << c.name;
    EXPECT_EQ(runner.startClock, c.startClock) << c.name;
    EXPECT_EQ(runner.result, c.result) << c.name;
    EXPECT_EQ(runner.resultFraction, c.resultFraction) << c.name;
    EXPECT_EQ(testing_support::PunchesOf(runner), c.punches) << c.name;
    EXPECT_EQ(std::vector<std::int8_t>(runner.punchFractions.begin(), runner.punchFractions.end()), c.punchFractions)
        << c.name;
    EXPECT_EQ(std::string(runner.courseVariant), c.courseVariant) << c.name;
  }
}

TEST(IofResultsTest, NamespacePrefixesReadAsWithout) {
  const std::string body = "<ClassResult><Class><Name>H21</Name></Class><PersonResult>" + Person3("Åberg") +
                           "<Result><Time>900</Time><Status>OK</Status>" + Split3("31", "300") +
                           "</Result></PersonResult></ClassResult>";
  const std::string prefixed = List3(body, "iof");
  // Guards the helper: if List3 failed to add the prefix, the comparison below would hold between
  // two plain files and prove nothing.
  ASSERT_NE(prefixed.find("<iof:ClassResult>"), std::string::npos) << prefixed;
  const Event plain = testing_support::ReadAs(List3(body), Format::kIofXml3);
  const Event withPrefix = testing_support::ReadAs(prefixed, Format::kIofXml3);
  ASSERT_EQ(withPrefix.classes.size(), 1u);
  // Compares the whole events, so any field that the prefix made the reader lose would show. The
  // checks after it make sure that the two are not equal by both being empty.
  EXPECT_EQ(withPrefix, plain);
  EXPECT_EQ(withPrefix.title, "Relay");
  EXPECT_EQ(std::string(withPrefix.classes[0].runners[0].name), "Åberg X");
}

TEST(IofResultsTest, OneBadByteIsReplacedAndTheRestKept) {
  // FF occurs nowhere in UTF-8, while the Cyrillic names are valid. The file must therefore stay
  // UTF-8 with one replaced character; reading all of it in a code page because of one byte would
  // garble Ж21 and Иванов.
  const std::string xml =
      List3("<ClassResult><Class><Name>Ж21</Name></Class><PersonResult>" + Person3("Иванов") +
            "<Result><Time>900</Time><Status>OK</Status></Result></PersonResult><PersonResult>" + Person3("Sm\xFFth") +
            "<Result><Time>950</Time><Status>OK</Status></Result></PersonResult></ClassResult>");
  const Event event = testing_support::ReadAs(xml, Format::kIofXml3);
  ASSERT_EQ(event.classes.size(), 1u);
  EXPECT_EQ(event.classes[0].name, "Ж21");
  EXPECT_EQ(std::string(event.classes[0].runners[0].name), "Иванов X");
  EXPECT_EQ(std::string(event.classes[0].runners[1].name), "Sm\uFFFDth X");
  EXPECT_EQ(NoteCount(event, NoteKind::kInvalidBytesReplaced), 1);
}

// No UTF-8 character anywhere: the file is in a code page its declaration does not name.
TEST(IofResultsTest, BytesWithoutAnyUtf8AreReadAsACodePageWithANote) {
  // The declaration names no encoding, and F6 followed by b is not valid UTF-8. With no valid
  // multi-byte character to speak for UTF-8, the byte is read as ö and nothing is replaced, so the
  // note is of the other kind.
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<ResultList><IOFVersion version=\"2.0.3\"/><ClassResult>"
      "<ClassShortName>H21</ClassShortName><PersonResult><Person><PersonName><Family>Sj\xF6"
      "berg</Family></PersonName></Person><Result><Time>15:00</Time><CompetitorStatus "
      "value=\"OK\"/></Result></PersonResult></ClassResult></ResultList>";
  const Event event = testing_support::ReadAs(xml, Format::kIofXml2);
  EXPECT_EQ(std::string(event.classes.at(0).runners.at(0).name), "Sjöberg");
  EXPECT_EQ(NoteCount(event, NoteKind::kTextReadInCodePage), 1);
  EXPECT_EQ(NoteCount(event, NoteKind::kInvalidBytesReplaced), 0);
}

TEST(IofResultsTest, NoRunnerAtAllIsNoResults) {
  // These are result lists by their root element, so the failure is kNoRunners and not
  // kNotResults. The third has a team whose one member is empty: a skipped member does not count
  // as a runner.
  const std::string lists[] = {
      List3("<ClassResult/>"),
      List3("<ClassResult><Class><Name>H21</Name></Class></ClassResult>"),
      List3("<ClassResult><Class><Name>H21</Name></Class><TeamResult><TeamMemberResult/></TeamResult></ClassResult>"),
      List2("<ClassResult/>"),
      List2(""),
  };
  for (const std::string& list : lists) {
    std::string bytes = list;
    Event event;
    Format format = Format::kQlx;
    ReadError error;
    EXPECT_FALSE(ReadEventBytes(bytes, event, format, error)) << list;
    EXPECT_EQ(error.failure, ReadFailure::kNoRunners) << list;
    EXPECT_TRUE(event.classes.empty()) << list;
  }
  // A class without runners beside one with them is left out.
  const Event event = testing_support::ReadAs(
      List3("<ClassResult><Class><Name>H21</Name></Class></ClassResult><ClassResult><Class><Name>D21</Name></Class>"
            "<PersonResult>" +
            Person3("A") + "<Result><Time>900</Time><Status>OK</Status></Result></PersonResult></ClassResult>"),
      Format::kIofXml3);
  ASSERT_EQ(event.classes.size(), 1u);
  EXPECT_EQ(event.classes[0].name, "D21");
}

// pugixml keeps 64 bytes for each element: a file of tiny ones would take 16 times its size.
TEST(IofResultsTest, ATreeBeyondTheMemoryBoundIsRefusedBeforeItIsBuilt) {
  // An element of 4 bytes costs 64 in the tree. At 12 MiB that is about 3.1 million elements and
  // some 192 MiB for them.
  std::string tiny = "<ResultList iofVersion=\"3.0\">";
  while (tiny.size() < (12u << 20)) tiny += "<a/><a/><a/><a/><a/><a/><a/><a/>";
  tiny += "</ResultList>";
  // Makes sure that the input really is over the bound, so that the refusal below has the cause
  // the test is about.
  EXPECT_GT(XmlTreeBytes(tiny), MaxXmlMemory(tiny.size()));
  Event event;
  Format format = Format::kQlx;
  ReadError error;
  EXPECT_FALSE(ReadEventBytes(tiny, event, format, error));
  EXPECT_EQ(error.failure, ReadFailure::kTooLarge);
  // A result list as the timing programs write it, without a blank between its elements,
  // stays inside eight times its size.
  std::string splits;
  // Controls 31 to 45 at 100 to 1500 s, all before the finish at 1800 s, so the runners are
  // plausible ones.
  for (int i = 1; i <= 15; ++i) splits += Split3(std::to_string(30 + i), std::to_string(100 * i));
  std::string runners;
  for (int i = 0; i < 500; ++i) {
    runners += "<PersonResult>" + Person3("Lindqvist") +
               "<Organisation><Name>OK Ravinen</Name></Organisation><Result><StartTime>2026-05-10T10:02:00+02:00"
               "</StartTime><FinishTime>2026-05-10T10:32:00+02:00</FinishTime><Time>1800</Time><Status>OK</Status>" +
               splits + "</Result></PersonResult>";
  }
  const std::string real = List3("<ClassResult><Class><Name>H21</Name></Class>" + runners + "</ClassResult>");
  // Checks the estimate alone, without reading the list: the factor of eight has to leave room for
  // dense but ordinary files.
  EXPECT_LT(XmlTreeBytes(real), 8 * real.size());
}

// Running out of memory must be reported as kOutOfMemory; reported as bad content it would blame a
// file that is well formed.
TEST(IofResultsTest, MemoryRunningOutWhileParsingIsNotAFormatError) {
  // An empty reason means that the limit can be set here; otherwise the test is skipped with the
  // reason given.
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  const std::string member = "<PersonResult>" + Person3("A") + "<Result><Time>900</Time><Status>OK</Status>" +
                             Split3("31", "300") + Split3("32", "600") + "</Result></PersonResult>";
  const std::size_t members = (48u << 20) / member.size();
  // The @ marks the place of the runners and occurs nowhere else in the text, so find gives the
  // cut between head and tail.
  const std::string head = List3("<ClassResult><Class><Name>H21</Name></Class>@</ClassResult>");
  const std::size_t at = head.find('@');
  // Built in one piece, so that no freed memory is left for the child to use instead.
  std::string bytes;
  // Enough for the whole text, as the @ is left out again. The appends below therefore never move
  // the string to a larger block and leave an old one behind.
  bytes.reserve(head.size() + members * member.size());
  bytes.append(head, 0, at);
  for (std::size_t i = 0; i < members; ++i) bytes += member;
  bytes.append(head, at + 1);
  // The bytes are there before the limit; their tree (some 200 MB, more than the memory that
  // earlier tests may have left free in the heap) is not: pugixml itself runs out, and so does
  // the whole read.
  const auto underLimit = [&](bool whole) {
    return testing_support::RunWithMemoryHeadroom(48ull << 20, [&] {
      ReadError error;
      if (whole) {
        Event event;
        Format format = Format::kQlx;
        if (ReadEventBytes(bytes, event, format, error)) return 1;
      } else {
        // The document and the notes are made inside the limited run, so the memory of the tree
        // counts against the headroom.
        pugi::xml_document document;
        std::vector<Note> notes;
        if (ParseXmlDocument(bytes, document, error, notes)) return 1;
      }
      return error.failure == ReadFailure::kOutOfMemory ? 0 : 2;
    });
  };
  // The parser comes first and alone, then the whole read: if the second fails and the first does
  // not, the error was lost between ParseXmlDocument and ReadEventBytes.
  EXPECT_EQ(underLimit(false), 0);
  EXPECT_EQ(underLimit(true), 0);
}

}  // namespace
}  // namespace formats
