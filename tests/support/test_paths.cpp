/*
 * Gives tests their input folders, set at compile time through two macros, and temporary folders
 * of their own.
 */
#include "tests/support/test_paths.h"

#include <random>

namespace testing_support {

std::filesystem::path ExamplesDir() { return VIRELKA_EXAMPLES_DIR; }
std::filesystem::path TestDataDir() { return VIRELKA_TEST_DATA_DIR; }

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    m_path = std::filesystem::temp_directory_path() / ("virelka-test-" + std::to_string(random()));
    // create_directory returns false for a folder that already exists, so a taken name leads to
    // another try.
    if (std::filesystem::create_directory(m_path)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::File(const std::string& name) const { return (m_path / name).string(); }

}  // namespace testing_support
