#pragma once
// Room for the open files a workbook of many sheets needs.

#include <cstddef>

namespace platform::automation {

/// Every sheet of a workbook keeps temporary files open until the workbook is written (its
/// cells written out, and the library's rows of it), so an event of a few hundred groups
/// passes the usual soft limit of 1 024 open files. Raises this process' soft limit toward
/// the hard one, which is what it is there for, so that files more can be open; never
/// lowers it. A hard limit below that stays, and the write then fails with the system's
/// reason.
void MakeRoomForOpenFiles(std::size_t files);

}  // namespace platform::automation
