#pragma once
// The event's data as the page reads it: one JSON document, safe to stand inside an HTML
// script element of type application/json.

#include <string>
#include <string_view>

#include "data/formats/event.h"
#include "tableviewer/core/event_file.h"

namespace web {

/// Appends text as a JSON string (quotes included). Besides JSON's own escapes, '<', '>',
/// '&', U+2028 and U+2029 are written as \u escapes, so no text from a file can end the
/// element it stands in or be read as markup. text is UTF-8.
void AppendJsonString(std::string& out, std::string_view text);

/// The version of the data's shape that the page's script reads.
inline constexpr int kPageDataVersion = 1;

/// The page's data of a loaded event. Each class is [name, controls, length in metres,
/// control codes (array, empty when none), runners]; each runner is [name, club, status,
/// not competing (0/1), result seconds (-1 none), start clock seconds (-1 none), leg times
/// (-1 unknown), losses]. status is a number of formats::RunnerStatus for files of the other
/// formats and the result column's text (or "") for QLX files. losses holds one entry per
/// leg: null where not known, the loss in whole seconds, negated for a mistake.
/// loaded.source, when there, is the event the tables were imported from (each group's class
/// and runners in loaded.GroupSources), for the clubs, statuses, start clocks, lengths and
/// codes, and its notes ("notes": [English, Russian] per note, "notesCount" the same for
/// their number); QLX files have none.
std::string PageDataJson(const tavrino::LoadedEvent& loaded);

}  // namespace web
