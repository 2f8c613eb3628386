// qlx convert FILE -o OUT.qlx: a results file of another format written as a QLX file.

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/formats/qlx_writer.h"
#include "data/formats/read_event.h"
#include "data/formats/read_messages.h"
#include "platform/core/atomic_file.h"
#include "tools/qlx_qt/commands.h"

namespace qlx {

ExitCode RunConvert(int argc, char** argv) {
  CLI::App app{"Writes a results file of another format (IOF XML 3.0 or 2.0.3, OE/OS CSV) as a QLX file."};
  app.name("qlx convert");
  std::string file;
  std::string output;
  app.add_option("FILE", file, "the results file to read")->required();
  app.add_option("-o,--output", output, "the QLX file to write (replaced if it exists)")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  if (const auto same = platform::OutputIsInput(output, {file})) return Fail(ExitCode::kFailure, *same);
  if (formats::DetectFileFormat(file.c_str()) == formats::Format::kQlx && std::filesystem::is_regular_file(file)) {
    return Fail(ExitCode::kFailure, "'" + file + "' is a QLX file already (or of no format that qlx knows)");
  }
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  if (!formats::ReadEventFile(file.c_str(), event, format, error)) {
    return Fail(ExitCode::kFailure, formats::ReadErrorMessage(error, file, formats::MessageLanguage::kEnglish));
  }
  const formats::QlxText qlx = formats::WriteQlx(event, std::filesystem::path(file).stem().string());
  if (const auto failure = platform::WriteFileAtomically(output, qlx.bytes)) return Fail(ExitCode::kFailure, *failure);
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
