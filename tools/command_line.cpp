/*
 * Turns parse results into exit codes and keeps the streams apart: help and JSON go to standard
 * output, while Fail folds a message onto one line of standard error.
 */
#include "tools/command_line.h"

#include <iostream>

namespace qlx {

std::optional<ExitCode> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return ExitCode::kOk;
  } catch (const CLI::ParseError& error) {
    return Fail(ExitCode::kUsage, error.what());
  }
  // Empty means the arguments parsed and the command should go on.
  return std::nullopt;
}

ExitCode Fail(ExitCode code, const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << "qlx: " << line << '\n';
  return code;
}

void PrintJson(const nlohmann::ordered_json& value) {
  std::cout << value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace qlx
