#include "tableviewer/core/results_file_check.h"

namespace tavrino {

bool LooksLikeResultsFile(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  constexpr std::string_view kVersion = "Version";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  // Blank lines, blanks and tabs may stand before the version line.
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  return bytes.substr(start, kVersion.size()) == kVersion;
}

}  // namespace tavrino
