/*
 * Loads a results file into a LoadedEvent and words the message for a load that failed.
 * LoadEventFile reads the bytes and tells the format from them: QLX goes through ReadEventText,
 * any other format through ImportEventBytes, and what these throw becomes a status in LoadOutcome.
 * ReadEventLines and ReadEventText apply the same rules to split lines and to raw bytes, first
 * recording each group's line range, then building the tables under one shared entry budget.
 * LoadFailureMessage turns the outcome into text, handing a group that did not fit to
 * TableLimitMessage.
 */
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
#include "data/formats/read_messages.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/event_import.h"
#include "tableviewer/core/format_error.h"
#include "tableviewer/core/header_columns.h"
#include "tableviewer/core/results_file_check.h"
#include "tableviewer/core/text_lines.h"
#include "platform/core/text_cut.h"

namespace tavrino {
namespace {

// Counted from 0, so this is the fifth line; a file must have more lines than this number to be
// read at all.
constexpr std::size_t kTitleLine = 4;
// Line indexes are ints, as in the group records.
constexpr std::size_t kMaxLines = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

// Whether any group of the event holds a runner.
constexpr const char* kFormatErrorText = "Ошибка в формате файла";

// Looks at the finished tables. LoadEventFile needs it because group lines without any runner line
// parse without an error.
bool HasRunner(const LoadedEvent& event) {
  for (const GroupTable& table : event.GroupTables) {
    if (table.RunnerCount() > 0) return true;
  }
  return false;
}

// A count with its thousands apart ("8 388 608", "8,388,608").
std::string Grouped(std::size_t count, char separator) {
  std::string digits = std::to_string(count);
  // Works from the right, so an insertion never shifts the positions still to come: 8388608
  // becomes 8388,608 at 4, then 8,388,608 at 1. Stopping at 3 keeps a separator from landing in
  // front of the first digit.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, separator);
  return digits;
}

}  // namespace

std::string TableLimitMessage(const TableLimit& limit, const std::string& pathForDisplay,
                              formats::MessageLanguage language) {
  // The sentence's words in each language, in their order around the names and numbers.
  struct Words {
    // The fragments carry their own spaces and quotes, and both tables below fill them by
    // position, so a reordered field must be moved in both languages.
    const char* file;
    const char* beforeGroup;
    const char* afterGroup;
    const char* afterRunners;
    const char* afterControls;
    const char* afterCells;
    const char* takenBefore;
    char thousands;
  };
  static constexpr Words kEnglish = {"File",
                                     " is too large for the tables: group \"",
                                     "\" (",
                                     " runners, ",
                                     " controls) needs ",
                                     " table cells, and the tables of all groups together hold at most ",
                                     ", of which the groups before it take ",
                                     ','};
  static constexpr Words kRussian = {"Файл",
                                     " слишком велик для таблиц: группе «",
                                     "» (",
                                     " участников, ",
                                     " КП) нужно ",
                                     " ячеек таблицы, а таблицы всех групп вместе вмещают не более ",
                                     ", из них группы перед ней занимают ",
                                     ' '};
  const Words& words = language == formats::MessageLanguage::kEnglish ? kEnglish : kRussian;
  const auto count = [&words](std::size_t value) { return Grouped(value, words.thousands); };
  std::string message = words.file;
  if (!pathForDisplay.empty()) message += " \"" + pathForDisplay + "\"";
  message += words.beforeGroup;
  // The name is cut as UTF-8, so the caller converts it first, as LoadEventFile does.
  message += platform::CutText(limit.group, platform::TextEncoding::kUtf8, platform::kQuotedTextCharacters);
  message += words.afterGroup + count(static_cast<std::size_t>(limit.runners));
  message += words.afterRunners + std::to_string(limit.controls);
  message += words.afterControls + count(limit.needed);
  message += words.afterCells + count(kMaxTableEntries);
  // For the first group left equals the whole limit, since the builder adds the group's own 32
  // entries back before reporting, and the clause about earlier groups is dropped.
  if (limit.left < kMaxTableEntries) message += words.takenBefore + count(kMaxTableEntries - limit.left);
  return message + ".";
}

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
    // Keeps count + 1, stored below as FirstLine, within an int.
    if (count >= kMaxLines) throw FormatError("too many lines");
    if (count == kTitleLine) event.EventTitle.assign(line);
    if (!IsGroupLine(line)) {
      // Only lines ahead of the first group can describe the columns, as in BuildGroupTables.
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
  // After the loop count is the number of lines, no longer an index.
  if (count <= kTitleLine) throw FormatError("fewer than five lines");
  if (event.Groups.empty()) throw FormatError("no group line");
  event.Groups.back().LastLine = static_cast<int>(count) - 1;

  // The second reading feeds every runner line to the table of its group.
  event.GroupTables.reserve(event.Groups.size());
  std::size_t budget = kMaxTableEntries;
  GroupTableBuilder builder;
  builder.SetColumns(header.Columns());
  // Must run before the next group's TakeGroupEntries and Start: it charges this table to the
  // budget, and Start discards the builder's current table. ColumnCount comes from the finished
  // table because the first runner line may raise the announced controls; 10 controls give 13
  // columns.
  const auto finish = [&](GroupInfo& group) {
    GroupTable table = builder.Finish();
    budget -= std::min(budget, table.values.size());
    if (group.RunnerCount() > 0) group.ColumnCount = table.controls + 3;
    event.GroupTables.push_back(std::move(table));
  };
  std::size_t next = 0;  // the group whose line comes next
  // Starts again at the first line. The same text cut by the same rules yields the same group
  // lines, so next stays within Groups and each group gets exactly the runner lines counted for
  // it.
  reader = TextLineReader(text);
  while (reader.Next(line)) {
    if (IsGroupLine(line)) {
      if (next > 0) finish(event.Groups[next - 1]);
      GroupInfo& group = event.Groups[next++];
      TakeGroupEntries(budget, group);
      builder.Start(group.GroupName, NumberOfControls(group.ControlsText), group.RunnerCount(), budget);
    } else if (next > 0) {
      builder.AddRunner(line);
    }
  }
  // No group line follows the last group, so it is closed here.
  finish(event.Groups.back());
  return event;
}

LoadOutcome LoadEventFile(const std::string& path, EventSource source) {
  LoadOutcome outcome;
  std::string bytes;
  if (!formats::ReadFileBytes(path.c_str(), bytes, outcome.error)) {
    const bool memory = outcome.error.failure == formats::ReadFailure::kOutOfMemory;
    outcome.status = memory ? LoadOutcome::Status::kOutOfMemory : LoadOutcome::Status::kReadError;
    return outcome;
  }
  if (bytes.empty()) {
    // The status is still the initial kFormatError, so an empty file is reported as a format error
    // with this reason.
    outcome.error.failure = formats::ReadFailure::kEmpty;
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
    } else if (!ImportEventBytes(bytes, outcome.event, outcome.error, source)) {
      outcome.event = LoadedEvent();
      switch (outcome.error.failure) {
        case formats::ReadFailure::kOutOfMemory: outcome.status = LoadOutcome::Status::kOutOfMemory; break;
        // Too large counts as a read error here too, so LoadFailureMessage does not call the
        // file's format wrong.
        case formats::ReadFailure::kTooLarge: outcome.status = LoadOutcome::Status::kReadError; break;
        default: outcome.status = LoadOutcome::Status::kFormatError; break;
      }
      return outcome;
    }
    outcome.status = LoadOutcome::Status::kLoaded;
  } catch (const std::bad_alloc&) {
    // This handler has to precede the one for std::exception, which would also catch bad_alloc and
    // blame the file.
    outcome.event = LoadedEvent();
    outcome.error = {};
    outcome.error.failure = formats::ReadFailure::kOutOfMemory;
    outcome.status = LoadOutcome::Status::kOutOfMemory;
    return outcome;
  } catch (const TableLimitError& tooLarge) {
    // Chosen from qlx, not from the event's textEncoding: after a throw the event was never filled
    // and would still say Windows-1251 for an imported file.
    const platform::TextEncoding encoding = qlx ? platform::TextEncoding::kCp1251 : platform::TextEncoding::kUtf8;
    outcome.event = LoadedEvent();
    outcome.status = LoadOutcome::Status::kFormatError;
    outcome.tableLimit = tooLarge.Limit();
    outcome.tableLimit->group = platform::ToUtf8(tooLarge.Limit().group, encoding);
    return outcome;
  } catch (const std::exception&) {
    outcome.event = LoadedEvent();
    outcome.status = LoadOutcome::Status::kFormatError;
    return outcome;
  }
  // Mainly for QLX, as ImportEventBytes already refuses an event without runners. The status was
  // kLoaded and is taken back.
  if (!HasRunner(outcome.event)) {
    outcome.event = LoadedEvent();
    outcome.error.failure = formats::ReadFailure::kNoRunners;
    outcome.status = LoadOutcome::Status::kFormatError;
  }
  return outcome;
}

std::string LoadFailureMessage(const LoadOutcome& outcome, const std::string& pathForDisplay,
                               formats::MessageLanguage language) {
  // Comes first because such an outcome also has kFormatError and would otherwise lose the group
  // and the numbers.
  if (outcome.tableLimit) return TableLimitMessage(*outcome.tableLimit, pathForDisplay, language);
  if (outcome.status == LoadOutcome::Status::kFormatError) {
    const std::string reason = formats::ReadErrorReason(outcome.error, language);
    // The file is named, as in every other message.
    const bool english = language == formats::MessageLanguage::kEnglish;
    std::string message = english ? "Error in the format of file" : kFormatErrorText;
    if (!pathForDisplay.empty()) message += " \"" + pathForDisplay + "\"";
    return reason.empty() ? message : message + ": " + reason;
  }
  formats::ReadError error = outcome.error;
  // The status decides: the copied error is made to agree with it before the message is chosen.
  if (outcome.status == LoadOutcome::Status::kOutOfMemory) error.failure = formats::ReadFailure::kOutOfMemory;
  return formats::ReadErrorMessage(error, pathForDisplay, language);
}

}  // namespace tavrino
