#include "tableviewer/core/event_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>

#include "data/formats/read_event.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/event_import.h"
#include "tableviewer/core/format_error.h"
#include "tableviewer/core/header_columns.h"
#include "tableviewer/core/results_file_check.h"
#include "tableviewer/core/text_lines.h"

namespace tavrino {
namespace {

constexpr std::size_t kTitleLine = 4;
// Line indexes are ints, as in the group records.
constexpr std::size_t kMaxLines = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

}  // namespace

LoadedEvent ReadEventLines(const std::vector<std::string>& lines) {
  if (lines.size() <= kTitleLine) throw FormatError("fewer than five lines");
  if (lines.size() > kMaxLines) throw FormatError("too many lines");
  LoadedEvent event;
  event.EventTitle = lines[kTitleLine];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsGroupLine(lines[i])) continue;
    // Bounded like ReadEventText, so both readings refuse the same files.
    if ((event.Groups.size() + 1) * kGroupEntryCost > kMaxTableEntries) throw FormatError("too many groups");
    if (!event.Groups.empty()) event.Groups.back().LastLine = static_cast<int>(i) - 1;
    GroupInfo group = ReadGroupLine(lines[i]);
    group.FirstLine = static_cast<int>(i) + 1;
    event.Groups.push_back(std::move(group));
  }
  if (event.Groups.empty()) throw FormatError("no group line");
  event.Groups.back().LastLine = static_cast<int>(lines.size()) - 1;
  event.GroupTables = BuildGroupTables(lines, event.Groups);
  return event;
}

LoadedEvent ReadEventText(std::string_view text) {
  LoadedEvent event;
  TextLineReader reader(text);
  std::string_view line;
  std::size_t count = 0;
  HeaderColumnsReader header;
  for (; reader.Next(line); ++count) {
    if (count >= kMaxLines) throw FormatError("too many lines");
    if (count == kTitleLine) event.EventTitle.assign(line);
    if (!IsGroupLine(line)) {
      if (event.Groups.empty()) header.Take(line);
      continue;
    }
    // Group records cost memory of their own; bounded like the tables they lead to.
    if ((event.Groups.size() + 1) * kGroupEntryCost > kMaxTableEntries) throw FormatError("too many groups");
    if (!event.Groups.empty()) event.Groups.back().LastLine = static_cast<int>(count) - 1;
    GroupInfo group = ReadGroupLine(line);
    group.FirstLine = static_cast<int>(count) + 1;
    event.Groups.push_back(std::move(group));
  }
  if (count <= kTitleLine) throw FormatError("fewer than five lines");
  if (event.Groups.empty()) throw FormatError("no group line");
  event.Groups.back().LastLine = static_cast<int>(count) - 1;

  // The second reading feeds every runner line to the table of its group.
  event.GroupTables.reserve(event.Groups.size());
  std::size_t budget = kMaxTableEntries;
  GroupTableBuilder builder;
  builder.SetColumns(header.Columns());
  const auto finish = [&](GroupInfo& group) {
    GroupTable table = builder.Finish();
    budget -= std::min(budget, table.values.size());
    if (group.RunnerCount() > 0) group.ColumnCount = table.controls + 3;
    event.GroupTables.push_back(std::move(table));
  };
  std::size_t next = 0;  // the group whose line comes next
  reader = TextLineReader(text);
  while (reader.Next(line)) {
    if (IsGroupLine(line)) {
      if (next > 0) finish(event.Groups[next - 1]);
      GroupInfo& group = event.Groups[next++];
      if (budget < kGroupEntryCost) throw FormatError("tables too large");
      budget -= kGroupEntryCost;
      builder.Start(NumberOfControls(group.ControlsText), group.RunnerCount(), budget);
    } else if (next > 0) {
      builder.AddRunner(line);
    }
  }
  finish(event.Groups.back());
  return event;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, ReadFailure& failure) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    failure = {ReadFailureKind::kNotFound, {}};
    return false;
  }
  if (error) {
    failure = {ReadFailureKind::kCannotOpen, error.message()};
    return false;
  }
  if (status.type() == fs::file_type::directory) {
    failure = {ReadFailureKind::kFolder, {}};
    return false;
  }
  // Opening a pipe or a device could block or never end; only plain files are read.
  if (status.type() != fs::file_type::regular) {
    failure = {ReadFailureKind::kNotRegular, {}};
    return false;
  }
  // A results file is a few megabytes; reading one of gigabytes could exhaust memory.
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > kMaxFileBytes) {
    failure = {ReadFailureKind::kTooLarge, {}};
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    failure = {ReadFailureKind::kCannotOpen, std::strerror(errno)};
    return false;
  }
  try {
    bytes.clear();
    if (!error) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      // The size seen before is only a claim: a file that grows while it is read, or one
      // of the system's that has no size, stops here.
      if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxFileBytes) {
        bytes = std::string();
        failure = {ReadFailureKind::kTooLarge, {}};
        return false;
      }
      bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
  } catch (const std::bad_alloc&) {
    bytes = std::string();
    failure = {ReadFailureKind::kOutOfMemory, {}};
    return false;
  } catch (const std::length_error&) {
    bytes = std::string();
    failure = {ReadFailureKind::kTooLarge, {}};
    return false;
  }
  if (in.bad()) {
    failure = {ReadFailureKind::kReadFailed, std::strerror(errno)};
    return false;
  }
  return true;
}

LoadOutcome LoadEventFile(const std::string& path) {
  LoadOutcome outcome;
  std::string bytes;
  if (!ReadFileBytes(path, bytes, outcome.failure)) {
    const bool memory = outcome.failure.kind == ReadFailureKind::kOutOfMemory;
    outcome.status = memory ? LoadOutcome::Status::kOutOfMemory : LoadOutcome::Status::kReadError;
    return outcome;
  }
  if (bytes.empty()) {
    outcome.status = LoadOutcome::Status::kFormatError;
    outcome.formatDetail = kEmptyFileDetail;
    return outcome;
  }
  // The format is told by the bytes; QLX keeps its own reading and its first look.
  const bool qlx = formats::DetectFormat(bytes) == formats::Format::kQlx;
  if (qlx && !LooksLikeResultsFile(bytes)) {
    outcome.status = LoadOutcome::Status::kFormatError;
    return outcome;
  }
  // The one error guard of the read: whatever goes wrong from here is a format error,
  // except memory running out, which says nothing about the file.
  try {
    if (qlx) {
      outcome.event = ReadEventText(bytes);
    } else if (!ImportEventBytes(bytes, outcome.event, outcome.formatDetail)) {
      outcome.event = LoadedEvent();
      outcome.status = LoadOutcome::Status::kFormatError;
      return outcome;
    }
    outcome.status = LoadOutcome::Status::kLoaded;
  } catch (const std::bad_alloc&) {
    outcome.event = LoadedEvent();
    outcome.status = LoadOutcome::Status::kOutOfMemory;
  } catch (const std::exception&) {
    outcome.event = LoadedEvent();
    outcome.status = LoadOutcome::Status::kFormatError;
  }
  return outcome;
}

std::string ReadFailureMessage(const ReadFailure& failure, const std::string& pathForDisplay) {
  std::string reason;
  switch (failure.kind) {
    case ReadFailureKind::kNotFound: reason = "файл не найден"; break;
    case ReadFailureKind::kFolder: reason = "это папка, а не файл"; break;
    case ReadFailureKind::kNotRegular: reason = "это не обычный файл (канал, устройство или сокет)"; break;
    case ReadFailureKind::kCannotOpen: reason = "файл не открывается"; break;
    case ReadFailureKind::kReadFailed: reason = "ошибка чтения"; break;
    case ReadFailureKind::kTooLarge: reason = "файл слишком велик"; break;
    case ReadFailureKind::kOutOfMemory: reason = "недостаточно памяти"; break;
  }
  if (!failure.systemMessage.empty()) reason += " (" + failure.systemMessage + ")";
  return "Не удалось прочитать файл \"" + pathForDisplay + "\": " + reason;
}

}  // namespace tavrino
