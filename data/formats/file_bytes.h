#pragma once
// Reading a whole results file into memory, bounded.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/formats/read_error.h"

namespace formats {

/// Largest file read, 1 GiB.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;

/// Reads the regular file at path into bytes. Anything that is not a regular file is
/// refused before it is opened, and a file that holds more than kMaxFileBytes is refused
/// whatever its size claims. False with error filled when the file cannot be read.
bool ReadFileBytes(const char* path, std::string& bytes, ReadError& error);

/// The first bytes of the regular file at path, at most most of them, with the same
/// refusals (but none for the size).
bool ReadFileStart(const char* path, std::size_t most, std::string& bytes, ReadError& error);

}  // namespace formats
