#pragma once
// Reads a results file line by line, as a text stream would on the system the files
// come from: LF ends a line, a CR directly before it is dropped, and the byte 0x1A
// ends the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/file_bytes.h"

namespace virelka {

/// The largest file the reader takes: more bytes than this, by the size at open or by
/// the bytes read (whatever the size claims), and the file is refused as too large.
inline constexpr std::int64_t kMaxFileBytes = static_cast<std::int64_t>(formats::kMaxFileBytes);
/// The longest line the reader takes, in bytes without its line end.
inline constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;

/// The reader's limits; tests make them small.
struct LineReaderLimits {
  std::int64_t fileBytes = kMaxFileBytes;
  std::size_t lineBytes = kMaxLineBytes;
};

class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(LineReaderLimits limits) : m_limits(limits) {}
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens path for reading. Only a regular file opens: a folder, FIFO, socket or device
  /// is refused without waiting on it, and so is a file larger than the limit (then
  /// TooLarge() is true). Returns whether the file is open.
  bool Open(const char* path);
  /// Why the last Open failed: errno of the failed call, EISDIR / kNotRegularFile for a folder
  /// or another file that is not a regular file, EFBIG for a file over the limit; 0
  /// after a successful Open.
  int OpenError() const { return m_openError; }
  /// True when Open or Next stopped because the file or a line passes the limits; Next
  /// then returns false without handing out the line being read.
  bool TooLarge() const { return m_tooLarge; }

  /// The next line, without its line end, as a view into the reader's buffer that stays
  /// valid until the next call. The byte after the view is NUL, so the line is also a
  /// NUL-terminated text (which ends early when the line holds a NUL byte). Returns false
  /// at the end of the input (or on a read error, or at a limit), and from then on. A
  /// line's bytes are kept as read, NUL bytes included. At least 64 bytes after that NUL
  /// lie in the buffer too and may be read (ReadPaddedLegTimes).
  bool Next(std::string_view& line);
  /// The same, and textLength: the bytes before the line's first NUL byte (the line's
  /// size when it holds none), found by the same scan that finds the line end.
  bool Next(std::string_view& line, std::size_t& textLength);

  /// The same, copied into line.
  bool Next(std::string& line);

 private:
  // Reads more of the file behind the bytes not handed out yet, moving them to the
  // front of the buffer and growing it when a line fills it; false at the end of the
  // input, on a read error or at the file limit.
  bool Fill();
  // Classifies the next (up to) 64 bytes from m_scan: their LF and NUL bits, and the
  // end of the input at a 0x1A.
  void ScanBlock();
  void Stop(bool tooLarge);

  LineReaderLimits m_limits;
  int m_fd = -1;
  int m_openError = 0;
  bool m_ended = false;
  bool m_tooLarge = false;
  std::int64_t m_bytesRead = 0;
  // The bytes read and not yet handed out are m_buffer[m_pos, m_end); the buffer keeps
  // kSlack bytes beyond its capacity, for the NUL after the last line and for whole
  // 64-byte blocks read at its end.
  std::vector<char> m_buffer;
  std::size_t m_capacity = 0;
  std::size_t m_pos = 0;
  std::size_t m_end = 0;
  std::size_t m_scan = 0;       // m_buffer[.., m_scan) is classified
  std::size_t m_blockAt = 0;    // where the last classified block starts
  std::uint64_t m_lfBits = 0;   // its LF bytes not yet handed out as line ends
  std::uint64_t m_nulBits = 0;  // its NUL bytes
  std::size_t m_lineNul = 0;    // the first NUL at or after m_pos that is classified, or kNone
};

}  // namespace virelka
