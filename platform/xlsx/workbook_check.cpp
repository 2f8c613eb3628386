#include "platform/xlsx/workbook_check.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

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

// Where the archive's bytes come from: all in memory, or a file read piece by piece.
class Source {
 public:
  virtual ~Source() = default;
  virtual std::size_t Size() const = 0;
  /// The count bytes at offset, fewer at the end; false when they cannot be read.
  virtual bool Read(std::size_t offset, std::size_t count, std::string& out) = 0;
};

class MemorySource : public Source {
 public:
  explicit MemorySource(std::string_view data) : m_data(data) {}
  std::size_t Size() const override { return m_data.size(); }
  bool Read(std::size_t offset, std::size_t count, std::string& out) override {
    out.assign(offset < m_data.size() ? m_data.substr(offset, count) : std::string_view());
    return true;
  }

 private:
  std::string_view m_data;
};

class FileSource : public Source {
 public:
  explicit FileSource(const std::string& path) : m_in(path, std::ios::binary) {
    if (m_in) {
      m_in.seekg(0, std::ios::end);
      const std::streamoff end = m_in.tellg();
      m_size = end > 0 ? static_cast<std::size_t>(end) : 0;
    }
  }
  bool IsOpen() const { return static_cast<bool>(m_in); }
  std::size_t Size() const override { return m_size; }
  bool Read(std::size_t offset, std::size_t count, std::string& out) override {
    out.clear();
    if (offset >= m_size) return true;
    out.resize(std::min(count, m_size - offset));
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    m_in.read(out.data(), static_cast<std::streamsize>(out.size()));
    return m_in.gcount() == static_cast<std::streamsize>(out.size());
  }

 private:
  std::ifstream m_in;
  std::size_t m_size = 0;
};

// An unpacked part as far as the check needs it: its first and last bytes (all of it
// when it is small), its size and its checksum.
struct PartSummary {
  std::string head;
  std::string tail;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  void Add(const char* bytes, std::size_t count) {
    size += count;
    crc = static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count)));
    const std::size_t toHead = std::min(count, kKept - std::min(kKept, head.size()));
    head.append(bytes, toHead);
    tail.append(bytes + toHead, count - toHead);
    if (tail.size() > 2 * kKept) tail.erase(0, tail.size() - kKept);
  }
  // The part as ClosesRoot reads it: the whole of a small one, else its beginning and end.
  std::string Kept() const { return head + tail.substr(tail.size() > kKept ? tail.size() - kKept : 0); }
  static constexpr std::size_t kKept = 64 * 1024;
};

constexpr std::size_t kPiece = 1 << 20;

// Reads count packed bytes at start through the part's method into summary.
bool Unpack(Source& source, std::size_t start, std::size_t count, std::uint32_t method, PartSummary& summary) {
  std::string packed;
  if (method == 0) {
    for (std::size_t done = 0; done < count; done += packed.size()) {
      if (!source.Read(start + done, std::min(kPiece, count - done), packed) || packed.empty()) return false;
      summary.Add(packed.data(), packed.size());
    }
    return true;
  }
  if (method != Z_DEFLATED) return false;
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  std::string out(kPiece, '\0');
  int result = Z_OK;
  std::size_t done = 0;
  while (result != Z_STREAM_END) {
    if (stream.avail_in == 0 && done < count) {
      if (!source.Read(start + done, std::min(kPiece, count - done), packed) || packed.empty()) break;
      done += packed.size();
      stream.next_in = reinterpret_cast<Bytef*>(packed.data());
      stream.avail_in = static_cast<uInt>(packed.size());
    }
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    result = inflate(&stream, Z_NO_FLUSH);
    // No progress is possible once the packed bytes are used up.
    if (result == Z_BUF_ERROR && stream.avail_in == 0 && done >= count) break;
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) break;
    summary.Add(out.data(), out.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END;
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

// The check of IncompleteWorkbookPart on any source of the archive's bytes.
std::optional<std::string> IncompletePart(Source& source) {
  if (source.Size() < kEndOfDirectorySize) return "the file is no zip archive";
  // The end of the directory lies in the last 64 KiB and 22 bytes (its comment is shorter).
  const std::size_t tailStart = source.Size() - std::min(source.Size(), kEndOfDirectorySize + 0xFFFF);
  std::string tailBytes;
  if (!source.Read(tailStart, source.Size() - tailStart, tailBytes)) return "the file could not be read";
  const Bytes tail(tailBytes);
  std::size_t end = tail.Size() - kEndOfDirectorySize;
  while (tail.U32(end) != kEndOfDirectory) {
    if (end == 0) return "the file is no zip archive";
    --end;
  }
  const std::uint32_t entries = tail.U16(end + 10);
  const std::size_t directorySize = tail.U32(end + 12);
  const std::size_t directoryStart = tail.U32(end + 16);
  if (entries == 0) return "the archive holds no part";
  std::string directoryBytes;
  if (!source.Read(directoryStart, directorySize, directoryBytes)) return "the file could not be read";
  const Bytes directory(directoryBytes);
  std::size_t entry = 0;
  std::string localBytes;
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (directory.U32(entry) != kDirectoryEntry) return "the archive's directory is broken";
    const std::uint32_t method = directory.U16(entry + 10);
    const std::uint32_t crc = directory.U32(entry + 16);
    const std::uint32_t packedSize = directory.U32(entry + 20);
    const std::uint32_t size = directory.U32(entry + 24);
    const std::size_t nameLength = directory.U16(entry + 28);
    const std::size_t local = directory.U32(entry + 42);
    if (!directory.Has(entry + 46, nameLength)) return "the archive's directory is broken";
    const std::string name(directory.Slice(entry + 46, nameLength));
    entry += 46 + nameLength + directory.U16(entry + 30) + directory.U16(entry + 32);

    if (!source.Read(local, 30, localBytes)) return "the file could not be read";
    const Bytes header(localBytes);
    if (header.U32(0) != kLocalHeader) return "the part " + name + " is missing";
    const std::size_t start = local + 30 + header.U16(26) + header.U16(28);
    if (start > source.Size() || packedSize > source.Size() - start) return "the part " + name + " is cut short";
    PartSummary part;
    if (!Unpack(source, start, packedSize, method, part) || part.size != size || part.crc != crc) {
      return "the part " + name + " does not unpack";
    }
    if (!ClosesRoot(part.Kept())) return "the part " + name + " was not written completely";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> IncompleteWorkbookPart(std::string_view data) {
  MemorySource source(data);
  return IncompletePart(source);
}

std::optional<std::string> IncompleteWorkbookFile(const std::string& path) {
  FileSource source(path);
  if (!source.IsOpen()) return "the file could not be read";
  return IncompletePart(source);
}

}  // namespace platform::automation
