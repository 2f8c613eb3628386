#pragma once
// Many small texts kept end to end in large blocks instead of one heap string each: a text
// is added once and read back through the handle it was given.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

class TextPool {
 public:
  /// Keeps a copy of text; the handle reads it back for as long as the pool lives.
  std::uint64_t Add(std::string_view text);
  /// The text added with handle.
  std::string_view Get(std::uint64_t handle) const;
  /// The bytes of every text added.
  std::size_t TextBytes() const { return m_textBytes; }
  void Clear() {
    m_blocks.clear();
    m_textBytes = 0;
  }

 private:
  static constexpr std::size_t kBlockBytes = 1 << 20;
  std::deque<std::string> m_blocks;  ///< each filled only up to what it reserved, so it never moves
  std::size_t m_textBytes = 0;
};

}  // namespace platform
