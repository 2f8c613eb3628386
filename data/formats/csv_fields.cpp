#include "data/formats/csv_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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

#if defined(__SSE2__)
// One bit per byte of the 64 at data, set where the byte is wanted (the four parts written
// out: a loop of them is not unrolled at -O2).
inline std::uint64_t Matches(const __m128i (&chunk)[4], __m128i wanted) {
  const auto part = [&chunk, wanted](int k) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk[k], wanted)))};
  };
  return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
}

// Whether any of the 64 bytes is one or the other.
inline bool AnyOf(const __m128i (&chunk)[4], __m128i one, __m128i other) {
  const auto part = [&chunk, one, other](int k) {
    return _mm_or_si128(_mm_cmpeq_epi8(chunk[k], one), _mm_cmpeq_epi8(chunk[k], other));
  };
  return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(part(0), part(1)), _mm_or_si128(part(2), part(3)))) != 0;
}
#endif

}  // namespace

void CsvFields::Cut(std::string_view line) {
  std::size_t pos = 0;
  // A line given alone ends at its end: a LF inside it is text, as the quoted cut reads it.
  if (line.find('\n') == std::string_view::npos) {
    CutLine(line, pos);
    return;
  }
  CutQuoted(line);
}

std::string_view CsvFields::CutLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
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
  if (quoted) CutQuoted(line);
  return line;
}

// Cuts the line of text at start into fields at its separators and returns where its LF
// (or the end of text) is; kQuoted, with the fields unfinished, when it holds a quote.
std::size_t CsvFields::CutPlain(std::string_view text, std::size_t start) {
  const char* const data = text.data();
  const std::size_t n = text.size();
  base_ = data + start;
  count_ = 0;
  tooMany_ = false;
  std::size_t count = 0;
  std::size_t i = start;
#if defined(__SSE2__)
  // Sixteen bytes at a time, four at once: a bit per byte for the separators, the LF and
  // any quote, and the separators' offsets taken from their bits.
  const __m128i separators = _mm_set1_epi8(separator_);
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('"');
  for (; i + 64 <= n; i += 64) {
    __m128i chunk[4];
    for (int k = 0; k < 4; ++k) chunk[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
    // Most chunks hold neither the line's LF nor a quote: one test says so.
    std::uint64_t lfs = 0;
    std::uint64_t before = ~std::uint64_t{0};
    if (AnyOf(chunk, lf, quote)) {
      lfs = Matches(chunk, lf);
      // Only the bytes before the line's LF belong to it.
      if (lfs != 0) before = (lfs & (0 - lfs)) - 1;
      if ((Matches(chunk, quote) & before) != 0) return kQuoted;
    }
    std::uint64_t bits = Matches(chunk, separators) & before;
    count_ = count;
    std::uint32_t* const ends = Room(64 + 1);
    const auto offset = static_cast<std::uint32_t>(i - start);
    while (bits != 0) {
      ends[count++] = offset + static_cast<std::uint32_t>(std::countr_zero(bits));
      bits &= bits - 1;
    }
    // A line of more fields than any export has keeps its ends within bounds.
    if (count > kMaxFields) {
      tooMany_ = true;
      count = kMaxFields;
    }
    if (lfs != 0) {
      const std::size_t end = i + static_cast<std::size_t>(std::countr_zero(lfs));
      ends[count++] = static_cast<std::uint32_t>(end - start);
      count_ = count;
      return end;
    }
  }
#endif
  count_ = count;
  const char separator = separator_;
  for (; i < n && data[i] != '\n'; ++i) {
    if (data[i] == '"') return kQuoted;
    if (data[i] == separator) {
      Room(1)[count_] = static_cast<std::uint32_t>(i - start);
      if (count_ < kMaxFields) {
        ++count_;
      } else {
        tooMany_ = true;
      }
    }
  }
  Room(1)[count_] = static_cast<std::uint32_t>(i - start);
  ++count_;
  return i;
}

// A field that starts with a quote runs to the closing one, and whatever follows it up to
// the next separator is dropped; the line is unquoted into storage_, each field followed
// by a separator, and the fields are cut there.
void CsvFields::CutQuoted(std::string_view line) {
  count_ = 0;
  tooMany_ = false;
  storage_.clear();
  storage_.reserve(line.size() + 1);
  std::size_t pos = 0;
  for (;;) {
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
      const std::size_t end = line.find(separator_, pos);
      pos = end == std::string_view::npos ? line.size() : end;
    } else {
      const std::size_t end = line.find(separator_, pos);
      storage_.append(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
      pos = end == std::string_view::npos ? line.size() : end;
    }
    Room(1)[count_] = static_cast<std::uint32_t>(storage_.size());
    if (count_ < kMaxFields) {
      ++count_;
    } else {
      tooMany_ = true;
    }
    storage_ += separator_;
    if (pos >= line.size()) break;
    ++pos;  // the separator
  }
  base_ = storage_.data();
}

}  // namespace formats
