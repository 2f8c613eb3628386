// The streaming JSON writer: escaping, structure and numbers, each checked against the bytes
// nlohmann-json's dump gives for the same value (the form qlx's output has always had).

#include "tools/json/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qlx {

namespace {

using nlohmann::ordered_json;

// The function under test appends to its argument and adds no quotes, so an empty string goes in
// and the escaped body alone comes out.
std::string Escaped(const std::string& text) {
  std::string out;
  qlx::AppendJsonStringBody(out, text);
  return out;
}

// What nlohmann-json writes inside the quotes, invalid UTF-8 replaced.
std::string NlohmannEscaped(const std::string& text) {
  const std::string dumped = ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  // Drops the quote at each end; the dump of a string has at least these two characters, so the
  // length cannot go below zero.
  return dumped.substr(1, dumped.size() - 2);
}

TEST(JsonWriterTest, EscapesStrings) {
  struct Row {
    const char* name;
    std::string text;
    std::string escaped;
  };
  // Only the quote, the backslash and bytes below 0x20 are escaped; everything else passes
  // unchanged. The NUL row gives its length of 3, because a string built from the bare literal
  // would end at the zero byte.
  const Row rows[] = {
      {"empty", "", ""},
      {"plain ASCII", "Ivanov 0:25:10 (1)", "Ivanov 0:25:10 (1)"},
      {"quote", "say \"hi\"", "say \\\"hi\\\""},
      {"backslash", "a\\b", "a\\\\b"},
      {"slash stays", "4/6", "4/6"},
      {"short escapes", "\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
      {"NUL", std::string("a\0b", 3), "a\\u0000b"},
      {"other control characters, lowercase hex", "\x01\x0b\x1a\x1f", "\\u0001\\u000b\\u001a\\u001f"},
      {"DEL stays", "\x7f", "\x7f"},
      {"Cyrillic", "Иванов Пётр", "Иванов Пётр"},
      {"three-byte characters", "«М21» – №5 €", "«М21» – №5 €"},
      {"four-byte character", "\xF0\x9F\x8F\x83", "\xF0\x9F\x8F\x83"},
      {"largest character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"replacement character itself", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    // The written-out text pins the exact bytes, and the next check ties them to the library, so a
    // change on either side is noticed.
    EXPECT_EQ(row.escaped, Escaped(row.text)) << row.name;
    EXPECT_EQ(NlohmannEscaped(row.text), Escaped(row.text)) << row.name;
  }
}

TEST(JsonWriterTest, ReplacesInvalidUtf8) {
  const std::string r = "\xEF\xBF\xBD";
  struct Row {
    const char* name;
    std::string text;
    std::string escaped;
  };
  // One replacement stands for the longest start of a sequence that could still have become valid,
  // and the byte that broke it is read afresh. E2 82 followed by z gives one replacement and the
  // z, and F0 9F 8F at the end gives one. In E0 80 AF the 80 may not follow E0, so each of the
  // three bytes is replaced on its own.
  const Row rows[] = {
      {"lone continuation byte", "a\x80z", "a" + r + "z"},
      {"byte FF", "\xFF", r},
      {"Windows-1251 text", "\xC8\xE2\xE0\xED", r + r + r + r},
      {"overlong lead C0", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"lead F5", "\xF5\x80", r + r},
      {"truncated two bytes at the end", "ab\xD0", "ab" + r},
      {"truncated four bytes at the end", "\xF0\x9F\x8F", r},
      {"truncated sequence, then ASCII read again", "\xE2\x82z", r + "z"},
      {"truncated sequence, then a quote read again", "\xD0\"", r + "\\\""},
      {"truncated sequence, then a valid character", "\xE2\xD0\x98", r + "И"},
      {"control character after a bad byte", "\x80\x01", r + "\\u0001"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.escaped, Escaped(row.text)) << row.name;
    EXPECT_EQ(NlohmannEscaped(row.text), Escaped(row.text)) << row.name;
  }
}

// Every string of one or two bytes, and the strings of three and four bytes over bytes at the
// edges of the UTF-8 ranges, escape exactly as nlohmann-json escapes them.
TEST(JsonWriterTest, EscapesLikeNlohmannForEveryShortString) {
  int mismatches = 0;
  auto check = [&](const std::string& text) {
    if (Escaped(text) == NlohmannEscaped(text)) return;
    // Every mismatch is counted but only the first five are reported, since one mistake could
    // otherwise flood the log with thousands of lines.
    if (++mismatches <= 5)
      ADD_FAILURE() << "differs for bytes " << ordered_json::binary({text.begin(), text.end()}).dump();
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    // The braces build the string from a list of characters, so a zero byte counts like any other.
    for (int b = 0; b < 256; ++b) check({static_cast<char>(a), static_cast<char>(b)});
  }
  // Trying all bytes at three and four places would take far too long. These 28 stand on both
  // sides of the limits where UTF-8 changes its rules, such as C1 and C2 for lead bytes or 9F and
  // A0 for the byte after E0 or ED. They give 28 * 28 * 28 = 21952 strings of three bytes.
  const std::vector<unsigned char> edges = {0x00, 0x1F, 0x22, 0x41, 0x5C, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                            0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED,
                                            0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  for (unsigned char a : edges) {
    for (unsigned char b : edges) {
      for (unsigned char c : edges) {
        check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
        // The fourth byte is one of six: ASCII, the two ends of the continuation range, or the
        // lead of a two-, three- or four-byte character.
        for (unsigned char d : {0x41, 0x80, 0xBF, 0xC2, 0xE1, 0xF0}) {
          check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)});
        }
      }
    }
  }
  EXPECT_EQ(0, mismatches);
}

TEST(JsonWriterTest, WritesStructureLikeCompactDump) {
  std::ostringstream stream;
  {
    // The writer buffers its output, so it lives in a block of its own and the stream is read only
    // after it is gone.
    qlx::JsonWriter out(stream);
    out.BeginObject();
    out.Key("ok");
    out.Boolean(true);
    out.Key("no");
    out.Boolean(false);
    out.Key("nothing");
    out.Null();
    out.Key("empty object");
    out.BeginObject();
    out.EndObject();
    out.Key("empty array");
    out.BeginArray();
    out.EndArray();
    out.Key("rows");
    // Empty and filled arrays are nested because the writer places the commas itself: one is due
    // after an empty container too, but none before the first element.
    out.BeginArray();
    out.BeginArray();
    out.EndArray();
    out.BeginArray();
    out.String("Иванов \"Ваня\"");
    out.Integer(-3);
    out.Null();
    out.BeginObject();
    // Keys must be escaped just as strings are.
    out.Key("k\n");
    out.Integer(0);
    out.EndObject();
    out.EndArray();
    out.EndArray();
    out.Key("last");
    // The smallest value is the hard one: its magnitude does not fit in a long long, so simply
    // negating it would overflow.
    out.Integer(std::numeric_limits<long long>::min());
    out.EndObject();
    out.EndDocument();
  }
  // The ordered kind keeps the keys as inserted; the library's default sorts them, and the texts
  // would then differ.
  ordered_json expected;
  expected["ok"] = true;
  expected["no"] = false;
  expected["nothing"] = nullptr;
  expected["empty object"] = ordered_json::object();
  expected["empty array"] = ordered_json::array();
  expected["rows"] = ordered_json::parse(R"J([[], ["Иванов \"Ваня\"", -3, null, {"k\n": 0}]])J");
  expected["last"] = std::numeric_limits<long long>::min();
  // The line break comes from EndDocument: the tests that leave that call out expect none.
  EXPECT_EQ(expected.dump() + "\n", stream.str());
}

TEST(JsonWriterTest, WritesNumbersLikeNlohmann) {
  struct Row {
    const char* name;
    double value;
    std::string text;
  };
  // A whole double keeps its ".0", so it still reads as a fractional number. JSON has no form for
  // NaN or infinity, and both become null.
  const Row rows[] = {
      {"half", 0.5, "0.5"},
      {"whole double keeps a fraction", 2.0, "2.0"},
      {"negative zero", -0.0, "-0.0"},
      {"shortest digits", 0.1, "0.1"},
      {"large", 1e16, "1e+16"},
      {"small", 1.5e-7, "1.5e-07"},
      {"not a number", std::nan(""), "null"},
      {"infinity", std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Row& row : rows) {
    std::ostringstream stream;
    {
      qlx::JsonWriter out(stream);
      // A value may stand alone, without an array or object around it.
      out.Double(row.value);
    }
    EXPECT_EQ(row.text, stream.str()) << row.name;
    EXPECT_EQ(ordered_json(row.value).dump(), stream.str()) << row.name;
  }
  const long long integers[] = {0, 7, -35999, std::numeric_limits<long long>::max(),
                                std::numeric_limits<long long>::min()};
  for (long long value : integers) {
    std::ostringstream stream;
    {
      qlx::JsonWriter out(stream);
      out.Integer(value);
    }
    EXPECT_EQ(ordered_json(value).dump(), stream.str()) << value;
  }
}

// A document much larger than the buffer comes out whole and in order.
TEST(JsonWriterTest, LargeDocumentPassesThroughTheBuffer) {
  std::ostringstream stream;
  ordered_json expected = ordered_json::array();
  {
    // 60000 pairs of text and number are written one by one while the same values gather in
    // expected, so a lost or repeated piece at a buffer boundary shows in the comparison.
    qlx::JsonWriter out(stream);
    out.BeginArray();
    for (int i = 0; i < 60000; ++i) {
      const std::string text = "строка " + std::to_string(i);
      out.String(text);
      out.Integer(i);
      expected.push_back(text);
      expected.push_back(i);
    }
    // A text larger than the buffer can take escaped, with a character at every boundary.
    std::string longText;
    while (longText.size() < 400000) longText += "Ё\"\x01a\xFF\xE2\x82\xAC";
    // The repeated piece is 8 bytes long, as \x01a is read as the single byte 1A, so 50000 copies
    // make 400000 bytes. Escaped, each copy takes 16 bytes, 800000 in all, in one call.
    out.String(longText);
    expected.push_back(longText);
    out.EndArray();
  }
  // The replace handler is needed here too, because the long text holds FF bytes.
  EXPECT_EQ(expected.dump(-1, ' ', false, ordered_json::error_handler_t::replace), stream.str());
}

}  // namespace

}  // namespace qlx
