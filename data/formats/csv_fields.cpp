#include "data/formats/csv_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formats {

namespace {

constexpr std::size_t kQuoted = static_cast<std::size_t>(-1);

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void CsvFields::Cut(std::string_view line) {
  std::size_t pos = 0;
  // A line given alone ends at its end: a LF inside it is text, as the quoted cut reads it.
  if (line.find('\n') == std::string_view::npos) {
    CutLine(line, pos);
    return;
  }
  count_ = 0;
  CutQuoted(line);
}

std::string_view CsvFields::CutLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  count_ = 0;
  // Most exports quote nothing: such a line is cut where it stands, in the same pass that
  // finds its end. Its CR stays in the last field, which is trimmed when read.
  std::size_t end = CutPlain(text, start);
  const bool quoted = end == kQuoted;
  if (quoted) {
    end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
  }
  pos = end + 1;
  const std::string_view line = WithoutCr(text.substr(start, end - start));
  if (quoted) {
    count_ = 0;
    CutQuoted(line);
  }
  return line;
}

void CsvFields::Grow(std::size_t more) {
  views_.resize(std::max(count_ + more, std::max<std::size_t>(64, views_.size() * 2)));
}

// Cuts the line of text at start into fields at its semicolons and returns where its LF
// (or the end of text) is; kQuoted, with the fields unfinished, when it holds a quote.
std::size_t CsvFields::CutPlain(std::string_view text, std::size_t start) {
  const char* const data = text.data();
  const std::size_t n = text.size();
  std::size_t i = start;
  const auto add = [this, data, &start](std::size_t at) {
    views_[count_++] = std::string_view(data + start, at - start);
    start = at + 1;
  };
#if defined(__SSE2__)
  // Sixteen bytes at a time: one compare each finds the semicolons, the LF and any quote.
  const __m128i semicolon = _mm_set1_epi8(';');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('"');
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    auto quotes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote)));
    auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, semicolon)));
    const auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
    // Only the bytes before the line's LF belong to it.
    const std::uint32_t before = lfs != 0 ? (lfs & (0u - lfs)) - 1 : 0xFFFFu;
    if ((quotes & before) != 0) return kQuoted;
    bits &= before;
    if (bits != 0) {
      Reserve(16);
      do {
        add(i + static_cast<std::size_t>(std::countr_zero(bits)));
        bits &= bits - 1;
      } while (bits != 0);
    }
    if (lfs != 0) {
      const std::size_t end = i + static_cast<std::size_t>(std::countr_zero(lfs));
      Reserve(1);
      add(end);
      return end;
    }
  }
#endif
  for (; i < n && data[i] != '\n'; ++i) {
    if (data[i] == '"') return kQuoted;
    if (data[i] == ';') {
      Reserve(1);
      add(i);
    }
  }
  Reserve(1);
  add(i);
  return i;
}

// A field that starts with a quote runs to the closing one, and whatever follows it up to
// the next semicolon is dropped; the line is unquoted into storage_, which the views then
// point into.
void CsvFields::CutQuoted(std::string_view line) {
  storage_.clear();
  storage_.reserve(line.size());
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t begin = storage_.size();
    if (pos < line.size() && line[pos] == '"') {
      ++pos;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            storage_ += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        storage_ += line[pos++];
      }
      const std::size_t end = line.find(';', pos);
      pos = end == std::string_view::npos ? line.size() : end;
    } else {
      const std::size_t end = line.find(';', pos);
      storage_.append(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
      pos = end == std::string_view::npos ? line.size() : end;
    }
    spans.emplace_back(begin, storage_.size() - begin);
    if (pos >= line.size()) break;
    ++pos;  // the semicolon
  }
  // The views are made only now: storage_ no longer moves.
  Reserve(spans.size());
  for (const auto& [begin, length] : spans) views_[count_++] = std::string_view(storage_).substr(begin, length);
}

}  // namespace formats
