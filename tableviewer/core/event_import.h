#pragma once
// Tavrino's groups and tables from a results file of a format other than QLX.

#include <string>

#include "data/formats/event.h"
#include "data/formats/read_error.h"
#include "tableviewer/core/event_file.h"

namespace tavrino {

/// Every class of event that has runners as a group with its runners in file order, a
/// forked class as one group per course variant ("H21 (A)", or "вариант 1" … when only the
/// control codes tell the variants apart). Punches go to the course's controls by their
/// codes where the file gives codes; the times at the controls are the file's, tenths
/// included; a leg is known between two known times. A runner without an OK result has the
/// result MissingTime and its status as a word («п.п.», «сошёл», «дискв.», «н/с»); one out of
/// competition keeps its result, unranked, as «в/к». The controls and length texts read as a
/// QLX group line gives them ("12 КП", "5.400 км"). Texts are UTF-8.
/// Throws FormatError when the tables would pass the limits of a QLX file's. GroupSources
/// says where each group comes from in event; source is left to the caller.
LoadedEvent ImportEvent(const formats::Event& event);

/// Reads bytes of a format other than QLX into loaded, which keeps the event read as its
/// source when asked to; false with the reader's reason in error (kNoRunners for a file
/// without any class).
bool ImportEventBytes(std::string& bytes, LoadedEvent& loaded, formats::ReadError& error,
                      EventSource source = EventSource::kDropped);

}  // namespace tavrino
