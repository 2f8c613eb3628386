// qlx: the command-line face of Virelka's and Tavrino's computing code.

#include <cstring>
#include <iostream>
#include <string_view>

#include "platform/core/file_size_signal.h"
#include "tools/qlx_qt/command_line.h"
#include "tools/qlx_qt/commands.h"

namespace qlx {

namespace {

// Each row feeds both the usage text and the dispatch in Main, so a command added to the table is
// listed and runnable at once.
struct CommandEntry {
  const char* name;
  const char* summary;
  qlx::CommandMain run;
};

constexpr CommandEntry kCommands[] = {
    {"courses", "print Virelka's course catalogue of a results file as JSON", qlx::RunCourses},
    {"chart", "draw Virelka's split chart as a PNG, SVG or PDF picture or a list of drawing operations", qlx::RunChart},
    {"groups", "print Tavrino's groups, tables and grid texts of a results file as JSON", qlx::RunGroups},
    {"xlsx", "write Tavrino's workbook of one group or of every group to an .xlsx file", qlx::RunXlsx},
    {"convert", "write an IOF XML or OE/OS CSV results file as a QLX file", qlx::RunConvert},
    {"analysis", "print the estimated time lost on each leg of a group or course as JSON", qlx::RunAnalysis},
    {"html", "write the event as one self-contained web page", qlx::RunHtml},
};

void PrintUsage(std::ostream& out) {
  out << "usage: qlx COMMAND [OPTIONS]\n\ncommands:\n";
  for (const CommandEntry& command : kCommands) {
    out << "  " << command.name;
    // Pads the name to ten columns: "xlsx" gets six more spaces, "analysis" two. A name of ten or
    // more characters would run straight into its summary.
    for (std::size_t i = std::strlen(command.name); i < 10; ++i) out << ' ';
    out << command.summary << '\n';
  }
  out << "\nresults files: QLX, IOF XML 3.0 and 2.0.3 result lists, OE/OS CSV exports (and their\n"
         "relay exports); the format is told by the file's contents, never by its name.\n";
  out << "\n'qlx COMMAND --help' describes a command's options.\n";
}

}  // namespace

int Main(int argc, char** argv) {
  // Comes before any command runs, so that it holds for whatever file the command writes.
  platform::IgnoreFileSizeSignal();
  if (argc < 2) {
    // A missing command is a usage error, so the text goes to stderr with a failing code; when
    // help is asked for, the same text goes to stdout with 0.
    PrintUsage(std::cerr);
    return static_cast<int>(qlx::ExitCode::kUsage);
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  for (const CommandEntry& command : kCommands) {
    // The arguments move up by one, so the command finds its own name in argv[0] and its options
    // from argv[1] on. FinishOutput has the last word on the exit code.
    if (name == command.name) return static_cast<int>(FinishOutput(RunGuarded(command.run, argc - 1, argv + 1)));
  }
  return static_cast<int>(
      qlx::Fail(qlx::ExitCode::kUsage, "unknown command '" + std::string(name) + "' (see qlx --help)"));
}

}  // namespace qlx

int main(int argc, char** argv) { return qlx::Main(argc, argv); }
