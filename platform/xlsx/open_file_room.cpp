#include "platform/xlsx/open_file_room.h"

#include <sys/resource.h>

namespace platform::automation {

void MakeRoomForOpenFiles(std::size_t files) {
  // Beyond the files asked for: the process' own (standard streams, the results file, the
  // workbook and its parts being packed).
  constexpr rlim_t kOwnFiles = 64;
  const rlim_t wanted = static_cast<rlim_t>(files) + kOwnFiles;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return;
  limit.rlim_cur = (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) ? limit.rlim_max : wanted;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace platform::automation
