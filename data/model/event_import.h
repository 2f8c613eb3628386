#pragma once
// Filling Virelka's course catalogue from a results file of a format other than QLX.

#include "data/formats/event.h"
#include "data/model/result_file.h"

namespace virelka {

/// Fills the cleared results from event: a runner takes part when its status is OK and its
/// result is above 0; its legs end before the first unknown leg or leg of 0 seconds or
/// less (at most 40). Runners whose control codes the file gives form one course per code
/// sequence; the others one course per number of controls and length. Texts are UTF-8
/// (textEncoding kUtf8), names cut on a character boundary to the record's fields.
void ImportEvent(const formats::Event& event, CResultFile& results);

/// Reads the file at path (any format but QLX) into the cleared results, with Load's
/// results: 0, -1 when it cannot be read at all, else the line of the fault (1 when none
/// applies); lastError says why.
int ImportEventFile(const char* path, CResultFile& results);

}  // namespace virelka
