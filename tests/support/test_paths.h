#pragma once
// Paths and temporary folders shared by the test executables.

#include <filesystem>
#include <string>

namespace testing_support {

/// Our sample QLX files.
std::filesystem::path ExamplesDir();
/// Small regression files kept with the tests.
std::filesystem::path TestDataDir();

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  /// path() / name, as a string.
  std::string File(const std::string& name) const;

 private:
  std::filesystem::path m_path;
};

}  // namespace testing_support
