/*
 * Checks that a workbook held in memory was written out whole and returns the first defect as
 * text, or nothing when there is none. IncompleteWorkbookPart finds the zip archive's end record,
 * follows it to the directory and visits each entry there. Each part has to unpack to its recorded
 * checksum and then close its XML root element, so a part that is not XML is reported too.
 */
#include "platform/xlsx/workbook_check.h"

#include <zlib.h>

#include <cstdint>

namespace platform::automation {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndOfDirectorySize = 22;

// Little-endian numbers at an offset; 0 beyond the end, which no signature or size matches.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : m_data(data) {}
  bool Has(std::size_t offset, std::size_t count) const {
    // Comparing with the remaining length avoids offset + count, which could wrap around. With 10
    // bytes, offset 8 and count 3 fail because only 2 remain.
    return offset <= m_data.size() && count <= m_data.size() - offset;
  }
  // The low byte comes first: 0x34 0x12 reads as 0x1234.
  std::uint32_t U16(std::size_t at) const { return Has(at, 2) ? Byte(at) | Byte(at + 1) << 8 : 0; }
  std::uint32_t U32(std::size_t at) const { return Has(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
  // Callers check the range with Has first, since substr throws when the offset lies beyond the
  // end.
  std::string_view Slice(std::size_t at, std::size_t count) const { return m_data.substr(at, count); }
  std::size_t Size() const { return m_data.size(); }

 private:
  std::uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(m_data[at]); }
  std::string_view m_data;
};

bool Unpack(std::string_view packed, std::uint32_t method, std::size_t size, std::string& out) {
  if (method == 0) {
    out.assign(packed);
    return true;
  }
  if (method != Z_DEFLATED) return false;
  out.assign(size, '\0');
  // Zeroed fields make zlib use its own allocation functions and have to be set before
  // inflateInit2.
  z_stream stream{};
  // Negative window bits select raw deflate data, as zip stores it, without zlib's header and
  // trailer.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // The stream has to end exactly at the recorded size: a shorter one fails the count, and a
  // longer one runs out of output space before its end.
  const bool whole = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return whole;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An XML part is whole when it ends with the end tag of the element it begins with.
bool ClosesRoot(std::string_view xml) {
  std::size_t at = 0;
  while (true) {
    while (at < xml.size() && IsSpace(xml[at])) ++at;
    if (xml.substr(at, 2) != "<?") break;
    const std::size_t end = xml.find("?>", at);
    if (end == std::string_view::npos) return false;
    at = end + 2;
  }
  if (at >= xml.size() || xml[at] != '<') return false;
  std::size_t nameEnd = at + 1;
  while (nameEnd < xml.size() && !IsSpace(xml[nameEnd]) && xml[nameEnd] != '>' && xml[nameEnd] != '/') ++nameEnd;
  // The root's name ends at a space, '>' or '/', so "<worksheet a='1'>" has to be closed by
  // "</worksheet>".
  const std::string closing = "</" + std::string(xml.substr(at + 1, nameEnd - at - 1)) + ">";
  std::size_t last = xml.size();
  while (last > 0 && IsSpace(xml[last - 1])) --last;
  const std::string_view body = xml.substr(0, last);
  if (body.size() >= closing.size() && body.substr(body.size() - closing.size()) == closing) return true;
  // A root without content: its one tag closes itself.
  return body.size() >= 2 && body.substr(body.size() - 2) == "/>" && body.find('<', at + 1) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> IncompleteWorkbookPart(std::string_view data) {
  const Bytes zip(data);
  if (zip.Size() < kEndOfDirectorySize) return "the file is no zip archive";
  // The end record may be followed by a comment of up to 65535 bytes, so the search starts at the
  // last place the record fits and steps backwards.
  std::size_t end = zip.Size() - kEndOfDirectorySize;
  while (zip.U32(end) != kEndOfDirectory) {
    if (end == 0 || zip.Size() - end > kEndOfDirectorySize + 0xFFFF) return "the file is no zip archive";
    --end;
  }
  const std::uint32_t entries = zip.U16(end + 10);
  std::size_t entry = zip.U32(end + 16);
  if (entries == 0) return "the archive holds no part";
  std::string unpacked;
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (zip.U32(entry) != kDirectoryEntry) return "the archive's directory is broken";
    const std::uint32_t method = zip.U16(entry + 10);
    const std::uint32_t crc = zip.U32(entry + 16);
    const std::uint32_t packedSize = zip.U32(entry + 20);
    const std::uint32_t size = zip.U32(entry + 24);
    const std::size_t nameLength = zip.U16(entry + 28);
    const std::size_t local = zip.U32(entry + 42);
    if (!zip.Has(entry + 46, nameLength)) return "the archive's directory is broken";
    const std::string name(zip.Slice(entry + 46, nameLength));
    // Moves on to the next entry past the fixed 46 bytes, the name, the extra field and the
    // comment; the right side still reads the current entry.
    entry += 46 + nameLength + zip.U16(entry + 30) + zip.U16(entry + 32);

    if (zip.U32(local) != kLocalHeader) return "the part " + name + " is missing";
    // The local header has its own name and extra field lengths, and the extra field may differ
    // from the directory's, so the data's start is worked out from these.
    const std::size_t start = local + 30 + zip.U16(local + 26) + zip.U16(local + 28);
    if (!zip.Has(start, packedSize)) return "the part " + name + " is cut short";
    if (!Unpack(zip.Slice(start, packedSize), method, size, unpacked) ||
        crc32(0L, reinterpret_cast<const Bytef*>(unpacked.data()), static_cast<uInt>(unpacked.size())) != crc) {
      return "the part " + name + " does not unpack";
    }
    if (!ClosesRoot(unpacked)) return "the part " + name + " was not written completely";
  }
  return std::nullopt;
}

}  // namespace platform::automation
