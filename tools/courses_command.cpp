#include "tools/commands.h"

namespace qlx {

// Placeholder until the command lands.
ExitCode RunCourses(int, char**) { return Fail(ExitCode::kFailure, "'courses' is not available yet"); }

}  // namespace qlx
