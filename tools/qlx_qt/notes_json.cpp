/*
 * Writes one object per note, its four keys in a fixed order; without notes the key still gets an
 * empty array. The caller must have a JSON object open, since a key comes first.
 */
#include "tools/qlx_qt/notes_json.h"

namespace qlx {

void WriteNotes(JsonWriter& out, const std::vector<formats::Note>& notes) {
  out.Key("notes");
  out.BeginArray();
  for (const formats::Note& note : notes) {
    out.BeginObject();
    out.Key("text");
    out.String(formats::NoteText(note, formats::NoteLanguage::kEnglish));
    out.Key("class");
    out.String(note.className);
    out.Key("runner");
    out.String(note.runnerName);
    out.Key("count");
    out.Integer(note.count);
    out.EndObject();
  }
  out.EndArray();
}

}  // namespace qlx
