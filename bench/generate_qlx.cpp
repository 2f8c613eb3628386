// generate_qlx: writes large, realistic QLX files for the benchmarks.
//
//   generate_qlx PRESET [--seed N] [--out PATH] [--runners N]
//
// PRESET is club (1 000 runners), championship (30 000 runners in 300 groups on 60
// courses), mass-start (one group of 5 000 runners over 40 controls) or stress (about
// 100 MB). --runners changes the number of runner lines of a preset other than stress
// (mass-start --runners 2000 gives one group of 2 000). The same preset and seed give the same bytes on every run: the generator uses
// its own random numbers and only exact floating-point arithmetic (no <random>
// distributions, whose results differ between standard libraries, and no libm).
//
// The files look like a timing system's export: Windows-1251 text, CR LF line ends, the
// header lines, the title as the fifth line, group lines with the mark in column 1, the
// name in columns 1-26, the result right-aligned in columns 27-34 and the leg times from
// column 36, the leg times of a finisher adding up to the result including the finish
// leg. Some runners have a dash for a punch that the station did not record, some did
// not start, some missed a control, some retired on the way.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/splitmix_random.h"
#include "platform/core/text_encoding.h"

namespace bench {

namespace {

constexpr int kNameWidth = 26;     // @NAME 1,26
constexpr int kResultColumn = 27;  // @RESULT 27,8
constexpr int kResultWidth = 8;
constexpr int kSplitsColumn = 36;  // @SPLITS 36
constexpr int kLongestLeg = 59 * 60 + 59;
constexpr int kLongestResult = 9 * 3600 + 59 * 60 + 59;

// The name lists, shared with the sample files' generator: "[heading]" starts a list, then
// one name a line; blank lines and lines starting with '#' are notes.
struct NameLists {
  std::vector<std::string> surnames, maleNames, femaleNames;  // UTF-8
};

NameLists ReadNameLists(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read the name lists ") + path);
  NameLists lists;
  std::vector<std::string>* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line == "[surnames]") {
      current = &lists.surnames;
    } else if (line == "[male]") {
      current = &lists.maleNames;
    } else if (line == "[female]") {
      current = &lists.femaleNames;
    } else if (current == nullptr || line[0] == '[') {
      throw std::runtime_error(std::string("unexpected line '") + line + "' in " + path);
    } else {
      current->push_back(line);
    }
  }
  if (lists.surnames.empty() || lists.maleNames.empty() || lists.femaleNames.empty()) {
    throw std::runtime_error(std::string("a name list is empty in ") + path);
  }
  return lists;
}

struct AgeClass {
  int age;
  int pace;  // seconds per kilometre of a typical runner of the men's class
};
const AgeClass kAges[] = {
    {10, 620}, {12, 550}, {14, 480}, {16, 430}, {18, 390}, {20, 365}, {21, 345}, {35, 365}, {40, 380},
    {45, 395}, {50, 415}, {55, 435}, {60, 460}, {65, 490}, {70, 520}, {75, 560}, {80, 610},
};
struct Level {
  const char* suffix;
  double factor;
};
const Level kLevels[] = {
    {"", 1.0}, {"Е", 0.94}, {"А", 1.04}, {"Б", 1.1}, {"В", 1.17}, {"К", 1.22}, {"Л", 1.28}, {"Н", 1.33}, {"С", 1.4},
};

/// One group as it goes into the file.
struct GroupSpec {
  std::string name;  // Windows-1251, at most 10 bytes
  bool female = false;
  double pace = 0;  // seconds per kilometre
  int size = 0;     // runner lines
};

struct CourseSpec {
  int controls = 0;
  int metres = 0;
  std::vector<GroupSpec> groups;
};

struct Preset {
  std::string_view name;
  std::string_view titleUtf8;
  int runners;               // runner lines in all; 0: fill up to targetBytes
  std::int64_t targetBytes;  // for the stress preset
  int groups;                // groups in all (0 when filling up to targetBytes)
  int groupsPerCourse;
  int minControls, maxControls;
  int levels;   // how many of kLevels the group names use
  int ageStep;  // every ageStep-th age class (1: all of them)
};

const Preset kPresets[] = {
    {"club", "Клубные соревнования «Азимут», 12 апреля 2026", 1000, 0, 18, 3, 5, 20, 1, 2},
    {"championship", "Чемпионат области по спортивному ориентированию, 14 сентября 2026", 30000, 0, 300, 5, 6, 32, 9,
     1},
    {"mass-start", "Массовый старт «Лесная сотня», 5 октября 2026", 5000, 0, 1, 1, 40, 40, 1, 1},
    {"stress", "Сводные результаты сезона 2026 (все старты)", 0, 100'000'000, 0, 5, 8, 40, 9, 1},
};

struct Pools {
  std::vector<std::string> maleSurnames, femaleSurnames, maleNames, femaleNames;
};

std::string Cp1251(std::string_view utf8) { return platform::Utf8ToCp1251(utf8); }

std::string FemaleSurname(std::string surname) {
  auto ends = [&](std::string_view tail) {
    return surname.size() >= tail.size() && surname.compare(surname.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (ends("ский")) return surname.substr(0, surname.size() - std::strlen("ий")) + "ая";
  if (ends("ов") || ends("ев") || ends("ёв") || ends("ин")) return surname + "а";
  return surname;  // Сидоренко, Мельник and the like do not change
}

Pools MakePools() {
  const NameLists lists = ReadNameLists(VIRELKA_RUNNER_NAMES);
  Pools pools;
  for (const std::string& surname : lists.surnames) {
    // A double surname changes both halves.
    std::string male = surname;
    std::string female;
    std::size_t dash = male.find('-');
    if (dash == std::string::npos) {
      female = FemaleSurname(male);
    } else {
      female = FemaleSurname(male.substr(0, dash)) + "-" + FemaleSurname(male.substr(dash + 1));
    }
    pools.maleSurnames.push_back(Cp1251(male));
    pools.femaleSurnames.push_back(Cp1251(female));
  }
  for (const std::string& name : lists.maleNames) pools.maleNames.push_back(Cp1251(name));
  for (const std::string& name : lists.femaleNames) pools.femaleNames.push_back(Cp1251(name));
  return pools;
}

/// A runner's name, never longer than the name column.
std::string RunnerName(Random& random, const Pools& pools, bool female) {
  const auto& surnames = female ? pools.femaleSurnames : pools.maleSurnames;
  const auto& firsts = female ? pools.femaleNames : pools.maleNames;
  for (;;) {
    std::string name = surnames[random.Below(static_cast<int>(surnames.size()))];
    name += ' ';
    name += firsts[random.Below(static_cast<int>(firsts.size()))];
    if (name.size() <= static_cast<std::size_t>(kNameWidth)) return name;
  }
}

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

/// Minutes and seconds, as the legs are written: 5:07, 12:34.
void AppendMinSec(std::string& out, int seconds) {
  out += std::to_string(seconds / 60);
  out += ':';
  AppendTwoDigits(out, seconds % 60);
}

/// Hours, minutes and seconds, as the results are written: 0:45:12.
std::string HourMinSec(int seconds) {
  std::string out = std::to_string(seconds / 3600);
  out += ':';
  AppendTwoDigits(out, seconds / 60 % 60);
  out += ':';
  AppendTwoDigits(out, seconds % 60);
  return out;
}

/// Name padded to its column, then the result right-aligned in its column; the leg
/// times, when there are any, begin at the splits column.
std::string RunnerLine(const std::string& name, std::string_view resultText, const std::vector<std::string>& legs) {
  std::string line = name;
  line.resize(kResultColumn - 1, ' ');
  line.append(kResultWidth - resultText.size(), ' ');
  line += resultText;
  if (!legs.empty()) {
    line.resize(kSplitsColumn - 1, ' ');
    for (std::size_t i = 0; i < legs.size(); ++i) {
      if (i > 0) line += ' ';
      line += legs[i];
    }
  }
  line += "\r\n";
  return line;
}

/// Spreads total runners over the given number of groups, unevenly but exactly.
std::vector<int> GroupSizes(Random& random, int total, int groups, double spread) {
  std::vector<double> weights(groups);
  double sum = 0;
  for (double& weight : weights) {
    weight = random.Uniform(1.0 - spread, 1.0 + spread);
    sum += weight;
  }
  std::vector<int> sizes(groups);
  int given = 0;
  for (int i = 0; i < groups; ++i) {
    sizes[i] = std::max(1, static_cast<int>(total * weights[i] / sum));
    given += sizes[i];
  }
  for (int i = 0; given < total; i = (i + 1) % groups, ++given) ++sizes[i];
  for (int i = 0; given > total; i = (i + 1) % groups) {
    if (sizes[i] > 1) {
      --sizes[i];
      --given;
    }
  }
  return sizes;
}

/// Every group name the presets use, in a fixed order: sex, age, level.
std::vector<GroupSpec> GroupCatalogue(const Preset& preset) {
  std::vector<GroupSpec> all;
  for (const Level& level : kLevels) {
    if (&level - kLevels >= preset.levels) break;
    for (const AgeClass& age : kAges) {
      if ((&age - kAges) % preset.ageStep != 0) continue;
      for (bool female : {false, true}) {
        GroupSpec group;
        group.female = female;
        group.name = Cp1251(female ? "Ж" : "М") + std::to_string(age.age) + Cp1251(level.suffix);
        group.pace = age.pace * level.factor * (female ? 1.13 : 1.0);
        all.push_back(group);
      }
    }
  }
  return all;
}

class Writer {
 public:
  Writer(const Preset& preset, std::uint64_t seed) : m_preset(preset), m_random(seed), m_pools(MakePools()) {}

  /// Writes the whole file; returns false when it cannot be written.
  bool Write(const std::string& path) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) return false;
    Emit("Version 1\r\n@NAME 1,26\r\n@RESULT 27,8\r\n@SPLITS 36\r\n");
    Emit(Cp1251(m_preset.titleUtf8) + "\r\n");
    for (CourseSpec& course : PlanCourses()) WriteCourse(course);
    Flush();
    m_out.close();
    return static_cast<bool>(m_out);
  }

  /// The stress preset: courses of five groups of 150 to 250 runners until the file
  /// reaches the target size. Group names repeat the catalogue with a numbered suffix.
  bool WriteUntilTarget(const std::string& path) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) return false;
    Emit("Version 1\r\n@NAME 1,26\r\n@RESULT 27,8\r\n@SPLITS 36\r\n");
    Emit(Cp1251(m_preset.titleUtf8) + "\r\n");
    std::vector<GroupSpec> catalogue = GroupCatalogue(m_preset);
    int g = 0;
    while (bytes < m_preset.targetBytes) {
      auto [controls, metres] = NewKey(m_preset.minControls, m_preset.maxControls);
      CourseSpec course{controls, metres, {}};
      for (int i = 0; i < m_preset.groupsPerCourse; ++i, ++g) {
        GroupSpec group = catalogue[g % catalogue.size()];
        const int round = g / static_cast<int>(catalogue.size());
        if (round > 0) {
          group.name += '-';
          group.name += std::to_string(round);
        }
        group.size = m_random.Between(150, 250);
        course.groups.push_back(group);
      }
      WriteCourse(course);
    }
    Flush();
    m_out.close();
    return static_cast<bool>(m_out);
  }

  std::int64_t bytes = 0;
  int runners = 0;
  int groups = 0;
  int courses = 0;

 private:
  // A course key (controls, length) not used before in this file.
  std::pair<int, int> NewKey(int minControls, int maxControls) {
    for (;;) {
      int controls = m_random.Between(minControls, maxControls);
      int metres = (controls * m_random.Between(280, 520) / 50) * 50 + 500;
      if (m_keys.insert({controls, metres}).second) return {controls, metres};
    }
  }

  std::vector<CourseSpec> PlanCourses() {
    std::vector<CourseSpec> plan;
    if (m_preset.runners == 0) return plan;  // the stress preset plans as it goes
    std::vector<GroupSpec> catalogue = GroupCatalogue(m_preset);
    std::vector<int> sizes = GroupSizes(m_random, m_preset.runners, m_preset.groups, m_preset.groups > 1 ? 0.6 : 0);
    for (int g = 0; g < m_preset.groups; ++g) {
      if (g % m_preset.groupsPerCourse == 0) {
        auto [controls, metres] = NewKey(m_preset.minControls, m_preset.maxControls);
        plan.push_back({controls, metres, {}});
      }
      // The mass start is the open men's class; the others walk the catalogue.
      GroupSpec group = catalogue[m_preset.groups == 1 ? 12 : g % catalogue.size()];
      group.size = sizes[g];
      plan.back().groups.push_back(group);
    }
    return plan;
  }

  void WriteCourse(CourseSpec& course) {
    // The legs of a course: lengths and how hard each is (climb, thick forest); the
    // finish leg is short and easy.
    const int legCount = course.controls + 1;
    std::vector<double> legMetres(legCount);
    std::vector<double> difficulty(legCount);
    double weightSum = 0;
    for (int i = 0; i < legCount; ++i) {
      legMetres[i] = i + 1 == legCount ? 0.25 : m_random.Uniform(0.5, 1.8);
      weightSum += legMetres[i];
      difficulty[i] = i + 1 == legCount ? 1.0 : m_random.Uniform(0.8, 1.5);
    }
    for (double& metres : legMetres) metres = course.metres * metres / weightSum;
    ++courses;
    for (GroupSpec& group : course.groups) WriteGroup(course, group, legMetres, difficulty);
  }

  void WriteGroup(const CourseSpec& course, const GroupSpec& group, const std::vector<double>& legMetres,
                  const std::vector<double>& difficulty) {
    ++groups;
    std::string text = "#" + group.name + "," + std::to_string(course.controls) + Cp1251(" КП,") +
                       std::to_string(course.metres / 1000) + ".";
    AppendTwoDigits(text, course.metres % 1000 / 10);
    text += static_cast<char>('0' + course.metres % 10);
    text += Cp1251(" км") + "\r\n";
    Emit(text);

    const int legCount = static_cast<int>(legMetres.size());
    std::vector<std::pair<int, std::string>> finishers;
    std::vector<std::string> others;
    std::vector<int> times(legCount);
    std::vector<std::string> texts;
    for (int r = 0; r < group.size; ++r) {
      std::string name = RunnerName(m_random, m_pools, group.female);
      double form = std::max(0.72, 1.0 + 0.14 * m_random.RoughNormal());
      if (m_random.Chance(0.08)) form *= m_random.Uniform(1.1, 1.7);  // a bad day
      int result = 0;
      for (int i = 0; i < legCount; ++i) {
        double t = legMetres[i] / 1000 * group.pace * difficulty[i] * form * m_random.Uniform(0.9, 1.12);
        if (i + 1 < legCount && m_random.Chance(0.06)) t += m_random.Uniform(20, 300);  // a mistake here
        times[i] = std::clamp(static_cast<int>(t + 0.5), 8, kLongestLeg);
        result += times[i];
      }
      texts.clear();
      for (int t : times) {
        texts.emplace_back();
        AppendMinSec(texts.back(), t);
      }
      double fate = m_random.Unit();
      if (fate < 0.03) {
        others.push_back(RunnerLine(name, Cp1251("сн"), {}));  // did not start
      } else if (fate < 0.06 && course.controls > 1) {
        // Missed a control: no punch there, the rest of the card is shown.
        texts[m_random.Between(1, course.controls - 1)] = "-";
        others.push_back(RunnerLine(name, Cp1251("п.п."), texts));
      } else if (fate < 0.08 && course.controls > 1) {
        // Retired on the way: no result, the legs run so far.
        texts.resize(m_random.Between(1, course.controls - 1));
        others.push_back(RunnerLine(name, "", texts));
      } else if (result > kLongestResult) {
        others.push_back(RunnerLine(name, Cp1251("к/в"), texts));  // over the time limit
      } else {
        if (m_random.Chance(0.04)) {
          // A station that did not record the punch: a dash, and the next leg runs from
          // the control before it, so the legs still add up to the result.
          int miss = m_random.Below(course.controls);
          int merged = std::min(times[miss] + times[miss + 1], kLongestLeg);
          if (merged == times[miss] + times[miss + 1]) {
            texts[miss] = "-";
            texts[miss + 1].clear();
            AppendMinSec(texts[miss + 1], merged);
          }
        }
        finishers.emplace_back(result, RunnerLine(name, HourMinSec(result), texts));
      }
    }
    std::stable_sort(finishers.begin(), finishers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : finishers) Emit(entry.second);
    for (const std::string& line : others) Emit(line);
    runners += group.size;
  }

  void Emit(const std::string& text) {
    m_buffer += text;
    bytes += static_cast<std::int64_t>(text.size());
    if (m_buffer.size() >= (1u << 20)) Flush();
  }
  void Flush() {
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
  }

  const Preset& m_preset;
  Random m_random;
  Pools m_pools;
  std::set<std::pair<int, int>> m_keys;
  std::ofstream m_out;
  std::string m_buffer;
};

void PrintUsage(std::ostream& out) {
  out << "usage: generate_qlx PRESET [--seed N] [--out PATH] [--runners N]\n"
         "presets:\n"
         "  club          1 000 runners in 18 groups on 6 courses\n"
         "  championship  30 000 runners in 300 groups sharing 60 courses\n"
         "  mass-start    one group of 5 000 runners, 40 controls\n"
         "  stress        about 100 MB of runners in groups of 150 to 250\n"
         "--runners N changes the number of runners of a preset other than stress.\n"
         "The same preset and seed always give the same file (default seed 2026,\n"
         "default output PRESET.qlx in the current folder).\n";
}

}  // namespace

int Main(int argc, char** argv) {
  std::string presetName;
  std::uint64_t seed = 2026;
  std::string out;
  long long runners = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(std::cout);
      return 0;
    }
    if ((arg == "--seed" || arg == "--out" || arg == "--runners") && i + 1 < argc) {
      std::string_view value = argv[++i];
      if (arg == "--out") {
        out = value;
        continue;
      }
      char* end = nullptr;
      errno = 0;
      unsigned long long parsed = std::strtoull(argv[i], &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || value.front() == '-' ||
          (arg == "--runners" && (parsed < 1 || parsed > 10'000'000))) {
        std::cerr << "generate_qlx: " << arg << " needs a " << (arg == "--seed" ? "non-negative" : "positive")
                  << " whole number" << (arg == "--runners" ? " up to 10000000" : "") << ", not '" << value << "'\n";
        return 2;
      }
      if (arg == "--seed") {
        seed = parsed;
      } else {
        runners = static_cast<long long>(parsed);
      }
      continue;
    }
    if (!arg.empty() && arg.front() != '-' && presetName.empty()) {
      presetName = arg;
      continue;
    }
    std::cerr << "generate_qlx: unexpected argument '" << arg << "'\n";
    PrintUsage(std::cerr);
    return 2;
  }
  const Preset* preset = nullptr;
  for (const Preset& candidate : kPresets) {
    if (candidate.name == presetName) preset = &candidate;
  }
  if (preset == nullptr) {
    if (presetName.empty()) {
      std::cerr << "generate_qlx: no preset given\n";
    } else {
      std::cerr << "generate_qlx: unknown preset '" << presetName << "'\n";
    }
    PrintUsage(std::cerr);
    return 2;
  }
  if (out.empty()) out = std::string(preset->name) + ".qlx";
  Preset chosen = *preset;
  if (runners > 0) {
    if (chosen.runners == 0) {
      std::cerr << "generate_qlx: the stress preset is sized in bytes; --runners does not apply\n";
      return 2;
    }
    chosen.runners = static_cast<int>(runners);
    // Every group needs a runner.
    chosen.groups = std::min(chosen.groups, chosen.runners);
  }

  std::optional<Writer> made;
  try {
    made.emplace(chosen, seed);
  } catch (const std::runtime_error& error) {
    std::cerr << "generate_qlx: " << error.what() << "\n";
    return 1;
  }
  Writer& writer = *made;
  const bool written = chosen.runners == 0 ? writer.WriteUntilTarget(out) : writer.Write(out);
  if (!written) {
    std::cerr << "generate_qlx: cannot write '" << out << "'\n";
    return 1;
  }
  std::cout << out << ": " << writer.runners << " runners, " << writer.groups << " groups, " << writer.courses
            << " courses, " << writer.bytes << " bytes\n";
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::Main(argc, argv); }
