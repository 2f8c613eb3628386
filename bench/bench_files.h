#pragma once
// Where the benchmarks find the files that generate_qlx and generate_iof write into the
// build folder.

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

/// The generated file of that name ("championship.csv"), or an empty text when it has not
/// been generated yet.
std::string GeneratedFile(std::string_view name);
/// The message for a benchmark that cannot run because the file of that name is missing.
std::string MissingGeneratedFile(std::string_view name);

/// The generated QLX file of a preset (club, championship, mass-start, stress), or an
/// empty text when it has not been generated yet.
std::string BenchFile(std::string_view preset);

/// The message for a benchmark that cannot run because its QLX file is missing.
std::string MissingFileMessage(std::string_view preset);

/// Size of a file in bytes, 0 when it cannot be read.
std::int64_t FileBytes(const std::string& path);

}  // namespace bench
