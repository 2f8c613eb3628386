// qlx convert FILE -o OUT.qlx: a results file of another format written as a QLX file.

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "data/formats/qlx_writer.h"
#include "data/formats/read_event.h"
#include "data/formats/read_messages.h"
#include "window/model/result_file.h"
#include "platform/core/atomic_file.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tools/qlx_qt/commands.h"
#include "tools/qlx_qt/memory_budget.h"

namespace qlx {
namespace {

bool HasRunner(const formats::Event& event) {
  return std::any_of(event.classes.begin(), event.classes.end(),
                     [](const formats::EventClass& c) { return !c.runners.empty(); });
}

// Whether Tavrino shows the result: its tables keep no time from MissingTime (9:59:59) on.
bool TavrinoShowsResult(std::int32_t result) { return result > 0 && result < tavrino::MissingTime; }

// A text quoted in a statement of one line: a line break, a tab or another control
// character is written as an escape ("\n", "\t", "\x01"), a backslash as "\\", so that
// the statement stays one line and says what the text holds.
std::string OneLine(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 15];
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string Shown(const formats::QlxText& qlx, const formats::WrittenRunner& runner) {
  return "runner '" + OneLine(runner.OriginalName()) + "' of group '" +
         OneLine(platform::Cp1251ToUtf8(qlx.groups.at(runner.classIndex))) + "'";
}

// The first runner that a program does not read back from the file at path as it was
// written, described for the message; nothing when both read every runner back.
std::optional<std::string> ReadBackMismatch(const std::string& path, const formats::QlxText& qlx) {
  // Both sides are compared as sorted references to the runners, not copies of their texts:
  // a large event would otherwise hold every name twice more while Virelka's reading of it
  // is in memory too.
  using Key = std::tuple<std::string_view, std::string_view, std::int32_t>;
  const auto written = [&qlx](std::uint32_t index) {
    const formats::WrittenRunner& runner = qlx.runners[index];
    return Key(qlx.groups[runner.classIndex], runner.name, runner.result);
  };
  std::vector<std::uint32_t> expected;
  for (std::size_t i = 0; i < qlx.runners.size(); ++i) {
    if (qlx.runners[i].result > 0) expected.push_back(static_cast<std::uint32_t>(i));
  }
  std::sort(expected.begin(), expected.end(),
            [&written](std::uint32_t a, std::uint32_t b) { return written(a) < written(b); });
  {
    virelka::CResultFile virelka;
    if (virelka.Load(path.c_str()) != 0) return "Virelka does not read the file";
    const auto readBack = [](const virelka::RunnerRecord* record) {
      return Key(record->Group(), record->Name(), record->result);
    };
    std::vector<const virelka::RunnerRecord*> read;
    for (int i = 1; virelka.courses.Has(i); ++i) {
      for (const virelka::RunnerRecord& record : virelka.courses.Item(i).runners) read.push_back(&record);
    }
    std::sort(read.begin(), read.end(), [&readBack](const virelka::RunnerRecord* a, const virelka::RunnerRecord* b) {
      return readBack(a) < readBack(b);
    });
    const std::size_t common = std::min(expected.size(), read.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (written(expected[i]) != readBack(read[i]))
        return Shown(qlx, qlx.runners[expected[i]]) + " does not read back in Virelka";
    }
    if (expected.size() > read.size())
      return Shown(qlx, qlx.runners[expected[read.size()]]) + " does not read back in Virelka";
    if (expected.size() != read.size()) return "Virelka reads other runners than were written";
  }
  expected = std::vector<std::uint32_t>();

  const tavrino::LoadOutcome tavrino = tavrino::LoadEventFile(path);
  if (tavrino.status != tavrino::LoadOutcome::Status::kLoaded) return "Tavrino does not read the file";
  std::vector<int> rowOfGroup(tavrino.event.GroupTables.size(), 1);
  for (const formats::WrittenRunner& runner : qlx.runners) {
    if (runner.classIndex >= tavrino.event.GroupTables.size())
      return Shown(qlx, runner) + " does not read back in Tavrino";
    const tavrino::GroupTable& table = tavrino.event.GroupTables[runner.classIndex];
    const int row = rowOfGroup[runner.classIndex]++;
    if (row >= table.RowCount() || table.Name(row) != runner.name)
      return Shown(qlx, runner) + " does not read back in Tavrino";
    const double result = table.At(row, 1);
    const bool shown = tavrino::IsPresentTime(result);
    if (shown != TavrinoShowsResult(runner.result) || (shown && result != runner.result)) {
      return Shown(qlx, runner) + ": Tavrino does not read back its result";
    }
  }
  return std::nullopt;
}

}  // namespace

ExitCode RunConvert(int argc, char** argv) {
  CLI::App app{"Writes a results file of another format (IOF XML 3.0 or 2.0.3, OE/OS CSV) as a QLX file."};
  app.name("qlx convert");
  std::string file;
  std::string output;
  app.add_option("FILE", file, "the results file to read")->required();
  app.add_option("-o,--output", output, "the QLX file to write (replaced if it exists)")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  if (const auto same = platform::OutputIsInput(output, {file})) return Fail(ExitCode::kFailure, *same);
  std::error_code typeError;  // a path that cannot be looked at is the reader's to name below
  if (formats::DetectFileFormat(file.c_str()) == formats::Format::kQlx &&
      std::filesystem::is_regular_file(file, typeError)) {
    return Fail(ExitCode::kFailure, "'" + file + "' is a QLX file already (or of no format that qlx knows)");
  }
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  if (!formats::ReadEventFile(file.c_str(), event, format, error)) {
    return Fail(ExitCode::kFailure, formats::ReadErrorMessage(error, file, formats::MessageLanguage::kEnglish));
  }
  if (!HasRunner(event)) {
    error.failure = formats::ReadFailure::kNoRunners;
    return Fail(ExitCode::kFailure, formats::ReadErrorMessage(error, file, formats::MessageLanguage::kEnglish));
  }
  WrittenFileSize size;
  for (const formats::EventClass& eventClass : event.classes) {
    const int controls = std::max(1, formats::ControlCount(eventClass));
    size.tableEntries += eventClass.runners.size() * (4 * static_cast<std::uint64_t>(controls) + 5);
    for (const formats::Runner& runner : eventClass.runners) {
      if (!runner.ok || runner.result <= 0) continue;
      const std::vector<std::int32_t> legs = formats::LegTimes(runner);
      if (std::none_of(legs.begin(), legs.end(), [](std::int32_t leg) { return leg > 0; })) continue;
      ++size.shownRunners;
      size.legs += legs.size();
    }
  }
  formats::QlxText qlx = formats::WriteQlx(event, std::filesystem::path(file).stem().string());
  event = formats::Event();
  // Refused before the costly reading back, when that would take more than the file may.
  size.qlxBytes = qlx.bytes.size();
  size.runners = qlx.runners.size();
  if (const auto refusal = RefuseOverBudget(file, "writing it as QLX and reading that back", ConvertPeakBytes(size))) {
    return Fail(ExitCode::kFailure, *refusal);
  }
  // The event's many small pieces are free now but still the process' own; handed back, so
  // that the readings below do not come on top of them.
  ::malloc_trim(0);

  // The file is read back by both programs' readers before it replaces anything.
  platform::AtomicFile target(output);
  if (!target.Create() || !target.Write(qlx.bytes)) return Fail(ExitCode::kFailure, target.Error());
  qlx.bytes = std::string();  // the readers take the file itself
  if (const std::optional<std::string> mismatch = ReadBackMismatch(target.TemporaryPath(), qlx)) {
    return Fail(ExitCode::kFailure, "'" + output + "' is not written: " + *mismatch);
  }
  if (!target.Commit()) return Fail(ExitCode::kFailure, target.Error());

  // What a reader of the file sees otherwise than the original, runner by runner.
  for (const formats::WrittenRunner& runner : qlx.runners) {
    if (runner.renamed) {
      std::cerr << "qlx: " << Shown(qlx, runner) << " is written as '" << OneLine(platform::Cp1251ToUtf8(runner.name))
                << "' (a no-break space joins a word that would read as a time or a group line)\n";
    }
    if (runner.result > 0 && !TavrinoShowsResult(runner.result)) {
      std::cerr << "qlx: " << Shown(qlx, runner) << ": Tavrino shows no result of 9:59:59 or more; Virelka reads it\n";
    }
  }
  std::cerr << "qlx: read '" << file << "' as " << formats::FormatName(format) << "; wrote '" << output << "'";
  if (qlx.transliterated > 0) {
    std::cerr << "; " << qlx.transliterated
              << (qlx.transliterated == 1 ? " text held characters outside Windows-1251 and was transliterated"
                                          : " texts held characters outside Windows-1251 and were transliterated");
  }
  std::cerr << '\n';
  return ExitCode::kOk;
}

}  // namespace qlx
