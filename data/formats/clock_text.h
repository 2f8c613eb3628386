#pragma once
// Time texts of the formats, read into whole seconds (fractions truncated).

#include <cstdint>
#include <optional>
#include <string_view>

namespace formats {

/// A clock text: "MM:SS" (the minutes may pass 59), "H:MM:SS", either with a fraction of
/// a second ("MMM:SS.F"), or plain seconds. Blanks around it are ignored. Nothing when
/// the text does not read so.
std::optional<std::int32_t> ReadClockText(std::string_view text);

/// ReadClockText that also gives the fraction's tenths of a second: its first digit (0 to 9),
/// or -1 when the text has no fraction. tenths is set only when the text reads.
std::optional<std::int32_t> ReadClockText(std::string_view text, std::int8_t& tenths);

/// A number of seconds with an optional fraction ("2001", "2001.7"). Nothing when the text
/// does not read so or passes a year's seconds.
std::optional<std::int32_t> ReadSecondsText(std::string_view text);

/// An XML date-time ("2024-05-12T23:58:10+02:00", a fraction and the zone optional, or a
/// time of day alone) as seconds on one scale, so that two of them subtract across
/// midnight. Nothing when the text does not read so.
std::optional<std::int64_t> ReadDateTimeText(std::string_view text);

}  // namespace formats
