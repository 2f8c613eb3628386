#include "tableviewer/core/split_time_text.h"

#include <cmath>
#include <cstdlib>

namespace tavrino {
namespace {

// Whole seconds of a time. Milliseconds are rounded first so that a sum such as 306.9999999
// still shows as 307, and are then dropped.
long long WholeSeconds(SplitTime time) {
  if (!(time > 0)) return 0;
  if (time > 1e12) time = 1e12;
  return std::llround(time * 1000.0) / 1000;
}

// The grid formats tens of thousands of cells at a time; digits are written by hand
// rather than through a formatting library.
void AppendNumber(std::string& text, long long number) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) text += digits[--count];
}

void AppendTwoDigits(std::string& text, long long number) {
  text += static_cast<char>('0' + number / 10);
  text += static_cast<char>('0' + number % 10);
}

// Tenths of a time, rounded: the file's tenths come back as they were written.
long long WholeTenths(SplitTime time) {
  if (!(time > 0)) return 0;
  if (time > 1e12) time = 1e12;
  return std::llround(time * 10.0);
}

void AppendTenth(std::string& text, SplitTime time, TimeDigits digits) {
  if (digits != TimeDigits::kTenths) return;
  text += '.';
  text += static_cast<char>('0' + WholeTenths(time) % 10);
}

// The whole seconds a text shows: with tenths, those of the rounded tenths.
long long ShownSeconds(SplitTime time, TimeDigits digits) {
  return digits == TimeDigits::kTenths ? WholeTenths(time) / 10 : WholeSeconds(time);
}

}  // namespace

void AppendSplitTime(std::string& text, SplitTime time, TimeDigits digits) {
  if (digits == TimeDigits::kTenths ? ShownSeconds(time, digits) > 3599 : time > 3599.0) {
    AppendResultTime(text, time, digits);
    return;
  }
  const long long seconds = ShownSeconds(time, digits);
  AppendNumber(text, seconds / 60);
  text += ':';
  AppendTwoDigits(text, seconds % 60);
  AppendTenth(text, time, digits);
}

void AppendResultTime(std::string& text, SplitTime time, TimeDigits digits) {
  const long long seconds = ShownSeconds(time, digits);
  AppendNumber(text, seconds / 3600);
  text += ':';
  AppendTwoDigits(text, seconds / 60 % 60);
  text += ':';
  AppendTwoDigits(text, seconds % 60);
  AppendTenth(text, time, digits);
}

void AppendPlaceText(std::string& text, int place) {
  text += " (";
  AppendNumber(text, std::llabs(static_cast<long long>(place)));
  text += ')';
}

std::string FormatSplitTime(SplitTime time, TimeDigits digits) {
  std::string text;
  AppendSplitTime(text, time, digits);
  return text;
}

}  // namespace tavrino
