#include "tableviewer/core/parse_runner_line.h"

#include "tableviewer/core/read_time_text.h"

namespace tavrino {
namespace {

bool IsEdgeCharacter(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimEdges(std::string_view text) {
  while (!text.empty() && IsEdgeCharacter(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsEdgeCharacter(text.back())) text.remove_suffix(1);
  return text;
}

// Words of the name start with letters; '<' (60) and below start a time.
bool StartsNameWord(std::string_view token) { return static_cast<unsigned char>(token.front()) > 60; }

}  // namespace

SplitArray ParseRunnerLine(std::string_view line, int controls) {
  SplitArray result;
  result.times.reserve(controls > 0 ? static_cast<std::size_t>(controls) + 2 : 2);
  std::string_view rest = TrimEdges(line);
  bool haveName = false;
  bool haveResult = false;
  while (!rest.empty()) {
    // Only the blank separates tokens; other control characters stay inside them.
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::size_t end = rest.find(' ');
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);

    if (!haveName) {
      result.name.assign(token);
      haveName = true;
    } else if (!haveResult && StartsNameWord(token)) {
      result.name += ' ';
      result.name.append(token);
    } else {
      haveResult = true;
      result.times.push_back(ReadTimeText(token));
    }
  }
  const std::size_t wanted = controls > 0 ? static_cast<std::size_t>(controls) + 3 : 3;
  while (result.Size() < wanted) result.times.push_back(MissingTime);
  return result;
}

}  // namespace tavrino
