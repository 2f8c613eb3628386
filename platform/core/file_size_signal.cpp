/*
 * Ignores SIGXFSZ for the whole process, where the platform defines it.
 */
#include "platform/core/file_size_signal.h"

#include <csignal>

namespace platform {

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace platform
