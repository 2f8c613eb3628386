#include "window/model/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/formats/read_error.h"
#include "window/model/leg_times.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace virelka {
namespace {

// Large enough that the system calls and the moves of a partial line cost little, small
// enough that a chunk is still in the cache while its lines are read.
constexpr std::size_t kChunkSize = 256 * 1024;
constexpr std::size_t kBlock = 64;
constexpr std::size_t kSlack = kBlock + 1;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr char kEndOfInput = '\x1A';
// The leg-time readers read whole windows past a line's end.
static_assert(kSlack >= kLegTimePadding + 1);

struct BlockBits {
  std::uint64_t lf;
  std::uint64_t nul;
  std::uint64_t endMark;
};

// The LF, NUL and 0x1A bytes of the 64 bytes at p. NUL bytes and end marks are rare:
// one test finds whether the block has any, and only then are they told apart.
BlockBits Classify(const char* p) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  const __m128i mark = _mm_set1_epi8(kEndOfInput);
  __m128i x[4];
  for (int i = 0; i < 4; ++i) x[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
  const auto bits = [&x](const __m128i value) {
    std::uint64_t result = 0;
    for (int i = 0; i < 4; ++i) {
      result |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x[i], value)))} << (16 * i);
    }
    return result;
  };
  BlockBits result{bits(lf), 0, 0};
  __m128i rare = _mm_setzero_si128();
  for (int i = 0; i < 4; ++i)
    rare = _mm_or_si128(rare, _mm_or_si128(_mm_cmpeq_epi8(x[i], zero), _mm_cmpeq_epi8(x[i], mark)));
  if (_mm_movemask_epi8(rare) != 0) {
    result.nul = bits(zero);
    result.endMark = bits(mark);
  }
  return result;
#else
  BlockBits bits{0, 0, 0};
  for (std::size_t i = 0; i < kBlock; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (p[i] == '\n') bits.lf |= bit;
    if (p[i] == '\0') bits.nul |= bit;
    if (p[i] == kEndOfInput) bits.endMark |= bit;
  }
  return bits;
#endif
}

// Bits 0 to n-1 (n at most 64).
std::uint64_t Low(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

}  // namespace

LineReader::~LineReader() {
  if (m_fd >= 0) ::close(m_fd);
}

bool LineReader::Open(const char* path) {
  m_tooLarge = false;
  // A FIFO or a device is refused from its name, before anything opens it: opening a
  // device can already act on it. O_NONBLOCK keeps the open itself from waiting should the
  // name change in between, and the type check on the opened descriptor catches that.
  struct stat info {};
  const auto notRegular = [](const struct stat& s) { return S_ISDIR(s.st_mode) ? EISDIR : formats::kNotRegularFile; };
  if (::stat(path, &info) != 0) {
    m_openError = errno;
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    m_openError = notRegular(info);
    return false;
  }
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    m_openError = errno;
    return false;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    m_openError = S_ISREG(info.st_mode) ? errno : notRegular(info);
    ::close(fd);
    return false;
  }
  if (info.st_size > m_limits.fileBytes) {
    m_openError = EFBIG;
    m_tooLarge = true;
    ::close(fd);
    return false;
  }
  m_openError = 0;
  m_fd = fd;
  m_ended = false;
  m_bytesRead = 0;
  m_capacity = kChunkSize;
  m_buffer.assign(m_capacity + kSlack, '\0');
  m_pos = m_end = m_scan = m_blockAt = 0;
  m_lfBits = m_nulBits = 0;
  m_lineNul = kNone;
  return true;
}

void LineReader::Stop(bool tooLarge) {
  m_ended = true;
  if (tooLarge) {
    m_tooLarge = true;
    m_pos = m_end = m_scan = 0;
    m_lfBits = 0;
  }
}

bool LineReader::Fill() {
  if (m_ended || m_fd < 0) return false;
  // Only the line being cut stays: move it to the front, and make room when it alone
  // fills the buffer (one line in memory at a time, however long).
  if (m_pos > 0) {
    const std::size_t kept = m_end - m_pos;
    std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
    m_scan -= m_pos;
    if (m_lineNul != kNone) m_lineNul -= m_pos;
    m_end = kept;
    m_pos = 0;
  }
  if (m_capacity - m_end < kChunkSize / 2) {
    m_capacity *= 2;
    m_buffer.resize(m_capacity + kSlack);
  }
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buffer.data() + m_end, m_capacity - m_end);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Stop(false);
      return false;
    }
    m_bytesRead += n;
    if (m_bytesRead > m_limits.fileBytes) {
      Stop(true);
      return false;
    }
    m_end += static_cast<std::size_t>(n);
    return true;
  }
}

void LineReader::ScanBlock() {
  const std::size_t count = m_end - m_scan < kBlock ? m_end - m_scan : kBlock;
  // The buffer's slack makes a whole block readable; bytes past m_end do not count.
  BlockBits bits = Classify(m_buffer.data() + m_scan);
  const std::uint64_t valid = Low(count);
  bits.lf &= valid;
  bits.nul &= valid;
  bits.endMark &= valid;
  if (bits.endMark != 0) {
    // The end mark ends the input where it stands; nothing after it is ever read.
    const auto at = static_cast<std::size_t>(__builtin_ctzll(bits.endMark));
    bits.lf &= Low(at);
    bits.nul &= Low(at);
    m_end = m_scan + at;
    m_ended = true;
  }
  m_blockAt = m_scan;
  m_lfBits = bits.lf;
  m_nulBits = bits.nul;
  if (m_lineNul == kNone && bits.nul != 0) m_lineNul = m_scan + static_cast<std::size_t>(__builtin_ctzll(bits.nul));
  m_scan = m_end < m_scan + count ? m_end : m_scan + count;
}

bool LineReader::Next(std::string_view& line, std::size_t& textLength) {
  for (;;) {
    if (m_lfBits != 0) {
      const std::size_t lf = m_blockAt + static_cast<std::size_t>(__builtin_ctzll(m_lfBits));
      m_lfBits &= m_lfBits - 1;
      std::size_t lineEnd = lf;
      if (lineEnd != m_pos && m_buffer[lineEnd - 1] == '\r') --lineEnd;
      if (lineEnd - m_pos > m_limits.lineBytes) {
        Stop(true);
        return false;
      }
      textLength = (m_lineNul != kNone && m_lineNul < lineEnd ? m_lineNul : lineEnd) - m_pos;
      m_buffer[lineEnd] = '\0';
      line = std::string_view(m_buffer.data() + m_pos, lineEnd - m_pos);
      m_pos = lf + 1;
      if (m_lineNul != kNone && m_lineNul < m_pos) {
        // That NUL belonged to this line: the next one at or after the new line start
        // lies in the same block, or is not classified yet.
        const std::uint64_t later = m_nulBits & ~Low(m_pos - m_blockAt);
        m_lineNul = later != 0 ? m_blockAt + static_cast<std::size_t>(__builtin_ctzll(later)) : kNone;
      }
      return true;
    }
    if (m_scan < m_end) {
      ScanBlock();
      continue;
    }
    // Everything read is classified and the line has no end yet; a CR may still follow.
    if (m_end - m_pos > m_limits.lineBytes + 1) {
      Stop(true);
      return false;
    }
    if (!Fill()) {
      if (m_tooLarge || m_pos == m_end) return false;
      // The last line needs no line end; the byte kept beyond the data takes its NUL.
      if (m_end - m_pos > m_limits.lineBytes) {
        Stop(true);
        return false;
      }
      textLength = (m_lineNul != kNone ? m_lineNul : m_end) - m_pos;
      m_buffer[m_end] = '\0';
      line = std::string_view(m_buffer.data() + m_pos, m_end - m_pos);
      m_pos = m_scan = m_end;
      m_lineNul = kNone;
      return true;
    }
  }
}

bool LineReader::Next(std::string_view& line) {
  std::size_t textLength = 0;
  return Next(line, textLength);
}

bool LineReader::Next(std::string& line) {
  std::string_view view;
  if (!Next(view)) {
    line.clear();
    return false;
  }
  line.assign(view);
  return true;
}

}  // namespace virelka
