// qlx convert FILE -o OUT.qlx: a results file of another format written as a QLX file.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/formats/qlx_writer.h"
#include "data/formats/read_event.h"
#include "tools/qlx_qt/commands.h"

namespace qlx {
namespace {

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// Writes bytes to a new file beside path and renames it over path, so that a failure
// leaves whatever was there before; false with the reason in message.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& message) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    message = "cannot create a file in '" + folder.string() + "': " + std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file readable by its owner alone; a results file is for everyone.
  const bool ok = written == bytes.size() && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  const int writeError = errno;
  if (::close(fd) != 0 || !ok) {
    message = "cannot write '" + temporary + "': " + std::strerror(ok ? errno : writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    message = "cannot rename '" + temporary + "' to '" + path + "': " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::string Describe(const formats::ReadError& error) {
  switch (error.failure) {
    case formats::ReadFailure::kCannotOpen: return std::strerror(error.systemError);
    case formats::ReadFailure::kTooLarge: return "the file is larger than 1 GiB";
    case formats::ReadFailure::kOutOfMemory: return "memory ran out";
    default: break;
  }
  std::string where;
  if (error.line > 0) where = "line " + std::to_string(error.line);
  if (error.column > 0) where += ", column " + std::to_string(error.column);
  return where.empty() ? error.detail : where + ": " + error.detail;
}

}  // namespace

ExitCode RunConvert(int argc, char** argv) {
  CLI::App app{"Writes a results file of another format (IOF XML 3.0 or 2.0.3, OE/OS CSV) as a QLX file."};
  app.name("qlx convert");
  std::string file;
  std::string output;
  app.add_option("FILE", file, "the results file to read")->required();
  app.add_option("-o,--output", output, "the QLX file to write (replaced if it exists)")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  if (SameFile(file, output)) return Fail(ExitCode::kFailure, "the output '" + output + "' is the input");
  if (formats::DetectFileFormat(file.c_str()) == formats::Format::kQlx && std::filesystem::is_regular_file(file)) {
    return Fail(ExitCode::kFailure, "'" + file + "' is a QLX file already (or of no format that qlx knows)");
  }
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  if (!formats::ReadEventFile(file.c_str(), event, format, error)) {
    return Fail(ExitCode::kFailure, "cannot read '" + file + "': " + Describe(error));
  }
  const formats::QlxText qlx = formats::WriteQlx(event, std::filesystem::path(file).stem().string());
  std::string message;
  if (!ReplaceFile(output, qlx.bytes, message)) return Fail(ExitCode::kFailure, message);
  std::cerr << "qlx: read '" << file << "' as " << formats::FormatName(format) << "; wrote '" << output << "'";
  if (qlx.transliterated > 0) {
    std::cerr << "; " << qlx.transliterated
              << (qlx.transliterated == 1 ? " text held characters outside Windows-1251 and was transliterated"
                                          : " texts held characters outside Windows-1251 and were transliterated");
  }
  std::cerr << '\n';
  return ExitCode::kOk;
}

}  // namespace qlx
