#pragma once
// Bytes written once and read back in order, kept in memory while they are few and in an
// unnamed temporary file beyond that: a large sheet's cells cost disk, not memory.

#include <cstddef>
#include <string>

namespace platform::automation {

class SpillBuffer {
 public:
  SpillBuffer() = default;
  ~SpillBuffer();
  SpillBuffer(SpillBuffer&& other) noexcept;
  SpillBuffer& operator=(SpillBuffer&& other) noexcept;
  SpillBuffer(const SpillBuffer&) = delete;
  SpillBuffer& operator=(const SpillBuffer&) = delete;

  /// Appends count bytes. When no temporary file can be made or written, the bytes stay in
  /// memory instead.
  void Append(const char* bytes, std::size_t count);
  std::size_t Size() const { return m_fileBytes + m_pending.size(); }
  /// Writes the bytes still in memory to the file and gives their room back, for a buffer
  /// that grows no more (appending later is still right). Without a file they stay, taking
  /// no more room than they need.
  void Release();

  /// Reads what was appended, from the start, in order.
  class Reader {
   public:
    explicit Reader(const SpillBuffer& buffer) : m_buffer(buffer) {}
    /// The next count bytes into out; false at the end. Throws Error when the file cannot
    /// be read.
    bool Read(char* out, std::size_t count);
    bool AtEnd() const { return m_offset >= m_buffer.Size(); }

   private:
    const SpillBuffer& m_buffer;
    std::size_t m_offset = 0;
    std::string m_chunk;
    std::size_t m_chunkStart = 0;
  };

 private:
  void WriteOut();
  int m_fd = -1;
  bool m_memoryOnly = false;  ///< the temporary file could not be made or written: the rest stays here
  std::size_t m_fileBytes = 0;
  std::string m_pending;  ///< the bytes after those in the file
};

}  // namespace platform::automation
