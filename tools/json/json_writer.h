#pragma once
// A streaming writer of one compact JSON document, for the qlx commands whose output is too
// large to build as a tree of values first. Its bytes are those nlohmann-json's dump(-1)
// gives for the same document with invalid UTF-8 replaced, so output keeps its form.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace qlx {

/// Appends utf8 to out as the inside of a JSON string (without the quotes): the quote and the
/// backslash escaped, the control characters 0x00-0x1F as \b \t \n \f \r or \u00xx, every
/// other character as it stands, and each ill-formed UTF-8 sequence (its longest prefix that
/// could still have begun a character, or a single byte that cannot) as U+FFFD.
void AppendJsonStringBody(std::string& out, std::string_view utf8);

/// Writes one JSON document in compact form (no blanks), through a large buffer, to a stream.
/// The caller gives the document's structure in order: Begin/End of objects and arrays, a
/// Key before each member's value, and the values; the writer puts the commas and colons.
/// Nothing is checked: a misplaced call gives invalid JSON.
class JsonWriter {
 public:
  /// Writes to out (std::cout for the commands); out must outlive the writer.
  explicit JsonWriter(std::ostream& out);
  /// Flushes what is still buffered.
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  /// Opens an object, "{", as a value of its own (a member's or an array element's).
  void BeginObject();
  /// Closes the innermost open object, "}".
  void EndObject();
  /// Opens an array, "[", as a value of its own.
  void BeginArray();
  /// Closes the innermost open array, "]".
  void EndArray();
  /// The name of the next member of the current object, UTF-8 text.
  void Key(std::string_view utf8);
  /// A string value, UTF-8 text (escaped as AppendJsonStringBody does).
  void String(std::string_view utf8);
  /// A whole number.
  void Integer(long long value);
  /// A floating-point number as nlohmann-json prints a double: shortest round-trip digits,
  /// "2.0" for a whole value, null for NaN and infinities.
  void Double(double value);
  /// true or false.
  void Boolean(bool value);
  /// null.
  void Null();
  /// Ends the document's line with '\n' and flushes the buffer to the stream.
  void EndDocument();
  /// Hands the buffered bytes to the stream.
  void Flush();

 private:
  /// The comma if due, utf8 escaped in quotes, then after as it stands.
  void WriteQuoted(std::string_view utf8, std::string_view after);
  /// The comma if due, then bytes as they stand.
  void WriteRaw(std::string_view bytes);
  /// Room for n more bytes at m_end, flushing first when the buffer lacks it.
  char* Room(std::size_t n);
  void Separate() {
    if (m_needComma) *m_end++ = ',';
  }

  std::ostream& m_out;
  std::unique_ptr<char[]> m_buffer;
  char* m_end = nullptr;          ///< end of the bytes not yet handed to the stream
  const char* m_limit = nullptr;  ///< end of the buffer
  bool m_needComma = false;       ///< a value or member ended last, so the next one needs a comma
};

}  // namespace qlx
