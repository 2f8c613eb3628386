/*
 * Checks that SplitTextLines breaks a text at LF, CR LF and CR alone, keeps blank lines, and adds
 * no empty line after a final break.
 */
#include "tableviewer/core/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrino {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

TEST(TextLinesTest, SplitsAtEveryLineBreak) {
  // In the last case the literal is split after \x1a because the c behind it would be read as one
  // more hex digit. The lengths keep the NUL in the string.
  const SplitCase cases[] = {
      {"empty text", "", {}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR alone", "a\rb", {"a", "b"}},
      {"no final break", "a\nb", {"a", "b"}},
      {"blank lines kept", "a\n\n\nb", {"a", "", "", "b"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"only a break", "\r\n", {""}},
      {"NUL and 0x1A stay",
       std::string("a\0b\x1a"
                   "c\nd",
                   7),
       {std::string("a\0b\x1a"
                    "c",
                    5),
        "d"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(c.lines, SplitTextLines(c.text)) << c.name;
}

}  // namespace
}  // namespace tavrino
