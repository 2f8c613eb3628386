// generate_iof: writes a large IOF XML 3.0 result list, or the same event as an OE/OS
// CSV export, for the benchmarks of the format readers.
//
//   generate_iof [--seed N] [--runners N] [--csv] --out PATH
//
// A championship: 300 classes of 100 runners (30 000 by default) on 60 courses of 12 to 25
// controls, with control codes, start and finish times, a status, and a split time per
// control. Some runners miss a punch, some do not finish. The same seed gives the same
// bytes on every run: the generator has its own random numbers and integer arithmetic only.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/splitmix_random.h"

namespace bench {

namespace {

// clang-format off
const char* const kFamilies[] = {"Andersson", "Johansson", "Karlsson", "Nilsson", "Eriksson", "Larsson",
                                 "Olsson",    "Persson",   "Svensson", "Gustafsson", "Novák", "Dvořák",
                                 "Černý",     "Procházka", "Kučera",   "Åberg",     "Sjöström", "Иванов",
                                 "Смирнов",   "Virtanen",  "Korhonen", "Hansen",    "Müller",  "王"};
// The draws in Main use the literal sizes 24 and 16, so a change to the length of either list must
// be made there as well.
const char* const kGivens[] = {"Erik", "Lars", "Anna", "Maria", "Jiří", "Tomáš", "Kateřina", "Åsa",
                               "Jöns", "Olof", "Ирина", "Пётр",  "Mikko", "Sanna", "小明",     "Jan"};

struct Course {
  std::vector<int> codes;
  int length = 0;
};
// clang-format on

std::string Clock(int seconds) {
  char text[32];
  // Hours are not padded: 3725 gives 1:02:05. Start times begin at 10:00:00, so the XML times
  // built from this still have two-digit hours.
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Minutes are not carried into hours, so 4500 seconds gives 75:00.
std::string MinSec(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

// Builds the whole document in memory and writes it in one go. Returns 2 for bad arguments, 1 when
// writing fails and 0 on success.
int Main(int argc, char** argv) {
  std::uint64_t seed = 2026;
  int runners = 30000;
  bool csv = false;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that comes last without its value fails this test and ends in the usage message.
    if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--runners" && i + 1 < argc) {
      // Text that is not a number becomes 0 here and is rejected by the check after the loop.
      runners = std::atoi(argv[++i]);
    } else if (arg == "--csv") {
      csv = true;
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << "usage: generate_iof [--seed N] [--runners N] [--csv] --out PATH\n";
      return 2;
    }
  }
  if (out.empty() || runners < 1) {
    std::cerr << "usage: generate_iof [--seed N] [--runners N] [--csv] --out PATH\n";
    return 2;
  }
  // Every random value comes from this one sequence, so adding, removing or reordering a draw
  // changes all the output after it. The draws do not depend on csv, which is why both formats
  // describe the same event.
  Random random(seed);
  std::vector<Course> courses(60);
  for (Course& course : courses) {
    // This gives 12 to 25 controls; the upper end must agree with the 25 column pairs of the CSV
    // header. Codes are drawn independently, so one course may repeat a code.
    const int controls = 12 + random.Below(14);
    for (int k = 0; k < controls; ++k) course.codes.push_back(31 + random.Below(170));
    course.length = 3000 + 100 * random.Below(90);
  }
  const int classes = 300;
  std::string text;
  // A rough size per runner that saves repeated reallocation; the text can still grow past it.
  text.reserve(static_cast<std::size_t>(runners) * (csv ? 400 : 2200));
  if (csv) {
    text +=
        "Stno;Chip;Database Id;Surname;First name;YB;S;Block;nc;Start;Finish;Time;Classifier;Club no.;Cl.name;"
        "City;Nat;Cl. no.;Short;Long;Course no.;Course;km;m;Course controls;Pl;Start punch;Finish punch";
    for (int k = 1; k <= 25; ++k) text += ";Control" + std::to_string(k) + ";Punch" + std::to_string(k);
    text += "\r\n";
  } else {
    text +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" "
        "iofVersion=\"3.0\" status=\"Complete\" creator=\"generate_iof\">\n  <Event>\n    <Name>Generated championship"
        "</Name>\n  </Event>\n";
  }
  // Runs on across classes, unlike r, so start and chip numbers stay unique in the whole event.
  int number = 0;
  for (int c = 0; c < classes; ++c) {
    const Course& course = courses[static_cast<std::size_t>(c % 60)];
    // Classes alternate H and D and the number rises every second class: 0 is H10, 1 is D10, 2 is
    // H11 and 299 is D159.
    const std::string className = std::string(c % 2 == 0 ? "H" : "D") + std::to_string(10 + c / 2);
    if (!csv) {
      text += "  <ClassResult>\n    <Class>\n      <Name>" + className +
              "</Name>\n    </Class>\n    <Course>\n      <Length>" + std::to_string(course.length) +
              "</Length>\n      <NumberOfControls>" + std::to_string(course.codes.size()) +
              "</NumberOfControls>\n    </Course>\n";
    }
    // The first classes take the remainder: 1000 runners give 100 classes of 4 and 200 of 3. Below
    // 300 runners, the later classes are written without any.
    const int inClass = runners / classes + (c < runners % classes ? 1 : 0);
    for (int r = 0; r < inClass; ++r, ++number) {
      const std::string family = kFamilies[random.Below(24)];
      const std::string given = kGivens[random.Below(16)];
      const int start = 10 * 3600 + random.Below(4 * 3600);
      const int pace = 250 + random.Below(250);  // seconds per km
      std::vector<int> punches;
      int time = 0;
      for (std::size_t k = 0; k < course.codes.size(); ++k) {
        // Times are cumulative from the start. With pace 300, 6000 m and 14 controls, each leg
        // gets 1800 / 15 = 120 seconds plus 0 to 89; the extra share in the divisor stands for the
        // finish leg.
        time += pace * course.length / 1000 / static_cast<int>(course.codes.size() + 1) + random.Below(90);
        // -1 marks a missing punch. The running time still advances, so later splits are
        // unaffected.
        punches.push_back(random.Below(100) == 0 ? -1 : time);
      }
      const int result = time + 20 + random.Below(40);
      const bool finished = random.Below(40) != 0;
      bool missing = false;
      for (int p : punches) missing = missing || p < 0;
      // Not finishing outweighs a missing punch: a runner with both is written as "2" in the CSV
      // and DidNotFinish in the XML.
      const bool ok = finished && !missing;
      if (csv) {
        text += std::to_string(number + 1) + ";" + std::to_string(500000 + number) + ";;" + family + ";" + given +
                ";1990;M;;0;" + Clock(start) + ";" + (finished ? Clock(start + result) : "") + ";" +
                (finished ? MinSec(result) : "") + ";" +
                (ok         ? "0"
                 : finished ? "3"
                            : "2") +
                ";1;OK Club;Town;SWE;" + std::to_string(c + 1) + ";" + className + ";" + className + " long;" +
                std::to_string(c % 60 + 1) + ";Course " + std::to_string(c % 60 + 1) + ";" +
                std::to_string(course.length / 1000) + "," + std::to_string(course.length % 1000 / 100) + ";100;" +
                std::to_string(course.codes.size()) + ";" + (ok ? std::to_string(r + 1) : "") + ";" + Clock(start) +
                ";" + (finished ? Clock(start + result) : "");
        // A row has only as many pairs as its course has controls, so it can be shorter than the
        // header.
        for (std::size_t k = 0; k < course.codes.size(); ++k) {
          text += ";" + std::to_string(course.codes[k]) + ";" + (punches[k] < 0 ? "-----" : MinSec(punches[k]));
        }
        text += "\r\n";
        // The loop header still advances both r and number, so skipping the XML part does not
        // disturb the numbering.
        continue;
      }
      text += "    <PersonResult>\n      <Person>\n        <Name>\n          <Family>" + family +
              "</Family>\n          <Given>" + given + "</Given>\n        </Name>\n      </Person>\n      <Result>\n" +
              "        <StartTime>2026-07-30T" + Clock(start) + "+02:00</StartTime>\n";
      // A runner who did not finish gets neither element, but the split times further down are
      // still written.
      if (finished) {
        text += "        <FinishTime>2026-07-30T" + Clock(start + result) + "+02:00</FinishTime>\n        <Time>" +
                std::to_string(result) + "</Time>\n";
      }
      text += std::string("        <Status>") +
              (ok         ? "OK"
               : finished ? "MissingPunch"
                          : "DidNotFinish") +
              "</Status>\n";
      for (std::size_t k = 0; k < course.codes.size(); ++k) {
        // The negative marker must not reach the file as a time, so a missing punch keeps its
        // control code and carries a status instead.
        if (punches[k] < 0) {
          text += "        <SplitTime status=\"Missing\">\n          <ControlCode>" + std::to_string(course.codes[k]) +
                  "</ControlCode>\n        </SplitTime>\n";
        } else {
          text += "        <SplitTime>\n          <ControlCode>" + std::to_string(course.codes[k]) +
                  "</ControlCode>\n          <Time>" + std::to_string(punches[k]) + "</Time>\n        </SplitTime>\n";
        }
      }
      text += "      </Result>\n    </PersonResult>\n";
    }
    if (!csv) text += "  </ClassResult>\n";
  }
  if (!csv) text += "</ResultList>\n";
  // Binary mode stops Windows from translating line ends, which would alter the CSV's CR LF and
  // make the bytes differ between platforms.
  std::ofstream file(out, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing first brings out errors still held back by buffering. A failed open is caught here
  // too, because the stream stays in its failed state.
  if (!file.flush()) {
    std::cerr << "generate_iof: cannot write " << out << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::Main(argc, argv); }
