#pragma once
// The loaded results file: path, event title and the course catalogue.

#include <string>

#include "data/model/course_catalogue.h"
#include "data/model/load_error.h"

namespace virelka {

class CResultFile {
 public:
  CResultFile() { Clear(); }
  virtual ~CResultFile() = default;

  std::string path;   ///< as passed to Load (a file-system path)
  std::string title;  ///< Windows-1251; empty when the file has none
  CCourseCatalogue courses;
  bool loaded = false;
  /// Why the last Load failed (failure kNone after a successful one).
  virelka::LoadError lastError;

  /// Clears the model and reads the file. Returns 0 on success, -1 when the file cannot
  /// be opened or holds no line, else the 1-based number of the line that stopped the
  /// reading; on failure nothing of the file remains, and lastError says why (memory
  /// running out gives -1 with kOutOfMemory, a file past the reader's limits kTooLarge).
  int Load(const char* path);
  /// Empty unless loaded; then the title, or the path when there is no title.
  std::string DisplayName() const;
  void Clear();
  /// Reads the file into this cleared object (the QLX reader); same results as Load.
  int Parse(const char* path);
};

/// The program's one results file.
extern CResultFile theResultFile;

}  // namespace virelka
