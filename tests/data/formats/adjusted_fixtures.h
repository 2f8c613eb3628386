/*
 * Builds the same class of three runners as four result files held in memory, so that one table of
 * expected values can check every reader. Three builders write each runner through a lambda and
 * the fourth spells out its rows; AdjustedFixtures pairs the finished bytes with a short format
 * name. Clocks, result times and punch times are all written out and none is computed from
 * another, so a change to one runner has to be made by hand in all four builders. The runners
 * stand in the order Pia, Cai, Per, by which the test matches its expected values.
 */
#pragma once
// One class M21 of two controls (31, 32) in each results format that gives the start and
// finish by the clock, with three runners:
//   Penalty Pia   start 10:00:00, finish 10:15:00 (900 s), time 960 (a penalty of 60 s);
//   Credit Cai    start 10:02:00, finish 10:18:40 (1000 s), time 940 (a credit of 60 s);
//   Plain Per     start 10:04:00, finish 10:19:50 (950 s), time 950.8 (tenths: not adjusted).
// Punches: Pia 300, 600; Cai 320, 700; Per 310, 650.

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct AdjustedFixture {
  // Serves as a key as well as a label: the test's FormatOf picks the reader by this exact text,
  // and anything but "iof3" and "iof2" is read as an OE CSV.
  const char* name;
  std::string bytes;
};

// Gives times in plain seconds from the start, so Pia's 10:15:00 less 10:00:00 is 900 while her
// Time says 960. Both clocks carry the same date and offset, which leaves the difference of the
// clock times as it is.
inline std::string AdjustedIof3() {
  const auto person = [](const char* family, const char* given, const char* start, const char* finish, const char* time,
                         int first, int second) {
    // The first literal is made a std::string because two character pointers cannot be added with
    // +.
    return std::string("<PersonResult><Person><Name><Family>") + family + "</Family><Given>" + given +
           "</Given></Name></Person><Result><StartTime>2026-05-10T" + start + "+02:00</StartTime><FinishTime>" +
           "2026-05-10T" + finish + "+02:00</FinishTime><Time>" + time +
           "</Time><Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>" + std::to_string(first) +
           "</Time></SplitTime><SplitTime><ControlCode>32</ControlCode><Time>" + std::to_string(second) +
           "</Time></SplitTime></Result></PersonResult>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">\n"
         "<Event><Name>Adjusted</Name></Event>\n"
         "<ClassResult><Class><Name>M21</Name></Class><Course><NumberOfControls>2</NumberOfControls></Course>\n" +
         person("Penalty", "Pia", "10:00:00", "10:15:00", "960", 300, 600) +
         person("Credit", "Cai", "10:02:00", "10:18:40", "940", 320, 700) +
         person("Plain", "Per", "10:04:00", "10:19:50", "950.8", 310, 650) + "</ClassResult>\n</ResultList>\n";
}

// The same values with clocks that have no date and times as MM:SS: 16:00 is 960 s, 5:20 is 320 s
// and 11:40 is 700 s. Only Per's time has a tenth, written with a dot.
inline std::string AdjustedIof2() {
  const auto person = [](const char* family, const char* given, const char* start, const char* finish, const char* time,
                         const char* first, const char* second) {
    return std::string("<PersonResult><Person><PersonName><Family>") + family + "</Family><Given>" + given +
           "</Given></PersonName></Person><Result><StartTime><Clock>" + start +
           "</Clock></StartTime><FinishTime><Clock>" + finish + "</Clock></FinishTime><Time timeFormat=\"MM:SS\">" +
           time +
           "</Time><CompetitorStatus value=\"OK\"/><SplitTime sequence=\"1\"><ControlCode>31</ControlCode>"
           "<Time timeFormat=\"MM:SS\">" +
           first +
           "</Time></SplitTime><SplitTime sequence=\"2\"><ControlCode>32</ControlCode><Time timeFormat=\"MM:SS\">" +
           second + "</Time></SplitTime></Result></PersonResult>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE ResultList SYSTEM \"IOFdata.dtd\">\n"
         "<ResultList><IOFVersion version=\"2.0.3\"/><Event><EventId>1</EventId><Name>Adjusted</Name></Event>\n"
         "<ClassResult><ClassShortName>M21</ClassShortName>\n" +
         person("Penalty", "Pia", "10:00:00", "10:15:00", "16:00", "5:00", "10:00") +
         person("Credit", "Cai", "10:02:00", "10:18:40", "15:40", "5:20", "11:40") +
         person("Plain", "Per", "10:04:00", "10:19:50", "15:50.8", "5:10", "10:50") + "</ClassResult>\n</ResultList>\n";
}

// The columns by their English names.
inline std::string AdjustedCsvNamed() {
  // Tenths have a decimal comma here, 15:50,8, where the XML fixtures have a dot. The finish clock
  // stands twice, under Finish and under Finish punch, and the two must agree for each runner. The
  // places follow the adjusted times: 940, 950.8, 960.
  return "Stno;Surname;First name;Start;Finish;Time;Classifier;Pl;Short;Course controls;Finish punch;Control1;"
         "Punch1;Control2;Punch2\r\n"
         "1;Penalty;Pia;10:00:00;10:15:00;16:00;0;3;M21;2;10:15:00;31;5:00;32;10:00\r\n"
         "2;Credit;Cai;10:02:00;10:18:40;15:40;0;1;M21;2;10:18:40;31;5:20;32;11:40\r\n"
         "3;Plain;Per;10:04:00;10:19:50;15:50,8;0;2;M21;2;10:19:50;31;5:10;32;10:50\r\n";
}

// The results export with its layout code and a header in a language whose names the
// reader does not know: every column where the layout puts it.
inline std::string AdjustedCsvLayout() {
  // Takes cells as (column, text) and control pairs as a flat list, both by value, so the braced
  // lists of the calls below can be passed directly.
  const auto line = [](std::vector<std::pair<int, std::string>> cells, std::vector<std::string> pairs) {
    // Columns 0 to 59 are fixed and start empty. A cell's column must be below 60, as the
    // assignment does not check it.
    std::vector<std::string> row(60, "");
    for (auto& [at, text] : cells) row[static_cast<std::size_t>(at)] = text;
    // The pairs follow the fixed part: 31 lands in column 60, its time in 61, 32 in 62 and its
    // time in 63. The row has to be 60 cells long before this step.
    for (std::string& pair : pairs) row.push_back(pair);
    std::string out;
    // The separator goes before each cell but the first, so a row has no semicolon at its end.
    for (std::size_t i = 0; i < row.size(); ++i) out += (i ? ";" : "") + row[i];
    return out + "\r\n";
  };
  const auto runner = [&line](const char* family, const char* given, const char* start, const char* finish,
                              const char* time, const char* place, const char* first, const char* second) {
    // Start fills columns 11 and 58 and finish 12 and 59, so the punched clocks equal the others.
    // Column 0 stays empty, as the layout code stands in the header alone.
    return line({{5, family},
                 {6, given},
                 {11, start},
                 {12, finish},
                 {13, time},
                 {14, "0"},
                 {25, "M21"},
                 {56, "2"},
                 {57, place},
                 {58, start},
                 {59, finish}},
                {"31", first, "32", second});
  };
  return line({{0, "OE0014"},
               {5, "Sukunimi"},
               {6, "Etunimi"},
               {11, "Lähtö"},
               {12, "Maali"},
               {13, "Aika"},
               {14, "Tila"},
               {25, "Sarja"},
               {56, "Rasteja"},
               {57, "Sija"},
               {58, "Lähtöleimaus"},
               {59, "Maalileimaus"}},
              {"Rasti1", "Leima1", "Rasti2", "Leima2"}) +
         runner("Penalty", "Pia", "10:00:00", "10:15:00", "16:00", "3", "5:00", "10:00") +
         runner("Credit", "Cai", "10:02:00", "10:18:40", "15:40", "1", "5:20", "11:40") +
         runner("Plain", "Per", "10:04:00", "10:19:50", "15:50,8", "2", "5:10", "10:50");
}

// Builds all four files anew on each call and hands them over by value, so a caller may change its
// copy.
inline std::vector<AdjustedFixture> AdjustedFixtures() {
  return {{"iof3", AdjustedIof3()},
          {"iof2", AdjustedIof2()},
          {"csv_named", AdjustedCsvNamed()},
          {"csv_layout", AdjustedCsvLayout()}};
}

}  // namespace testing_support
