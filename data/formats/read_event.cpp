/*
 * Decides which results format a buffer or file holds and turns CSV and XML input into an Event.
 * Detection looks at the start of the bytes only, and the reader chosen from it fills the event,
 * which must then pass CheckEvent. For XML the parsed root element has the last word on the
 * version, so the format reported after a read can differ from the one detected. A failed read
 * leaves an empty event, with the reason in the ReadError.
 */
#include "data/formats/read_event.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <pugixml.hpp>

#include "data/formats/event_checks.h"
#include "data/formats/file_bytes.h"
#include "data/formats/iof_readers.h"
#include "data/formats/oe_csv_reader.h"
#include "data/formats/text_decoding.h"
#include "data/formats/xml_document.h"

namespace formats {
namespace {

// Even, so the cut never splits a 16-bit unit of a UTF-16 text.
constexpr std::size_t kDetectionBytes = 64 * 1024;

// Whether bytes begin with a UTF-16 byte-order mark (and not UTF-32's): low byte first
// (true) or high byte first (false).
std::optional<bool> Utf16Mark(std::string_view bytes) {
  // Must come before the two-byte test, since UTF-32's low-first mark begins with the same FF FE.
  // The explicit length keeps the two NULs in the comparison.
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return std::nullopt;
  if (bytes.starts_with("\xFF\xFE")) return true;
  if (bytes.starts_with("\xFE\xFF")) return false;
  return std::nullopt;
}

bool StartsWithXml(std::string_view bytes) {
  // UTF-16 and UTF-32 documents begin with a byte-order mark or with a NUL beside '<'.
  if (IsUnicodeWithMark(bytes)) return true;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  if (i + 1 >= bytes.size() || bytes[i] != '<') return false;
  const char next = bytes[i + 1];
  // Setting bit 0x20 folds capitals to small letters: 'R' (0x52) becomes 'r' (0x72).
  return next == '?' || next == '!' || ((next | 0x20) >= 'a' && (next | 0x20) <= 'z');
}

// A UTF-16 text that is an OE/OS CSV export rather than an XML document.
bool IsUtf16Csv(std::string_view bytes) {
  const std::optional<bool> lowFirst = Utf16Mark(bytes);
  if (!lowFirst) return false;
  const std::string text = Utf16ToUtf8(bytes.substr(0, kDetectionBytes), *lowFirst);
  return !StartsWithXml(text) && LooksLikeOeCsv(text);
}

// Drops a namespace prefix: "iof:ResultList" gives "ResultList", and a name without a colon comes
// back whole.
std::string_view LocalName(const char* qualified) {
  const std::string_view name(qualified);
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsVersion3(pugi::xml_node root) {
  if (std::string_view(root.attribute("iofVersion").value()).starts_with("3")) return true;
  for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
    // The prefix test also takes in declarations such as xmlns:iof.
    if (std::string_view(a.name()).starts_with("xmlns") &&
        std::string_view(a.value()).find("datastandard/3.0") != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

bool ReadXml(std::string& bytes, Event& event, Format& format, ReadError& error) {
  pugi::xml_document document;
  if (!ParseXmlDocument(bytes, document, error, event.notes)) return false;
  const pugi::xml_node root = document.document_element();
  const std::string_view name = LocalName(root.name());
  if (name != "ResultList") {
    error.failure = ReadFailure::kNotResults;
    error.line = 1;
    error.detail = std::string("not a result list: the document is a ") +
                   (name.empty() ? "document without elements" : std::string(name));
    return false;
  }
  // Replaces the detected format, which rests on the namespace text alone: a root with
  // iofVersion="3.0" and no such namespace is detected as kIofXml2 and becomes kIofXml3 here.
  format = IsVersion3(root) ? Format::kIofXml3 : Format::kIofXml2;
  const bool ok =
      format == Format::kIofXml3 ? ReadIof3ResultList(root, event, error) : ReadIof2ResultList(root, event, error);
  // A character reference may stand for what UTF-8 cannot hold (a lone surrogate); every
  // text of the event is well-formed UTF-8 all the same.
  MakeValidUtf8(event.title);
  for (EventClass& eventClass : event.classes) {
    MakeValidUtf8(eventClass.name);
    for (Runner& runner : eventClass.runners) {
      MakeValidUtf8(runner.name);
      MakeValidUtf8(runner.club);
      MakeValidUtf8(runner.controlCodes);
      MakeValidUtf8(runner.courseVariant);
    }
  }
  return ok;
}

}  // namespace

Format DetectFormat(std::string_view bytes) {
  bytes = bytes.substr(0, kDetectionBytes);
  // Has to precede the XML test, because StartsWithXml accepts a marked UTF-16 text whatever it
  // contains.
  if (IsUtf16Csv(bytes)) return Format::kOeCsv;
  if (StartsWithXml(bytes)) {
    return bytes.find("datastandard/3.0") != std::string_view::npos ? Format::kIofXml3 : Format::kIofXml2;
  }
  if (LooksLikeOeCsv(bytes)) return Format::kOeCsv;
  return Format::kQlx;
}

// A file whose start cannot be read counts as kQlx, and the reason is dropped.
Format DetectFileFormat(const char* path) {
  std::string prefix;
  ReadError error;
  return ReadFileStart(path, kDetectionBytes, prefix, error) ? DetectFormat(prefix) : Format::kQlx;
}

// May change bytes: a UTF-16 export is replaced by its UTF-8 text before reading. Whatever is not
// kOeCsv goes to ReadXml, a kQlx verdict included.
bool ReadEventBytes(std::string& bytes, Event& event, Format& format, ReadError& error) {
  event = Event();
  error = ReadError();
  try {
    format = DetectFormat(bytes);
    if (format == Format::kOeCsv) {
      if (const std::optional<bool> lowFirst = Utf16Mark(bytes)) bytes = Utf16ToUtf8(bytes, *lowFirst);
    }
    const bool ok =
        (format == Format::kOeCsv ? ReadOeCsv(bytes, event, error) : ReadXml(bytes, event, format, error)) &&
        CheckEvent(event, error);
    // Also discards an event that was read in full but failed CheckEvent.
    if (!ok) event = Event();
    return ok;
  } catch (const std::bad_alloc&) {
    event = Event();
    error.failure = ReadFailure::kOutOfMemory;
    return false;
  }
}

bool ReadEventFile(const char* path, Event& event, Format& format, ReadError& error) {
  std::string bytes;
  // Reset here too, so that a failed file read does not leave the caller's earlier event in place;
  // format is then left unchanged.
  event = Event();
  error = ReadError();
  if (!ReadFileBytes(path, bytes, error)) return false;
  return ReadEventBytes(bytes, event, format, error);
}

const char* FormatName(Format format) {
  switch (format) {
    case Format::kQlx: return "QLX";
    case Format::kIofXml3: return "IOF XML 3.0";
    case Format::kIofXml2: return "IOF XML 2.0.3";
    case Format::kOeCsv: return "OE/OS CSV";
  }
  return "";
}

}  // namespace formats
