/*
 * Builds the bytes of a QLX file from an Event in one pass: header lines, title, then for each
 * class a group line followed by its runners. The title and the names share one conversion to
 * Windows-1251, which also cuts them and counts the texts it had to change. Runner lines have
 * fixed columns, so the widths must agree with the header.
 */
#include "data/formats/qlx_writer.h"

#include <algorithm>

#include "data/formats/transliteration.h"

namespace formats {
namespace {

constexpr std::size_t kNameWidth = 26;
constexpr std::size_t kGroupWidth = 10;
constexpr std::size_t kResultWidth = 8;
// Windows-1251 of the units of a group line.
const char kControlsUnit[] = " \xCA\xCF";  // " КП"
const char kLengthUnit[] = " \xEA\xEC";    // " км"

std::string TwoDigits(std::int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string HourMinSec(std::int32_t seconds) {
  return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// Minutes do not carry into hours: 3725 seconds give 62:05.
std::string MinSec(std::int32_t seconds) { return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60); }

// A text without the line ends and blanks that would break a QLX line.
std::string Cp1251(std::string_view utf8, std::size_t maxBytes, int& transliterated) {
  bool changed = false;
  std::string text = TransliterateToCp1251(utf8, changed);
  if (changed) ++transliterated;
  for (char& c : text) {
    // Where char is signed, Cyrillic bytes would compare as negative without the cast and become
    // blanks.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  // One byte is one character here, so the cut splits none; it can leave a blank at the end, hence
  // the trimming afterwards.
  if (text.size() > maxBytes) text.resize(maxBytes);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

QlxText WriteQlx(const Event& event, const std::string& fallbackTitle) {
  QlxText out;
  std::string& bytes = out.bytes;
  // Columns count from 1: the name fills 1 to 26, the result 28 to 35, and the legs start at 37,
  // with a blank at 27 and 36.
  bytes += "Version 1\r\n@NAME 1,26\r\n@RESULT 28,8\r\n@SPLITS 37\r\n";
  std::string title = Cp1251(event.title.empty() ? fallbackTitle : event.title, 255, out.transliterated);
  // The title must not read as a header line, and a file needs one.
  if (title.empty() || title[0] == '@' || title[0] == '#') title.insert(0, "-");
  bytes += title + "\r\n";
  for (const EventClass& eventClass : event.classes) {
    std::string group = Cp1251(eventClass.name, kGroupWidth, out.transliterated);
    // The comma separates the fields of the group line.
    std::replace(group.begin(), group.end(), ',', '.');
    if (group.empty()) group = "-";
    const int controls = std::max(1, ControlCount(eventClass));
    bytes += "#" + group + "," + std::to_string(controls) + kControlsUnit + "," + KilometreText(eventClass.length) +
             kLengthUnit + "\r\n";
    for (const Runner& runner : eventClass.runners) {
      std::string name = Cp1251(runner.name, kNameWidth, out.transliterated);
      if (name.empty()) name = "-";
      name.resize(kNameWidth, ' ');
      // 99:59:59 fills the 8 bytes of the column; 100:00:00 would lose its last digit in the
      // resize.
      const bool valid = runner.ok && runner.result > 0 && runner.result < 100 * 3600;
      std::string result = valid ? HourMinSec(runner.result) : "-";
      result.resize(kResultWidth, ' ');
      bytes += name + " " + result + " ";
      const std::vector<std::int32_t> legs = LegTimes(runner);
      for (std::size_t i = 0; i < legs.size(); ++i) {
        if (i > 0) bytes += ' ';
        // The dash holds the leg's place, so later legs keep their position.
        bytes += legs[i] == kUnknownLeg || legs[i] <= 0 ? "-" : MinSec(legs[i]);
      }
      bytes += "\r\n";
    }
  }
  return out;
}

}  // namespace formats
