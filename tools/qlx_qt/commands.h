#pragma once
// The subcommands of qlx, one file each.

#include "tools/qlx_qt/command_line.h"

namespace qlx {

ExitCode RunCourses(int argc, char** argv);
ExitCode RunChart(int argc, char** argv);
ExitCode RunGroups(int argc, char** argv);
ExitCode RunXlsx(int argc, char** argv);
ExitCode RunConvert(int argc, char** argv);
ExitCode RunAnalysis(int argc, char** argv);
ExitCode RunHtml(int argc, char** argv);

}  // namespace qlx
