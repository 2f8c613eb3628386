#pragma once
// Tavrino's whole reading of one file, without a window: the lines, the groups and the
// title, every group's table, and every group's grid texts and cell colours. Shared by
// the fuzzer and the regression tests.

#include <string>
#include <string_view>

#include "tableviewer/core/event_file.h"

namespace fuzzing {

struct TavrinoRun {
  bool formatError = false;  ///< the read ended in "Ошибка в формате файла"
  int groups = 0;            ///< groups read (0 after a format error)
  std::string violation;     ///< the first broken promise of the tables or the grid; empty when none
};

/// Reads bytes as Tavrino reads a file's contents and fills the grid of every group,
/// checking what the tables and the grid promise on the way.
TavrinoRun RunTavrinoPipeline(std::string_view bytes);

/// The checks of RunTavrinoPipeline on an event already read, its grids included.
std::string CheckTavrinoEvent(const tavrino::LoadedEvent& event);

}  // namespace fuzzing
