/*
 * Turns file and preset names into paths under VIRELKA_BENCH_DATA_DIR, a folder fixed at compile
 * time. Preset names only gain ".qlx" before taking the same route, and file system errors come
 * back as an empty path or a size of 0.
 */
#include "bench/bench_files.h"

#include <filesystem>
#include <system_error>

namespace bench {

std::string GeneratedFile(std::string_view name) {
  std::string path = std::string(VIRELKA_BENCH_DATA_DIR) + "/" + std::string(name);
  std::error_code error;
  // A directory of that name counts as missing too.
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

std::string MissingGeneratedFile(std::string_view name) {
  return std::string(name) + " is not generated: cmake --build <build> --target bench_data";
}

std::string BenchFile(std::string_view preset) { return GeneratedFile(std::string(preset) + ".qlx"); }

std::string MissingFileMessage(std::string_view preset) { return MissingGeneratedFile(std::string(preset) + ".qlx"); }

std::int64_t FileBytes(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace bench
