#pragma once
// The memory of the courses' record arrays: one pool of large blocks, advised for the
// system's huge pages and shared by every course, kept from one Load to the next.
//
// A large file has hundreds of courses of a few hundred kilobytes each. Grown one by one
// from the general heap, each array lands in pages of its own that the system faults in
// one 4 KiB page at a time, which costs more than reading the file. The pool hands out
// the arrays from 32 MiB blocks that the system may back with 2 MiB pages; an array freed
// while the file is read (a vector that grew) is handed out again to the next array of
// that size, and once every array is freed the pool starts over in the same blocks, so a
// second Load touches no new page.

#include <cstddef>
#include <vector>

namespace virelka {

/// The shared pool behind PoolAllocator. All calls come from one thread at a time.
class RecordPool {
 public:
  /// bytes of memory aligned for any record; throws std::bad_alloc when the system has none.
  static void* Allocate(std::size_t bytes);
  /// Gives back memory from Allocate with the same size.
  static void Deallocate(void* memory, std::size_t bytes) noexcept;
  /// Bytes of the blocks the pool holds (mapped, not necessarily touched).
  static std::size_t ReservedBytes();
};

/// A standard allocator over RecordPool; every instance is interchangeable.
template <class T>
struct PoolAllocator {
  using value_type = T;

  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators are

  T* allocate(std::size_t n) { return static_cast<T*>(RecordPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { RecordPool::Deallocate(p, n * sizeof(T)); }

  template <class U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
    return true;
  }
};

/// A growable array whose memory comes from the pool.
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace virelka
