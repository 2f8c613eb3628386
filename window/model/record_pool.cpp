#include "window/model/record_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

// Under AddressSanitizer the arrays come from the general heap, so that the sanitizer
// still sees every access past an array's end.
#if defined(__SANITIZE_ADDRESS__)
#define VIRELKA_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define VIRELKA_POOL_USES_HEAP 1
#endif
#endif

namespace virelka {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kBlockBytes = std::size_t{32} << 20;
constexpr std::size_t kAlignment = 64;

// An array larger than this gets a mapping of its own, given back when it is freed.
constexpr std::size_t kLargestPooled = kBlockBytes / 4;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Anonymous memory of bytes (a multiple of the huge page size) starting on a huge page
// boundary, advised for huge pages.
void* MapAligned(std::size_t bytes) {
  const std::size_t mapped = bytes + kHugePage;
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + mapped;
  if (end > aligned + bytes) ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // only advice: failing changes nothing
#endif
  return reinterpret_cast<void*>(aligned);
}

struct FreeEntry {
  FreeEntry* next;
};

// Freed arrays of one size, linked through their own first bytes.
struct SizeClass {
  std::size_t bytes;
  FreeEntry* head;
};

class Pool {
 public:
  void* Allocate(std::size_t bytes) {
    bytes = RoundUp(std::max<std::size_t>(bytes, 1), kAlignment);
    if (bytes > kLargestPooled) {
      void* memory = MapAligned(RoundUp(bytes, kHugePage));
      ++m_live;
      return memory;
    }
    for (SizeClass& c : m_classes) {
      if (c.bytes == bytes && c.head != nullptr) {
        FreeEntry* entry = c.head;
        c.head = entry->next;
        ++m_live;
        return entry;
      }
    }
    if (m_block == m_blocks.size() || m_used + bytes > kBlockBytes) NextBlock();
    void* memory = static_cast<char*>(m_blocks[m_block]) + m_used;
    m_used += bytes;
    ++m_live;
    return memory;
  }

  void Deallocate(void* memory, std::size_t bytes) noexcept {
    bytes = RoundUp(std::max<std::size_t>(bytes, 1), kAlignment);
    if (bytes > kLargestPooled) {
      ::munmap(memory, RoundUp(bytes, kHugePage));
    } else {
      SizeClass* found = nullptr;
      for (SizeClass& c : m_classes) {
        if (c.bytes == bytes) found = &c;
      }
      if (found == nullptr) {
        // A new size: without room for it the memory stays unused until the pool starts over.
        try {
          m_classes.push_back({bytes, nullptr});
          found = &m_classes.back();
        } catch (...) {
        }
      }
      if (found != nullptr) {
        auto* entry = static_cast<FreeEntry*>(memory);
        entry->next = found->head;
        found->head = entry;
      }
    }
    if (--m_live == 0) StartOver();
  }

  std::size_t ReservedBytes() const { return m_blocks.size() * kBlockBytes; }

 private:
  // Every array is free: the blocks are handed out again from their start.
  void StartOver() noexcept {
    m_classes.clear();
    m_block = 0;
    m_used = 0;
  }

  void NextBlock() {
    if (m_block < m_blocks.size()) ++m_block;
    if (m_block == m_blocks.size()) m_blocks.push_back(MapAligned(kBlockBytes));
    m_used = 0;
  }

  std::vector<void*> m_blocks;  // kept mapped for the next Load
  std::size_t m_block = 0;      // the block being handed out
  std::size_t m_used = 0;       // its bytes handed out
  std::vector<SizeClass> m_classes;
  std::size_t m_live = 0;
};

// Unused when the sanitizers take every array from the heap.
[[maybe_unused]] Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: arrays may be freed at exit
  return *pool;
}

}  // namespace

void* RecordPool::Allocate(std::size_t bytes) {
#ifdef VIRELKA_POOL_USES_HEAP
  return ::operator new (bytes, std::align_val_t{kAlignment});
#else
  return ThePool().Allocate(bytes);
#endif
}

void RecordPool::Deallocate(void* memory, std::size_t bytes) noexcept {
#ifdef VIRELKA_POOL_USES_HEAP
  (void)bytes;
  ::operator delete (memory, std::align_val_t{kAlignment});
#else
  ThePool().Deallocate(memory, bytes);
#endif
}

std::size_t RecordPool::ReservedBytes() {
#ifdef VIRELKA_POOL_USES_HEAP
  return 0;
#else
  return ThePool().ReservedBytes();
#endif
}

}  // namespace virelka
