#include "tools/commands.h"

namespace qlx {

// Placeholder until the command lands.
ExitCode RunGroups(int, char**) { return Fail(ExitCode::kFailure, "'groups' is not available yet"); }

}  // namespace qlx
