/*
 * Packs texts end to end into append-only blocks and finds them again by 32-bit handle. Add writes
 * only to the last block and opens another when the text doesn't fit, leaving the remainder
 * unused. Get takes the block from the handle's upper 12 bits, then decodes the length found at
 * the offset.
 */
#include "platform/core/text_pool.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

// The text's length stands in front of its bytes, seven bits a byte.
std::uint32_t TextPool::Add(std::string_view text) {
  char header[10];
  std::size_t headerSize = 0;
  // Low bits go first and a set top bit means more follow: 300 becomes AC 02, and an empty text
  // still takes one byte.
  for (std::uint64_t rest = text.size();; rest >>= 7) {
    header[headerSize++] = static_cast<char>((rest & 0x7F) | (rest >= 0x80 ? 0x80 : 0));
    if (rest < 0x80) break;
  }
  const std::size_t needed = headerSize + text.size();
  // Growing past the reservation could move the bytes and leave views from Get dangling.
  if (m_blocks.empty() || m_blocks.back().reserved - m_blocks.back().bytes.size() < needed) {
    // The first blocks are small and each twice the one before, up to a megabyte: a pool of
    // few texts costs little.
    const std::size_t shift = std::min<std::size_t>(m_blocks.size(), kMegabyteBits - kFirstBlockBits);
    const std::size_t reserved = std::max(std::size_t{1} << (kFirstBlockBits + shift), needed);
    const std::size_t megabytes = (reserved + kBlockBytes - 1) >> kMegabyteBits;
    if (m_blockOf.size() + megabytes > (std::size_t{1} << (32 - kMegabyteBits))) {
      throw std::length_error("more texts than a pool holds");
    }
    Block& block = m_blocks.emplace_back();
    block.bytes.reserve(reserved);
    block.reserved = reserved;
    block.start = static_cast<std::uint32_t>(m_blockOf.size());
    // A text over a megabyte takes several entries, so the next block's handles start beyond its
    // bytes.
    m_blockOf.insert(m_blockOf.end(), megabytes, static_cast<std::uint32_t>(m_blocks.size() - 1));
  }
  Block& block = m_blocks.back();
  const std::uint32_t handle = (block.start << kMegabyteBits) + static_cast<std::uint32_t>(block.bytes.size());
  block.bytes.append(header, headerSize);
  block.bytes.append(text);
  m_textBytes += text.size();
  return handle;
}

std::string_view TextPool::Get(std::uint32_t handle) const {
  const Block& block = m_blocks[m_blockOf[handle >> kMegabyteBits]];
  std::size_t at = handle - (block.start << kMegabyteBits);
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(block.bytes[at++]);
    length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  return std::string_view(block.bytes).substr(at, length);
}

}  // namespace platform
