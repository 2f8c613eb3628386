#pragma once
// The page's script, styles and template, built in from web/script.

#include <string_view>

namespace web {

/// The page's script: the logic module followed by the page module, as one inline script.
std::string_view PageScript();
/// The page's style sheet.
std::string_view PageStyle();
/// The page's HTML with the places the writer fills (@LANG@, @TITLE@, @POLICY@, @STYLE@,
/// @DATA@, @SCRIPT@).
std::string_view PageTemplate();
/// SHA-256 of PageScript() and of PageStyle(), 64 lower-case hex digits each.
std::string_view PageScriptSha256();
std::string_view PageStyleSha256();

}  // namespace web
