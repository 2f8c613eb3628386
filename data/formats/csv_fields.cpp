#include "data/formats/csv_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formats {

void CsvFields::Cut(std::string_view line) {
  count_ = 0;
  // Most exports quote nothing: such a line is cut where it stands, without a copy.
  if (CutPlain(line)) return;
  count_ = 0;
  CutQuoted(line);
}

void CsvFields::Grow(std::size_t more) {
  views_.resize(std::max(count_ + more, std::max<std::size_t>(64, views_.size() * 2)));
}

// The fields of a line without a double quote; false, with the fields unfinished, when the
// line holds one.
bool CsvFields::CutPlain(std::string_view line) {
  const char* const data = line.data();
  const std::size_t n = line.size();
  std::size_t start = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: one compare finds the semicolons, another any quote.
  const __m128i semicolon = _mm_set1_epi8(';');
  const __m128i quote = _mm_set1_epi8('"');
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote)) != 0) return false;
    auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, semicolon)));
    if (bits == 0) continue;
    Reserve(16);
    do {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
      views_[count_++] = std::string_view(data + start, at - start);
      start = at + 1;
      bits &= bits - 1;
    } while (bits != 0);
  }
#endif
  for (; i < n; ++i) {
    if (data[i] == '"') return false;
    if (data[i] == ';') {
      Reserve(1);
      views_[count_++] = std::string_view(data + start, i - start);
      start = i + 1;
    }
  }
  Reserve(1);
  views_[count_++] = std::string_view(data + start, n - start);
  return true;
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
