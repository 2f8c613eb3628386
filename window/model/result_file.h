#pragma once
// The loaded results file: path, event title and the course catalogue.

#include <string>
#include <vector>

#include "data/formats/notes.h"
#include "window/model/course_catalogue.h"
#include "window/model/load_error.h"
#include "platform/core/text_encoding.h"

namespace virelka {

class CResultFile {
 public:
  CResultFile() { Clear(); }
  virtual ~CResultFile() = default;

  std::string path;   ///< as passed to Load (a file-system path)
  std::string title;  ///< in textEncoding; empty when the file has none
  CCourseCatalogue courses;
  bool loaded = false;
  /// The encoding of title and of every group and runner name: Windows-1251 as a QLX
  /// file holds them, UTF-8 for the other formats.
  platform::TextEncoding textEncoding = platform::TextEncoding::kCp1251;
  /// What the reading skipped, repaired or found odd (the other formats; a QLX file has
  /// none), in the order found.
  std::vector<formats::Note> notes;
  /// Runners of the file read that have no valid result (not yet, or a status), left out.
  int runnersWithoutResult = 0;
  /// Why the last Load failed (failure kNone after a successful one).
  virelka::LoadError lastError;

  /// Clears the model and reads the file. Returns 0 on success, -1 when the file cannot
  /// be opened or holds no line, else the 1-based number of the line that stopped the
  /// reading; on failure nothing of the file remains, and lastError says why (memory
  /// running out gives -1 with kOutOfMemory, a file past the reader's limits kTooLarge).
  int Load(const char* path);
  /// Load for a program that shows the runners: a file that loads without any runner is
  /// no success, but is cleared and answers -1 with kNoRunners.
  int LoadRunners(const char* path);
  /// Whether any course holds a runner.
  bool HasRunner() const;
  /// Empty unless loaded; then the title, or the path when there is no title.
  std::string DisplayName() const;
  void Clear();
  /// Reads the file into this cleared object (the QLX reader); same results as Load.
  int Parse(const char* path);
};

/// The program's one results file.
extern CResultFile theResultFile;

}  // namespace virelka
