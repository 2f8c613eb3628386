// Reading back a workbook: every part must unpack to its recorded size and checksum, and
// every XML part must close the element it opens; a part cut short is named.

#include "platform/xlsx/workbook_check.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Appends the low byte first, the byte order zip headers use: 0x4b50 becomes the bytes 50 4b. Bits
// above the lowest sixteen are dropped without notice.
void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 comes out as 50 4b 03 04, the signature that opens a
// part's local header. Masking also drops the upper half of an unsigned long that has 64 bits.
void Put32(std::string& out, unsigned long value) {
  Put16(out, static_cast<unsigned>(value & 0xFFFF));
  Put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

struct Part {
  std::string name;
  std::string data;
  // Leaves the data whole but records a CRC that does not match it.
  bool wrongChecksum = false;
};

// A zip archive of stored (uncompressed) parts, as small as the format allows.
std::string StoredZip(const std::vector<Part>& parts) {
  std::string zip;
  // Directory entries are gathered here while the parts are written, because the format puts the
  // directory behind the last part.
  std::string directory;
  for (const Part& part : parts) {
    // Flipping the lowest bit is enough to spoil the CRC. The same wrong value goes into the local
    // header and the directory entry, so the two headers still agree and the data alone
    // contradicts them.
    const unsigned long crc =
        crc32(0L, reinterpret_cast<const Bytef*>(part.data.data()), static_cast<uInt>(part.data.size())) ^
        (part.wrongChecksum ? 1u : 0u);
    // Must be taken before the local header is appended, since the directory entry points at that
    // header. The first part starts at 0; the next starts after 30 header bytes plus the first
    // name and data.
    const std::size_t offset = zip.size();
    Put32(zip, 0x04034b50);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, crc);
    // Packed and unpacked sizes are equal because method 0 stores the bytes as they are.
    Put32(zip, part.data.size());
    Put32(zip, part.data.size());
    Put16(zip, static_cast<unsigned>(part.name.size()));
    Put16(zip, 0);
    zip += part.name + part.data;
    Put32(directory, 0x02014b50);
    Put16(directory, 20);
    Put16(directory, 20);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, crc);
    Put32(directory, part.data.size());
    Put32(directory, part.data.size());
    Put16(directory, static_cast<unsigned>(part.name.size()));
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0);
    Put32(directory, offset);
    directory += part.name;
  }
  const std::size_t directoryOffset = zip.size();
  zip += directory;
  Put32(zip, 0x06054b50);
  Put16(zip, 0);
  Put16(zip, 0);
  // The entry count is written twice: for this disk and for the whole archive, which are the same
  // here.
  Put16(zip, static_cast<unsigned>(parts.size()));
  Put16(zip, static_cast<unsigned>(parts.size()));
  Put32(zip, directory.size());
  Put32(zip, directoryOffset);
  Put16(zip, 0);
  return zip;
}

// The text ends with a line break after the closing tag, so a check that demanded the tag as the
// very last bytes would refuse this whole part.
const std::string kTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="t"><Default Extension="xml"/></Types>
)";
const std::string kSheet = R"(<?xml version="1.0"?><worksheet><sheetData><row r="1"/></sheetData></worksheet>)";

TEST(WorkbookCheckTest, WholeWorkbooks) {
  struct Row {
    const char* name;
    std::vector<Part> parts;
  };
  const Row rows[] = {
      {"parts that close their roots", {{"[Content_Types].xml", kTypes}, {"xl/worksheets/sheet1.xml", kSheet}}},
      {"a root that closes itself", {{"xl/calcChain.xml", "<?xml version=\"1.0\"?>\n<calcChain xmlns=\"c\"/>\n"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(platform::automation::IncompleteWorkbookPart(StoredZip(row.parts)), std::nullopt);
  }
}

TEST(WorkbookCheckTest, IncompleteWorkbooks) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string fault;
  };
  // StoredZip computes sizes and CRC from the data it is handed, so the shortened parts unpack
  // correctly and their XML alone gives them away. Cutting kSheet at 60 stops inside
  // "</sheetData>", after "</she". The last archive keeps the 30-byte header and ten bytes of the
  // name, so no end record is left.
  const Row rows[] = {
      {"an empty part", StoredZip({{"[Content_Types].xml", kTypes}, {"xl/worksheets/sheet1.xml", ""}}),
       "the part xl/worksheets/sheet1.xml was not written completely"},
      {"a part cut mid-way", StoredZip({{"xl/worksheets/sheet1.xml", kSheet.substr(0, 60)}}),
       "the part xl/worksheets/sheet1.xml was not written completely"},
      {"a part that ends with another element", StoredZip({{"xl/styles.xml", "<styleSheet><fonts></fonts>"}}),
       "the part xl/styles.xml was not written completely"},
      {"a wrong checksum", StoredZip({{"xl/styles.xml", "<a></a>", true}}), "the part xl/styles.xml does not unpack"},
      {"no archive at all", std::string("earlier contents of the user's file"), "the file is no zip archive"},
      {"an archive cut before its directory", StoredZip({{"xl/styles.xml", "<a></a>"}}).substr(0, 40),
       "the file is no zip archive"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(platform::automation::IncompleteWorkbookPart(row.bytes), row.fault);
  }
}

}  // namespace

}  // namespace platform
