#pragma once
// Grows a file while this process reads it: a watching thread looks at this process's file
// positions and acts only once a descriptor of the file has been read past a given offset,
// so the reader's look at the size is long past whatever the scheduler does.

#include <sys/types.h>

#include <functional>
#include <string>

namespace testing_support {

/// Runs read here while a watching thread runs grow as soon as a descriptor of path in
/// this process stands at offset or beyond. Returns an empty text when grow ran and
/// succeeded, or why not (the read ended first, grow failed).
std::string GrowWhileRead(const std::string& path, off_t offset, const std::function<bool()>& grow,
                          const std::function<void()>& read);

}  // namespace testing_support
