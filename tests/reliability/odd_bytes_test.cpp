// NUL bytes, a byte that Windows-1251 leaves undefined (0x98) and numbers beyond 32 bits,
// byte by byte through both readers: each reader keeps its own rules for them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/model/result_file.h"
#include "fuzz/tavrino_pipeline.h"
#include "fuzz/virelka_pipeline.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/split_time.h"
#include "tests/reliability/hostile_file_builder.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace reliability {

using virelka::CResultFile;
using virelka::kSplitSlots;
using virelka::RunnerRecord;

namespace {

using namespace std::string_literals;
using reliability::GroupLine;
using reliability::HeaderBytes;
using reliability::Line;
using reliability::RunnerLine;
using tavrino::LoadOutcome;
using tavrino::MissingTime;

// The leg times of a record up to the first empty slot.
std::vector<int> Legs(const RunnerRecord& runner) {
  std::vector<int> legs;
  for (int k = 0; k < kSplitSlots && runner.splits[k] != 0; ++k) legs.push_back(runner.splits[k]);
  return legs;
}

// Entries 3, 5, 9, 13, … of a table row: the time of leg 1, 2, 3, …
std::vector<double> TableLegs(const tavrino::GroupTable& table, int row) {
  std::vector<double> legs = {table.At(row, 3)};
  for (int k = 1; k <= table.controls; ++k) legs.push_back(table.At(row, 4 * static_cast<std::size_t>(k) + 1));
  return legs;
}

struct OddFile {
  const char* name;
  std::string bytes;
  std::function<void(const CResultFile&, int load)> virelka;
  std::function<void(const LoadOutcome&)> tavrino;
};

std::vector<OddFile> OddFiles() {
  const std::string cp1251Name = platform::Utf8ToCp1251("Иванов Иван");
  return {
      // Virelka's routines stop at a NUL, so the line ends there; Tavrino keeps the byte
      // inside its token, which then reads as no time.
      {"NUL inside the leg times",
       HeaderBytes() + GroupLine("М21", "3") +
           RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12\0"s, "5:40", "6:13"}),
       [](const CResultFile& file, int load) {
         ASSERT_EQ(0, load);
         ASSERT_EQ(1, file.courses.Count());
         EXPECT_EQ((std::vector<int>{365, 432}), Legs(file.courses.Item(1).runners.at(0)));
       },
       [](const LoadOutcome& outcome) {
         ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
         EXPECT_EQ((std::vector<double>{365, MissingTime, 340, 373}), TableLegs(outcome.event.GroupTables.at(0), 1));
       }},
      // A NUL in the name column cuts the line short of the result column: Virelka skips it.
      {"NUL inside the name",
       HeaderBytes() + GroupLine("М21", "3") +
           RunnerLine("Иван\0ов Иван"s, "0:25:10", {"6:05", "7:12", "5:40", "6:13"}),
       [](const CResultFile& file, int load) {
         EXPECT_EQ(0, load);
         EXPECT_EQ(0, file.courses.Count());
       },
       [](const LoadOutcome& outcome) {
         ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
         EXPECT_EQ(platform::Utf8ToCp1251("Иван") + "\0"s + platform::Utf8ToCp1251("ов Иван"),
                   outcome.event.GroupTables.at(0).Name(1));
       }},
      {"NUL inside a group line",
       HeaderBytes() + Line("#М21\0,3 КП,4.200 км"s) +
           RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13"}),
       [](const CResultFile&, int load) { EXPECT_EQ(6, load); },
       [](const LoadOutcome& outcome) {
         ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
         EXPECT_EQ(platform::Utf8ToCp1251("М21") + "\0"s, outcome.event.Groups.at(0).GroupName);
         EXPECT_EQ(3, outcome.event.GroupTables.at(0).controls);
       }},
      // 0x98 has no character in Windows-1251: both readers keep the byte as it is, and the
      // conversion at the edge shows it as the replacement character.
      {"undefined byte 0x98 in a name",
       HeaderBytes() + GroupLine("М21", "3") +
           RunnerLine("", "0:25:10", {"6:05", "7:12", "5:40", "6:13"})
               .replace(0, cp1251Name.size() + 1, cp1251Name + "\x98"),
       [cp1251Name](const CResultFile& file, int load) {
         ASSERT_EQ(0, load);
         const RunnerRecord& runner = file.courses.Item(1).runners.at(0);
         EXPECT_EQ(cp1251Name + "\x98", runner.Name());
         EXPECT_EQ("Иванов Иван\uFFFD", platform::Cp1251ToUtf8(runner.Name()));
       },
       [cp1251Name](const LoadOutcome& outcome) {
         ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
         EXPECT_EQ(cp1251Name + "\x98", outcome.event.GroupTables.at(0).Name(1));
       }},
      // Numbers beyond 32 bits: Virelka's "%d" does not read them; Tavrino's controls
      // saturate (and are then too many), its times go past 23 hours and are missing.
      {"version beyond 32 bits",
       "Version 4294967297\r\n" + HeaderBytes().substr(11) + GroupLine("М21", "3") +
           RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13"}),
       [](const CResultFile&, int load) { EXPECT_EQ(1, load); },
       [](const LoadOutcome& outcome) { EXPECT_EQ(LoadOutcome::Status::kLoaded, outcome.status); }},
      {"length beyond 32 bits",
       HeaderBytes() + GroupLine("М21", "3", "99999999999.0") +
           RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13"}),
       [](const CResultFile&, int load) { EXPECT_EQ(6, load); },
       [](const LoadOutcome& outcome) {
         ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
         EXPECT_EQ(platform::Utf8ToCp1251("99999999999.0 км"), outcome.event.Groups.at(0).LengthText);
       }},
      {"metres beyond 32 bits",
       HeaderBytes() + GroupLine("М21", "3", "2147483.648") +
           RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13"}),
       [](const CResultFile&, int load) { EXPECT_EQ(6, load); },
       [](const LoadOutcome& outcome) { EXPECT_EQ(LoadOutcome::Status::kLoaded, outcome.status); }},
      {"leg time beyond 32 bits",
       HeaderBytes() + GroupLine("М21", "3") + RunnerLine("Иванов Иван", "0:25:10", {"6:05", "4294967296:00", "5:40"}),
       [](const CResultFile& file, int load) {
         ASSERT_EQ(0, load);
         EXPECT_EQ((std::vector<int>{365}), Legs(file.courses.Item(1).runners.at(0)));
       },
       [](const LoadOutcome& outcome) {
         ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
         EXPECT_EQ((std::vector<double>{365, MissingTime, 340, MissingTime}),
                   TableLegs(outcome.event.GroupTables.at(0), 1));
       }},
      // Minutes and seconds that add up past the 32-bit range read as no time.
      {"leg time of 2^31 seconds",
       HeaderBytes() + GroupLine("М21", "3") + RunnerLine("Иванов Иван", "0:25:10", {"6:05", "35791394:08", "5:40"}),
       [](const CResultFile& file, int load) {
         ASSERT_EQ(0, load);
         EXPECT_EQ((std::vector<int>{365}), Legs(file.courses.Item(1).runners.at(0)));
       },
       [](const LoadOutcome& outcome) { EXPECT_EQ(LoadOutcome::Status::kLoaded, outcome.status); }},
  };
}

TEST(OddBytesTest, EachReaderKeepsItsRules) {
  testing_support::TempDir dir;
  const std::string path = dir.File("odd.qlx");
  for (const OddFile& file : OddFiles()) {
    SCOPED_TRACE(file.name);
    testing_support::WriteBytes(path, file.bytes);
    CResultFile results;
    file.virelka(results, results.Load(path.c_str()));
    file.tavrino(tavrino::LoadEventFile(path));
    // And the whole road of each program, with the fuzzers' checks.
    EXPECT_EQ("", fuzzing::RunVirelkaPipelineOnFile(path.c_str()).violation);
    EXPECT_EQ("", fuzzing::RunTavrinoPipeline(file.bytes).violation);
  }
}

}  // namespace

}  // namespace reliability
