#pragma once
// The reader's data-quality notes as the "notes" array of the qlx documents.

#include <vector>

#include "data/formats/notes.h"
#include "tools/json/json_writer.h"

namespace qlx {

/// Writes the key "notes" and its array: per note its words (English), where it applies
/// (class and runner, empty when it applies to no one) and how often.
void WriteNotes(JsonWriter& out, const std::vector<formats::Note>& notes);

}  // namespace qlx
