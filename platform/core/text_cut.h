#pragma once
// Cutting a text that is shown (a caption, a label, a list entry, a message) to a length
// the screen and the window system can take, with an ellipsis where it was cut.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/text_encoding.h"

namespace platform {

/// Characters of a text shown in a caption, label, list or message.
inline constexpr std::size_t kShownTextCharacters = 256;

/// Characters of a text quoted inside a message.
inline constexpr std::size_t kQuotedTextCharacters = 80;

/// text (held in encoding) when it has at most maxCharacters characters; otherwise its
/// first maxCharacters - 1 characters and an ellipsis ("…", in the same encoding). A UTF-8
/// character is never split; bytes that are not UTF-8 count one each.
std::string CutText(std::string_view text, TextEncoding encoding, std::size_t maxCharacters = kShownTextCharacters);

}  // namespace platform
