#include "platform/core/text_pool.h"

#include <algorithm>

namespace platform {

// A handle is the block's index and the offset in it; the text's length stands in front of
// its bytes, seven bits a byte.
std::uint64_t TextPool::Add(std::string_view text) {
  char header[10];
  std::size_t headerSize = 0;
  for (std::uint64_t rest = text.size();; rest >>= 7) {
    header[headerSize++] = static_cast<char>((rest & 0x7F) | (rest >= 0x80 ? 0x80 : 0));
    if (rest < 0x80) break;
  }
  const std::size_t needed = headerSize + text.size();
  if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < needed) {
    m_blocks.emplace_back().reserve(std::max(kBlockBytes, needed));
  }
  std::string& block = m_blocks.back();
  const std::uint64_t handle = static_cast<std::uint64_t>(m_blocks.size() - 1) << 32 | block.size();
  block.append(header, headerSize);
  block.append(text);
  m_textBytes += text.size();
  return handle;
}

std::string_view TextPool::Get(std::uint64_t handle) const {
  const std::string& block = m_blocks[handle >> 32];
  std::size_t at = handle & 0xFFFFFFFFu;
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(block[at++]);
    length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  return std::string_view(block).substr(at, length);
}

}  // namespace platform
