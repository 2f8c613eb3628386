#include "data/formats/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats {
namespace {

std::vector<std::string> FieldsOf(const CsvFields& fields) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < fields.size(); ++i) out.emplace_back(fields[i]);
  return out;
}

struct LineCase {
  const char* name;
  std::string text;
  std::string line;                 // the first line as CutLine hands it back
  std::vector<std::string> fields;  // its fields, trimmed
  std::size_t next;                 // where the next line starts
};

// The lines run past sixteen bytes where it matters, so that the wide scan meets the LF,
// the CR and the quotes inside one block as well as in the tail.
TEST(CsvFieldsTest, CutsTheFirstLineOfText) {
  const LineCase cases[] = {
      {"plain, LF", "a;bb;ccc\nrest", "a;bb;ccc", {"a", "bb", "ccc"}, 9},
      {"CR LF, CR trimmed from the last field",
       "alpha;beta;gamma;delta\r\nx",
       "alpha;beta;gamma;delta",
       {"alpha", "beta", "gamma", "delta"},
       24},
      {"no line end",
       "one;two;three;four;five;six",
       "one;two;three;four;five;six",
       {"one", "two", "three", "four", "five", "six"},
       28},
      {"blanks around fields", "  a ;\tb;;  ;c c  \n", "  a ;\tb;;  ;c c  ", {"a", "b", "", "", "c c"}, 18},
      {"semicolons after the LF are the next line's", "a;b\nc;d;e;f;g;h;i;j;k;l;m", "a;b", {"a", "b"}, 4},
      {"a quote after the LF leaves the line plain",
       "aaaaaaa;bbbbbbb\n\"q;r\"",
       "aaaaaaa;bbbbbbb",
       {"aaaaaaa", "bbbbbbb"},
       16},
      {"quoted field holds a semicolon",
       "1;\"Doe; John\";H21;12:00\r\nnext",
       "1;\"Doe; John\";H21;12:00",
       {"1", "Doe; John", "H21", "12:00"},
       25},
      {"doubled quote stands for one, text after the closing quote dropped",
       "\"say \"\"hi\"\"\"x;b;cccccccccccccccc\n",
       "\"say \"\"hi\"\"\"x;b;cccccccccccccccc",
       {"say \"hi\"", "b", "cccccccccccccccc"},
       33},
      {"quote inside an unquoted field is kept", "ab\"c;d\n", "ab\"c;d", {"ab\"c", "d"}, 7},
      {"empty line", "\nx", "", {""}, 1},
  };
  for (const LineCase& c : cases) {
    CsvFields fields;
    std::size_t pos = 0;
    EXPECT_EQ(fields.CutLine(c.text, pos), c.line) << c.name;
    EXPECT_EQ(FieldsOf(fields), c.fields) << c.name;
    EXPECT_EQ(pos, c.next) << c.name;
  }
}

TEST(CsvFieldsTest, ReusedForTheNextLineAndPastTheLastField) {
  const std::string text = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r\nx;y\n";
  CsvFields fields;
  std::size_t pos = 0;
  fields.CutLine(text, pos);
  EXPECT_EQ(fields.size(), 18u);
  fields.CutLine(text, pos);
  EXPECT_EQ(FieldsOf(fields), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(fields[2], "");
  EXPECT_EQ(pos, text.size());
}

// The wide scan reads 64 bytes at a time from each line's start: lines of every length up to
// three blocks, with fields of varied lengths, a CR or not, and a quote or none at each
// place, are cut as a plain split at the semicolons cuts them.
TEST(CsvFieldsTest, EveryLengthAndEveryPlaceOfTheLineEndAndAQuote) {
  const auto plainSplit = [](const std::string& line) {
    std::vector<std::string> out(1);
    for (const char c : line) {
      if (c == ';') {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
    return out;
  };
  for (std::size_t length = 0; length <= 200; ++length) {
    std::string line;
    for (std::size_t i = 0; i < length; ++i) line += (i * 7 + length) % 5 == 0 ? ';' : static_cast<char>('a' + i % 26);
    for (const bool cr : {false, true}) {
      const std::string text = line + (cr ? "\r\n" : "\n") + "x;y;\"z\";" + std::string(70, 'w');
      CsvFields fields;
      std::size_t pos = 0;
      EXPECT_EQ(fields.CutLine(text, pos), line) << length;
      EXPECT_EQ(FieldsOf(fields), plainSplit(line)) << length;
      EXPECT_EQ(pos, line.size() + (cr ? 2 : 1)) << length;
    }
    // A quote anywhere in the line takes it to the unquoting cut, which keeps a quote
    // that does not open a field.
    for (std::size_t at = 1; at < length; at += 9) {
      if (line[at - 1] == ';' || line[at] == ';') continue;
      std::string quoted = line;
      quoted[at] = '"';
      const std::string text = quoted + "\n" + std::string(80, 'v');
      CsvFields fields;
      std::size_t pos = 0;
      EXPECT_EQ(fields.CutLine(text, pos), quoted) << length << ' ' << at;
      EXPECT_EQ(FieldsOf(fields), plainSplit(quoted)) << length << ' ' << at;
    }
  }
}

}  // namespace
}  // namespace formats
