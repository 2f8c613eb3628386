#pragma once
// A hand-built event for the page's tests: clubs, statuses, start clocks, a forked class, a
// relay leg and names that would be markup if the page took them as such.

#include "data/formats/event.h"

namespace web {

/// The name that tries to end the data block and run a script of its own.
inline constexpr const char* kScriptName = "</script><script>window.pwned=1</script>";
/// The name that tries to become an element with a handler.
inline constexpr const char* kImageName = "\"><img src=x onerror=\"window.pwned=2\">";
/// A club of markup, line and paragraph separators and an ampersand.
inline constexpr const char* kClubName =
    "<b>Club</b> & \xE2\x80\xA8"
    "Co\xE2\x80\xA9";

/// The event: "Men 21" (4 runners with start clocks, one mispunched, one not competing),
/// "Women 21" forked into variants A and B, "Relay 1", the hostile names in "Men 21" and
/// one note of markup.
formats::Event SampleEvent();

}  // namespace web
