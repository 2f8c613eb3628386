#pragma once
// What a program does when a write passes the file size limit (ulimit -f).

namespace platform {

/// Makes a write past the file size limit fail with EFBIG, which every writer reports and
/// which leaves the earlier file in place, instead of the SIGXFSZ signal ending the program
/// half-way. Call it first thing in main.
void IgnoreFileSizeSignal();

}  // namespace platform
