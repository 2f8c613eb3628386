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

// Windows-1251's no-break space: no blank to either reader, a blank to the eye.
constexpr char kNoBreakSpace = '\xA0';

// Tavrino takes a runner's name as the words up to the first that begins with '<' or a
// byte below it (digits, signs, '#'); Virelka reads the name's column whole. A name both
// read the same way has one blank between words and no such word.
std::string ReadableName(std::string_view text) {
  std::string name;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ') {
      blank = !name.empty();
      continue;
    }
    if (name.empty() || blank) {
      const bool readsAsTime = static_cast<unsigned char>(c) <= '<';
      if (readsAsTime) {
        name += kNoBreakSpace;
      } else if (blank) {
        name += ' ';
      }
      blank = false;
    }
    name += c;
  }
  return name;
}

}  // namespace

QlxText WriteQlx(const Event& event, const std::string& fallbackTitle) {
  QlxText out;
  std::string& bytes = out.bytes;
  std::size_t resultWidth = kResultWidth;
  for (const EventClass& eventClass : event.classes) {
    for (const Runner& runner : eventClass.runners) {
      if (runner.ok && runner.result > 0) resultWidth = std::max(resultWidth, HourMinSec(runner.result).size());
    }
  }
  bytes += "Version 1\r\n@NAME 1,26\r\n@RESULT 28," + std::to_string(resultWidth) + "\r\n@SPLITS " +
           std::to_string(28 + resultWidth + 1) + "\r\n";
  std::string title = Cp1251(event.title.empty() ? fallbackTitle : event.title, 255, out.transliterated);
  // The title must not read as a header line, and a file needs one.
  if (title.empty() || title[0] == '@' || title[0] == '#') title.insert(0, "-");
  bytes += title + "\r\n";
  for (std::size_t classIndex = 0; classIndex < event.classes.size(); ++classIndex) {
    const EventClass& eventClass = event.classes[classIndex];
    std::string group = Cp1251(eventClass.name, kGroupWidth, out.transliterated);
    std::replace(group.begin(), group.end(), ',', '.');
    if (group.empty()) group = "-";
    out.groups.push_back(group);
    const int controls = std::max(1, ControlCount(eventClass));
    bytes += "#" + group + "," + std::to_string(controls) + kControlsUnit + "," + KilometreText(eventClass.length) +
             kLengthUnit + "\r\n";
    for (const Runner& runner : eventClass.runners) {
      std::string plain = Cp1251(runner.name, kNameWidth, out.transliterated);
      if (plain.empty()) plain = "-";
      std::string name = ReadableName(plain);
      if (name.size() > kNameWidth) name.resize(kNameWidth);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      const bool valid = runner.ok && runner.result > 0;
      out.runners.push_back({static_cast<std::uint32_t>(classIndex), valid ? runner.result : 0, name != plain, name,
                             std::string_view(name) == runner.name ? std::string() : std::string(runner.name)});
      name.resize(kNameWidth, ' ');
      std::string result = valid ? HourMinSec(runner.result) : "-";
      result.resize(resultWidth, ' ');
      bytes += name + " " + result + " ";
      const std::vector<std::int32_t> legs = LegTimes(runner);
      for (std::size_t i = 0; i < legs.size(); ++i) {
        if (i > 0) bytes += ' ';
        bytes += legs[i] == kUnknownLeg || legs[i] <= 0 ? "-" : MinSec(legs[i]);
      }
      bytes += "\r\n";
    }
  }
  return out;
}

}  // namespace formats
