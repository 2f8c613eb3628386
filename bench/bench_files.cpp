#include "bench/bench_files.h"

#include <filesystem>
#include <system_error>

namespace bench {

std::string BenchFile(std::string_view preset) {
  std::string path = std::string(VIRELKA_BENCH_DATA_DIR) + "/" + std::string(preset) + ".qlx";
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

std::string MissingFileMessage(std::string_view preset) {
  return std::string(preset) + ".qlx is not generated: cmake --build <build> --target bench_data";
}

std::int64_t FileBytes(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace bench
