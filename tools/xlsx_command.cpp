#include "tools/commands.h"

namespace qlx {

// Placeholder until the command lands.
ExitCode RunXlsx(int, char**) { return Fail(ExitCode::kFailure, "'xlsx' is not available yet"); }

}  // namespace qlx
