#pragma once
// The readers of the results formats other than QLX, without a window: the bytes into an
// event, then into Virelka's catalogue and Tavrino's groups and tables, checking what each
// promises on the way. Shared by the fuzzer and its regression runs.

#include <string>
#include <string_view>

namespace fuzzing {

struct FormatsRun {
  bool read = false;      ///< the bytes read as an event
  int classes = 0;        ///< classes of the event
  int courses = 0;        ///< Virelka's courses
  std::string violation;  ///< the first broken promise; empty when none
};

/// Reads bytes with the format readers and fills both programs' models from the event.
FormatsRun RunFormatsPipeline(std::string_view bytes);

}  // namespace fuzzing
