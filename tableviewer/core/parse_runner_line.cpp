#include "tableviewer/core/parse_runner_line.h"

#include <vector>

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

struct Token {
  std::string_view text;
  std::size_t offset;  ///< 0-based byte offset in the line as given
};

// Only the blank separates tokens; other control characters stay inside them.
std::vector<Token> BlankTokens(std::string_view line) {
  std::vector<Token> tokens;
  const std::string_view trimmed = TrimEdges(line);
  const std::size_t base = trimmed.empty() ? 0 : static_cast<std::size_t>(trimmed.data() - line.data());
  std::size_t at = 0;
  while (at < trimmed.size()) {
    const std::size_t start = trimmed.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = trimmed.find(' ', start);
    if (end == std::string_view::npos) end = trimmed.size();
    tokens.push_back({trimmed.substr(start, end - start), base + start});
    at = end;
  }
  return tokens;
}

// The number of leading tokens that form the name by the blank rule.
std::size_t NameTokenCount(const std::vector<Token>& tokens) {
  if (tokens.empty()) return 0;
  std::size_t count = 1;
  while (count < tokens.size() && StartsNameWord(tokens[count].text)) ++count;
  return count;
}

void Pad(SplitArray& result, int controls) {
  const std::size_t wanted = controls > 0 ? static_cast<std::size_t>(controls) + 3 : 3;
  while (result.Size() < wanted) result.times.push_back(MissingTime);
}

SplitArray ByBlankRule(const std::vector<Token>& tokens, int controls) {
  SplitArray result;
  result.times.reserve(controls > 0 ? static_cast<std::size_t>(controls) + 2 : 2);
  const std::size_t nameTokens = NameTokenCount(tokens);
  for (std::size_t i = 0; i < nameTokens; ++i) {
    if (i > 0) result.name += ' ';
    result.name.append(tokens[i].text);
  }
  for (std::size_t i = nameTokens; i < tokens.size(); ++i) result.times.push_back(ReadTimeText(tokens[i].text));
  Pad(result, controls);
  return result;
}

// The text of the columns [first, first + width) (1-based), as far as the line reaches.
std::string_view ColumnText(std::string_view line, int first, int width) {
  const std::size_t start = static_cast<std::size_t>(first - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(width));
}

}  // namespace

SplitArray ParseRunnerLine(std::string_view line, int controls) { return ByBlankRule(BlankTokens(line), controls); }

SplitArray ParseRunnerLine(std::string_view line, int controls, const RunnerColumns& columns) {
  const std::vector<Token> tokens = BlankTokens(line);
  const std::size_t nameTokens = NameTokenCount(tokens);
  const std::size_t resultStart = static_cast<std::size_t>(columns.resultColumn - 1);
  const std::size_t splitsStart = static_cast<std::size_t>(columns.splitsColumn - 1);

  // The blank rule misreads a line only where the result column holds no time: then a
  // status word there joins the name, or the first leg becomes the result.
  bool nameReachesResult = false;
  for (std::size_t i = 1; i < nameTokens; ++i) nameReachesResult |= tokens[i].offset >= resultStart;
  const bool resultFromLegs = nameTokens < tokens.size() && tokens[nameTokens].offset >= splitsStart;
  const std::string_view resultText = TrimEdges(ColumnText(line, columns.resultColumn, columns.resultWidth));
  const bool resultIsTime = !resultText.empty() && IsPresentTime(ReadTimeText(resultText));
  if (resultIsTime || !(nameReachesResult || resultFromLegs) || splitsStart < resultStart) {
    return ByBlankRule(tokens, controls);
  }

  SplitArray result;
  for (const Token& token : tokens) {
    if (token.offset >= resultStart) break;
    if (!result.name.empty()) result.name += ' ';
    result.name.append(token.text);
  }
  result.status.assign(resultText);
  result.times.push_back(MissingTime);
  for (const Token& token : tokens) {
    if (token.offset >= splitsStart) result.times.push_back(ReadTimeText(token.text));
  }
  Pad(result, controls);
  return result;
}

}  // namespace tavrino
