#pragma once
// Filling Virelka's course catalogue from a results file of a format other than QLX.

#include "data/formats/event.h"
#include "window/model/result_file.h"

namespace virelka {

/// Fills the cleared results from event: a runner takes part when its result is valid and
/// above 0 (not-competing runners too) and at least one of its legs has a known time; the
/// others are counted in a note. Its first 40 controls are stored: a leg beside a missing
/// punch, or of 0 seconds or less, is marked unknown, and every later known control keeps
/// its time. Runners whose control codes the file gives form one course per code
/// sequence; the others one course per number of controls and length. Texts are UTF-8
/// (textEncoding kUtf8) and kept whole; the event's notes are kept with the results.
void ImportEvent(const formats::Event& event, CResultFile& results);

/// Reads the file at path (any format but QLX) into the cleared results, with Load's
/// results: 0, -1 when it cannot be read at all, else the line of the fault (1 when none
/// applies); lastError says why.
int ImportEventFile(const char* path, CResultFile& results);

}  // namespace virelka
