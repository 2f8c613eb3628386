#pragma once
// Many small texts kept end to end in large blocks instead of one heap string each: a text
// is added once and read back through the four-byte handle it was given.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextPool {
 public:
  /// Keeps a copy of text; the handle reads it back for as long as the pool lives. Throws
  /// std::length_error beyond 4 GiB of texts.
  std::uint32_t Add(std::string_view text);
  /// The text added with handle.
  std::string_view Get(std::uint32_t handle) const;
  /// The bytes of every text added.
  std::size_t TextBytes() const { return m_textBytes; }
  void Clear() {
    m_blocks.clear();
    m_blockOf.clear();
    m_textBytes = 0;
  }

 private:
  // A handle is an address in one space of 4 GiB made of megabytes; a block takes one
  // megabyte of it, or as many as the one long text it was made for, though it holds less
  // when it is one of the first.
  static constexpr unsigned kMegabyteBits = 20;
  static constexpr unsigned kFirstBlockBits = 12;
  static constexpr std::size_t kBlockBytes = std::size_t{1} << kMegabyteBits;
  struct Block {
    std::string bytes;         ///< filled only up to what it reserved, so it never moves
    std::size_t reserved = 0;  ///< the bytes it reserved
    std::uint32_t start = 0;   ///< its first megabyte in the address space
  };
  std::deque<Block> m_blocks;
  std::vector<std::uint32_t> m_blockOf;  ///< per megabyte of the address space, its block
  std::size_t m_textBytes = 0;
};

}  // namespace platform
