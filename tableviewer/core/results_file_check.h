#pragma once
// The first look at a file's bytes: is it a results file at all?

#include <string_view>

namespace tavrino {

/// True when bytes can be a results file: its first line that is not blank, after an
/// optional UTF-8 byte-order mark and leading blanks and tabs, begins with "Version", as the format's
/// version line does. Everything else (a picture, an archive, noise, a text of another kind)
/// is plainly not a results file and is refused before any group is looked for; a file that
/// passes is read by the loose rules as before.
bool LooksLikeResultsFile(std::string_view bytes);

}  // namespace tavrino
