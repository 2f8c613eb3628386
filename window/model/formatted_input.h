#pragma once
// The one reading of numbers from text for the QLX format: the C library's formatted
// input (sscanf) restricted to "%d", white space and literal bytes.

#include <cstdint>
#include <span>

namespace virelka {

/// Patterns of the QLX format, as Windows-1251 bytes.
inline constexpr char kVersionPattern[] = "Version %d";
inline constexpr char kTwoNumbersPattern[] = "%d,%d";
inline constexpr char kOneNumberPattern[] = "%d";
inline constexpr char kControlsPattern[] = "%d \xCA\xCF";   // "%d КП"
inline constexpr char kLengthPattern[] = "%d.%d \xEA\xEC";  // "%d.%d км"
inline constexpr char kMinSecPattern[] = "%d:%d";
inline constexpr char kHourMinSecPattern[] = "%d:%d:%d";

/// Reads NUL-terminated text with pattern as sscanf would and returns how many numbers
/// were read into values (in order). In the pattern, "%d" skips white space (space,
/// \t \n \v \f \r) and reads an optional sign and decimal digits; a white-space byte
/// matches any run of white space, none included; any other byte must equal the next
/// byte of the text. Reading stops at the first directive that fails; the rest of the
/// text is ignored. A number outside the signed 32-bit range fails its "%d". Where
/// sscanf would answer EOF (the text ends before the first number) the count is 0.
/// A "%d" beyond the capacity of values stops the reading.
int ScanNumbers(const char* text, const char* pattern, std::span<std::int32_t> values);

}  // namespace virelka
