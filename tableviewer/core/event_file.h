#pragma once
// Reading a results file into Tavrino's groups, title and tables.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/event.h"
#include "data/formats/file_bytes.h"
#include "data/formats/read_error.h"
#include "data/formats/notes.h"
#include "data/formats/read_messages.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/group_info.h"
#include "tableviewer/core/group_table.h"
#include "platform/core/text_encoding.h"

namespace tavrino {

/// Where a group of a file of another format comes from: a class of the event read and the
/// runners of that class in the group's row order (row r is runners[r - 1]).
struct GroupSource {
  std::size_t eventClass = 0;
  std::vector<std::size_t> runners;
};

/// What one successful read gives: the event title, the groups and their tables.
struct LoadedEvent {
  std::string EventTitle;               ///< the file's fifth line, Windows-1251
  std::vector<GroupInfo> Groups;        ///< in file order
  std::vector<GroupTable> GroupTables;  ///< one per group, same order
  /// The encoding of every text above: Windows-1251 for QLX files, UTF-8 for the others.
  platform::TextEncoding textEncoding = platform::TextEncoding::kCp1251;
  /// What the reader skipped, repaired or found odd (none for a QLX file).
  std::vector<formats::Note> notes;
  /// Per group, the codes of its course's controls in course order where the file gives them
  /// (a runner's punches of the group's control count); empty for QLX files and such groups.
  std::vector<std::vector<std::string>> ControlCodes;
  /// A file of another format: the event as read, which holds what the tables do not (clubs,
  /// statuses, start clocks, lengths, control codes), kept for whatever is made of the loaded
  /// file later; null for QLX files.
  std::shared_ptr<const formats::Event> source;
  /// Per group, where it comes from in source; empty for QLX files.
  std::vector<GroupSource> GroupSources;
};

/// The outcome of loading a file: exactly one of the four.
struct LoadOutcome {
  /// kOutOfMemory: memory ran out while reading or computing; the file may be sound.
  enum class Status { kLoaded, kFormatError, kReadError, kOutOfMemory };
  Status status = Status::kFormatError;
  LoadedEvent event;         ///< filled when kLoaded
  formats::ReadError error;  ///< why, when not kLoaded (kNone for a QLX file Tavrino cannot take)
  /// The group whose table did not fit, its name in UTF-8, when that was the format error.
  std::optional<TableLimit> tableLimit;
};

/// The groups, title and tables of a file's lines. The title is the line with index 4; every
/// non-empty line that begins with '#' (the first five lines included) starts a group. Throws
/// FormatError for fewer than five lines, no group line, or tables that cannot be built.
LoadedEvent ReadEventLines(const std::vector<std::string>& lines);

/// The same from the file's bytes, cut into lines by the rules of TextLineReader. The lines are
/// read twice (groups first, then tables) and never all kept, so memory stays near the size
/// of the file and the tables whatever the number of lines.
LoadedEvent ReadEventText(std::string_view text);

/// Largest file read, 1 GiB; larger files are refused as too large (while reading too).
inline constexpr std::uintmax_t kMaxFileBytes = formats::kMaxFileBytes;

/// Whether a load keeps the event of a file of another format (LoadedEvent::source), for
/// what is made of the loaded file later (the web page); a reader that needs only the tables
/// lets it go once they are made.
enum class EventSource { kDropped, kKept };

/// Reads the file at path and computes everything Tavrino shows of it, in the format its
/// bytes tell. A file that is neither of another format nor plainly a QLX file
/// (LooksLikeResultsFile) is a format error.
LoadOutcome LoadEventFile(const std::string& path, EventSource source = EventSource::kDropped);

/// The message Tavrino gives for a load that failed (UTF-8, Russian, or the language asked
/// for); path is shown as given. A file that is not read at all, memory running out and a
/// file without runners name the file; a format error is "Ошибка в формате файла", with the
/// reason where one is known; a group too large for the tables names the group and the limit.
std::string LoadFailureMessage(const LoadOutcome& outcome, const std::string& pathForDisplay,
                               formats::MessageLanguage language = formats::MessageLanguage::kRussian);

/// Why a group does not fit in the tables, naming the group, its size and the limit, in
/// language; the file is named when pathForDisplay is not empty.
std::string TableLimitMessage(const TableLimit& limit, const std::string& pathForDisplay,
                              formats::MessageLanguage language);

}  // namespace tavrino
