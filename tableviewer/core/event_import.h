#pragma once
// Tavrino's groups and tables from a results file of a format other than QLX.

#include <string>

#include "data/formats/event.h"
#include "data/formats/read_error.h"
#include "tableviewer/core/event_file.h"

namespace tavrino {

/// Every class of event as a group with every runner in file order: a runner without an OK
/// result has the result MissingTime, an unknown leg is MissingTime. The controls and length
/// texts read as a QLX group line gives them ("12 КП", "5.400 км"). Texts are UTF-8.
/// Throws FormatError when the tables would pass the limits of a QLX file's.
LoadedEvent ImportEvent(const formats::Event& event);

/// Reads bytes of a format other than QLX into loaded; false with the reader's reason in
/// error (kNoRunners for a file without any class).
bool ImportEventBytes(std::string& bytes, LoadedEvent& loaded, formats::ReadError& error);

}  // namespace tavrino
