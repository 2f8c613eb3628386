#include "data/model/result_file.h"

#include "data/formats/read_event.h"
#include "data/model/event_import.h"
#include <new>

namespace virelka {

CResultFile theResultFile;

int CResultFile::Load(const char* filePath) {
  Clear();
  lastError = {};
  int r = 0;
  try {
    // QLX keeps its own reader, opened once as before. A file of another format stops it at
    // its first line (it cannot begin with the version line); the bytes then tell the format.
    r = Parse(filePath);
    if (r > 0 && lastError.failure == virelka::LoadFailure::kNone &&
        formats::DetectFileFormat(filePath) != formats::Format::kQlx) {
      Clear();
      lastError = {};
      r = virelka::ImportEventFile(filePath, *this);
    }
  } catch (const std::bad_alloc&) {
    // What was read so far is given back before anything else needs memory.
    Clear();
    lastError = {};
    lastError.failure = virelka::LoadFailure::kOutOfMemory;
    return -1;
  }
  loaded = (r == 0);
  if (r != 0) {
    Clear();
    // The reader names its own faults; what is left follows from the return value.
    if (lastError.failure == virelka::LoadFailure::kNone) {
      lastError.failure = r > 0 ? virelka::LoadFailure::kBadLine : virelka::LoadFailure::kEmpty;
      if (r > 0) lastError.line = r;
    }
  }
  return r;
}

std::string CResultFile::DisplayName() const {
  if (!loaded) return {};
  return title.empty() ? path : title;
}

void CResultFile::Clear() {
  courses.Clear();
  path.clear();
  title.clear();
  notes.clear();
  loaded = false;
  textEncoding = platform::TextEncoding::kCp1251;
}

}  // namespace virelka
