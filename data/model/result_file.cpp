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
    // The format is told by the bytes: QLX keeps its own reader, the others are read whole.
    r = formats::DetectFileFormat(filePath) == formats::Format::kQlx ? Parse(filePath)
                                                                     : virelka::ImportEventFile(filePath, *this);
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
  loaded = false;
  textEncoding = platform::TextEncoding::kCp1251;
}

}  // namespace virelka
