/*
 * Builds the page's data by appending to one string, without a tree in between. PageDataJson walks
 * the groups and their tables side by side, pairs each with its runners in the source event where
 * there is one, and lets AppendClass write the class. Classes and runners are arrays without keys,
 * so the order of the appends is itself the format the page's script relies on. Tables count their
 * rows from 1, while the source runners and the losses count from 0. Text from the tables is
 * converted to UTF-8 first; text from the source event is appended as it is.
 */
#include "web/page/page_data.h"

#include <charconv>
#include <cmath>

#include "data/analysis/leg_analysis.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/split_time.h"

namespace web {
namespace {

void AppendInteger(std::string& out, long long value) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room. to_chars writes no terminating zero, hence the append by range.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

// A time of the table in whole seconds, or -1 where Tavrino has none.
long long TableSeconds(double value) {
  // Written as !(value >= 0) and not value < 0, so that a NaN also gives -1. A present 61.5 is
  // rounded to 62.
  if (!tavrino::IsPresentTime(value) || !(value >= 0)) return -1;
  return std::llround(value);
}

// The runners of the file behind a group's rows, or none (a QLX file's).
struct GroupRunners {
  // Both pointers are set together or not at all. With none set size() is 0, so callers must check
  // it before they index.
  const formats::EventClass* eventClass = nullptr;
  const std::vector<std::size_t>* rows = nullptr;  ///< row r is eventClass->runners[(*rows)[r - 1]]

  std::size_t size() const { return rows != nullptr ? rows->size() : 0; }
  const formats::Runner& operator[](std::size_t i) const { return eventClass->runners[(*rows)[i]]; }
};

void AppendCodes(std::string& out, const GroupRunners& runners) {
  out += '[';
  // The codes of the first runner who has them stand for the course.
  for (std::size_t i = 0; i < runners.size(); ++i) {
    if (runners[i].controlCodes.empty()) continue;
    std::string_view codes = runners[i].controlCodes;
    bool first = true;
    // "31;45;100" gives three strings. A semicolon at the end adds no entry, while two in a row
    // give an empty string between them. In the last round end is npos, and substr then takes all
    // that is left.
    while (!codes.empty()) {
      const std::size_t end = codes.find(';');
      if (!first) out += ',';
      first = false;
      AppendJsonString(out, codes.substr(0, end));
      codes = end == std::string_view::npos ? std::string_view() : codes.substr(end + 1);
    }
    break;
  }
  out += ']';
}

void AppendLosses(std::string& out, const analysis::RunnerLoss* loss, int legs) {
  out += '[';
  for (int l = 0; l < legs; ++l) {
    if (l > 0) out += ',';
    // The order of the tests matters: the pointer, then the length, then the leg itself. A runner
    // without an analysis, or with a shorter one, still gets legs entries, so the array lines up
    // with the leg times.
    if (loss == nullptr || static_cast<std::size_t>(l) >= loss->legs.size() || !loss->legs[l].known) {
      out += "null";
      continue;
    }
    const analysis::LegLoss& leg = loss->legs[static_cast<std::size_t>(l)];
    const long long seconds = std::llround(leg.loss);
    // The sign carries the mistake flag: a loss of 42.4 s is written as 42, or as -42 when the leg
    // is a mistake.
    AppendInteger(out, leg.mistake ? -seconds : seconds);
  }
  out += ']';
}

void AppendClass(std::string& out, const tavrino::GroupInfo& group, const tavrino::GroupTable& table,
                 platform::TextEncoding encoding, const GroupRunners& runners) {
  // For strings held in the file's encoding: the group's name, the runner's name and the status
  // text. The club comes from the source event and goes to AppendJsonString directly.
  const auto text = [&](const std::string& value) { AppendJsonString(out, platform::ToUtf8(value, encoding)); };
  out += '[';
  text(group.GroupName);
  out += ',';
  AppendInteger(out, table.controls);
  out += ',';
  // A forked class's variant has the length of its runners' course.
  AppendInteger(out, runners.size() > 0 ? formats::CourseLength(*runners.eventClass, runners[0]) : 0);
  out += ',';
  AppendCodes(out, runners);
  out += ",[";
  // A table without runners is not analysed; the runner loop below is then empty as well.
  const analysis::LossAnalysis losses =
      table.RunnerCount() > 0 ? tavrino::AnalyseGroupTable(table) : analysis::LossAnalysis{};
  const int legs = table.controls + 1;
  for (int r = 1; r <= table.RunnerCount(); ++r) {
    if (r > 1) out += ',';
    const formats::Runner* runner = nullptr;
    // Row r of the table is source runner r - 1. Where the source has fewer runners the pointer
    // stays null, and the fields below fall back on the table or on "none".
    if (static_cast<std::size_t>(r - 1) < runners.size()) runner = &runners[static_cast<std::size_t>(r - 1)];
    out += '[';
    text(table.Name(r));
    out += ',';
    AppendJsonString(out, runner != nullptr ? std::string_view(runner->club) : std::string_view());
    out += ',';
    if (runner != nullptr) {
      AppendInteger(out, static_cast<int>(runner->status));
    } else {
      // The table holds a status text for some rows only, so a row without one gets an empty
      // string and the field keeps its place.
      const auto status = table.statuses.find(r);
      if (status != table.statuses.end()) {
        text(status->second);
      } else {
        out += "\"\"";
      }
    }
    out += runner != nullptr && runner->notCompeting ? ",1," : ",0,";
    // A runner outside the competition keeps the valid result it is not ranked by.
    const bool validResult = table.IsRanked(r) || (runner != nullptr && runner->notCompeting && runner->ok);
    // Entry 1 of a row is its result. A runner without a valid result gets -1 even if the table
    // holds a time there.
    AppendInteger(out, validResult ? TableSeconds(table.At(r, 1)) : -1);
    out += ',';
    AppendInteger(out, runner != nullptr && runner->startClock >= 0 ? runner->startClock : -1);
    out += ",[";
    for (int l = 0; l < legs; ++l) {
      if (l > 0) out += ',';
      AppendInteger(out, TableSeconds(table.At(r, tavrino::LegTimeEntry(l))));
    }
    out += "],";
    const std::size_t index = static_cast<std::size_t>(r - 1);
    AppendLosses(out, index < losses.runners.size() ? &losses.runners[index] : nullptr, legs);
    out += ']';
  }
  out += "]]";
}

}  // namespace

// Works byte by byte: the bytes of multi-byte UTF-8 characters are copied unchanged, except for
// the two separators. Each continue inside the switch goes on to the next byte of the loop and so
// skips the copy at its end.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Made unsigned because a plain char may be signed: bytes from 0x80 up would then be negative,
    // count as control characters and index kHex below zero.
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    // U+2028 and U+2029 are E2 80 A8 / E2 80 A9.
    if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Two bytes are skipped here and the third by the loop's own step.
      i += 2;
      continue;
    }
    if (byte < 0x20 || byte == '<' || byte == '>' || byte == '&' || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
      continue;
    }
    out += static_cast<char>(byte);
  }
  out += '"';
}

std::string PageDataJson(const tavrino::LoadedEvent& loaded) {
  const formats::Event* event = loaded.source.get();
  std::string out;
  out.reserve(1024 + loaded.GroupTables.size() * 256);
  out += "{\"version\":";
  AppendInteger(out, kPageDataVersion);
  out += ",\"title\":";
  AppendJsonString(out, platform::ToUtf8(loaded.EventTitle, loaded.textEncoding));
  out += ",\"classes\":[";
  // Stops at the shorter of the two lists, as both are indexed with g.
  for (std::size_t g = 0; g < loaded.Groups.size() && g < loaded.GroupTables.size(); ++g) {
    if (g > 0) out += ',';
    GroupRunners runners;
    // If any of these tests fails, runners stays empty and the class is written from its table
    // alone.
    if (event != nullptr && g < loaded.GroupSources.size() &&
        loaded.GroupSources[g].eventClass < event->classes.size()) {
      runners.eventClass = &event->classes[loaded.GroupSources[g].eventClass];
      runners.rows = &loaded.GroupSources[g].runners;
    }
    AppendClass(out, loaded.Groups[g], loaded.GroupTables[g], loaded.textEncoding, runners);
  }
  out += ']';
  // The reader's notes on the file, in both of the page's languages.
  if (event != nullptr && !event->notes.empty()) {
    out += ",\"notes\":[";
    for (std::size_t n = 0; n < event->notes.size(); ++n) {
      if (n > 0) out += ',';
      out += '[';
      AppendJsonString(out, formats::NoteText(event->notes[n], formats::NoteLanguage::kEnglish));
      out += ',';
      AppendJsonString(out, formats::NoteText(event->notes[n], formats::NoteLanguage::kRussian));
      out += ']';
    }
    out += "],\"notesCount\":[";
    AppendJsonString(out, formats::NoteCountText(event->notes.size(), formats::NoteLanguage::kEnglish));
    out += ',';
    AppendJsonString(out, formats::NoteCountText(event->notes.size(), formats::NoteLanguage::kRussian));
    out += ']';
  }
  out += '}';
  return out;
}

}  // namespace web
