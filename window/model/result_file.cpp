#include "window/model/result_file.h"

#include "data/formats/read_event.h"
#include "window/model/event_import.h"
#include <new>

namespace virelka {

CResultFile theResultFile;

int CResultFile::Load(const char* filePath) {
  Clear();
  lastError = {};
  int r = 0;
  try {
    // XML is told from its first bytes before the QLX reader sees it: a minified file is one
    // line, longer than that reader's line limit. QLX keeps its own reader, opened once as
    // before; a CSV export stops it at its first line (it cannot begin with the version
    // line), and the bytes then tell the format.
    const formats::Format first = formats::DetectFileFormat(filePath);
    const bool xml = first == formats::Format::kIofXml3 || first == formats::Format::kIofXml2;
    r = xml ? 1 : Parse(filePath);
    if (r > 0 && lastError.failure == virelka::LoadFailure::kNone &&
        (xml || formats::DetectFileFormat(filePath) != formats::Format::kQlx)) {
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

int CResultFile::LoadRunners(const char* filePath) {
  const int status = Load(filePath);
  if (status != 0 || HasRunner()) return status;
  // Runners left out for want of any known leg are named, so that the refusal of a file of
  // valid results (a speaker's export of one radio control) does not read as an empty file.
  int withoutLegs = 0;
  for (const formats::Note& note : notes) {
    if (note.kind == formats::NoteKind::kRunnersWithoutLegs) withoutLegs += static_cast<int>(note.count);
  }
  const int withoutResult = runnersWithoutResult;
  Clear();
  lastError = {};
  lastError.failure = virelka::LoadFailure::kNoRunners;
  lastError.runnersWithoutLegs = withoutLegs;
  lastError.runnersWithoutResult = withoutResult;
  return -1;
}

bool CResultFile::HasRunner() const {
  for (int i = 1; i <= courses.Count(); ++i) {
    if (!courses.Item(i).runners.empty()) return true;
  }
  return false;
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
  runnersWithoutResult = 0;
  loaded = false;
  textEncoding = platform::TextEncoding::kCp1251;
}

}  // namespace virelka
