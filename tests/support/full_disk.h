#pragma once
// A small file system that a test can fill up: a tmpfs of a few kilobytes mounted on a
// fresh folder (only root may mount; tests skip with the reason otherwise).

#include <string>

namespace testing_support {

/// Mounts a tmpfs of the given size; unmounts and removes it with the object.
class TinyDisk {
 public:
  explicit TinyDisk(unsigned kilobytes = 64);
  ~TinyDisk();
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  /// Whether the disk is there; else SkipReason says why not.
  bool Mounted() const { return m_mounted; }
  const std::string& SkipReason() const { return m_skipReason; }
  /// The mount point / name.
  std::string File(const std::string& name) const { return m_path + "/" + name; }

  /// Writes a file of filler until the disk is full, so the next write fails.
  void Fill() const;

 private:
  std::string m_path;
  bool m_mounted = false;
  std::string m_skipReason;
};

}  // namespace testing_support
