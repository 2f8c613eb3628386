#pragma once
// Reads a results file line by line, as a text stream would on the system the files
// come from: LF ends a line, a CR directly before it is dropped, and the byte 0x1A
// ends the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virelka {

/// The largest results file read, 1 GiB: far beyond any event, small enough to fit memory.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;
/// The longest line read, 16 MiB; a line of a real file is well under a kilobyte.
inline constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens path for reading. Only a regular file opens: a folder, FIFO, socket or device
  /// is refused without waiting on it. Returns whether the file is open.
  bool Open(const char* path);
  /// Why the last Open failed: errno of the failed call, or EISDIR / EINVAL for a folder
  /// or another file that is not a regular file; 0 after a successful Open.
  int OpenError() const { return m_openError; }
  /// Whether reading stopped at a limit: a file whose size is beyond kMaxFileBytes is not
  /// opened (OpenError is EFBIG), and reading ends as soon as the bytes read pass it or a
  /// line passes kMaxLineBytes, whatever the size claims (a file that grows, a file of the
  /// system's that has no size). Next then gives no more lines.
  bool TooLarge() const { return m_tooLarge; }

  /// The next line, without its line end, as a view into the reader's buffer that stays
  /// valid until the next call. The byte after the view is NUL, so the line is also a
  /// NUL-terminated text (which ends early when the line holds a NUL byte). Returns false
  /// at the end of the input (or on a read error), and from then on. A line's bytes are
  /// kept as read, NUL bytes included.
  bool Next(std::string_view& line);

  /// The same, copied into line.
  bool Next(std::string& line);

 private:
  // Reads more of the file behind the bytes not handed out yet, moving them to the
  // front of the buffer and growing it when a line fills it; false at the end of the
  // input or on a read error.
  bool Fill();
  // Ends the input at a limit; false, for Fill and Next to return.
  bool StopTooLarge();

  int m_fd = -1;
  int m_openError = 0;
  bool m_ended = false;
  bool m_tooLarge = false;
  std::uint64_t m_bytesRead = 0;
  // The bytes read and not yet handed out are m_buffer[m_pos, m_end); the buffer keeps
  // one byte beyond m_end for the NUL after the last line.
  std::vector<char> m_buffer;
  std::size_t m_pos = 0;
  std::size_t m_end = 0;
  std::size_t m_scanned = 0;  // m_buffer[m_pos, m_scanned) holds no LF
};

}  // namespace virelka
