#include "tools/commands.h"

namespace qlx {

// Placeholder until the command lands.
ExitCode RunChart(int, char**) { return Fail(ExitCode::kFailure, "'chart' is not available yet"); }

}  // namespace qlx
