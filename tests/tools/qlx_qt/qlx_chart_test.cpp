// qlx chart end to end: the drawing listing, the picture and the refusals.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using testing_support::CommandResult;
using testing_support::RunCommand;
using Args = std::vector<std::string>;

// Runs the qlx program's chart command and checks what it draws, either as the text listing of
// --ops, one drawing instruction per line, or as a PNG, SVG or PDF file written with -o. Most
// listing tests add a fixed size and fixed text metrics to the arguments, so that exact pixel
// coordinates can be expected whatever fonts are installed. The small helpers build the command
// line and search the listing by whole line or by line ending. Usage errors must give exit code 2
// and refused input 1, both with one line of error text and no output.
std::string Example() { return (testing_support::ExamplesDir() / "example_event.qlx").string(); }

// Takes its arguments by value because it puts the command name in front of them; the caller's
// list stays as it was.
CommandResult Chart(Args args) {
  args.insert(args.begin(), "chart");
  return RunCommand(QLX_PATH, args);
}

// The newline that ends the text adds no empty last entry, so lines.back() is the last drawing
// instruction.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches a whole line, so a coordinate that is off by one pixel counts as absent.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Callers start the ending with a space, as in " runner1", so that it matches a whole last word.
// The size check comes first because the subtraction would wrap around on a shorter line.
int CountEnding(const std::vector<std::string>& lines, const std::string& end) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
  }));
}

// A character is taken as 6 pixels wide here instead of being measured in a font, which keeps
// margins and label positions the same on every machine.
const Args kSmall = {"--ops", "--size", "300x200", "--metrics", "6,13"};

// The result is the example file, the small picture's options and then the given arguments. The
// inserts go to the front, so they run in the reverse of that order.
Args With(Args args) {
  args.insert(args.begin(), kSmall.begin(), kSmall.end());
  args.insert(args.begin(), Example());
  return args;
}

TEST(QlxChart, FrameOfTheSmallExample) {
  const CommandResult result = Chart(With({}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "fill 0 0 300 10 C0C0C0");
  // With 300x200 and short labels the plot spans x 41 to 290 and y 10 to 182. The other expected
  // coordinates of the small picture follow from these edges.
  const std::vector<std::string> frame = {"line 41 10 290 10 frame", "line 290 10 290 182 frame",
                                          "line 290 182 41 182 frame", "line 41 182 41 10 frame"};
  const auto first = std::find(lines.begin(), lines.end(), frame[0]);
  ASSERT_NE(first, lines.end());
  // The sides must follow one another in this order, so the four lines are compared as one block.
  EXPECT_EQ(std::vector<std::string>(first, first + 4), frame);
  EXPECT_TRUE(Has(lines, "text 38 184 left С"));
  EXPECT_TRUE(Has(lines, "text 287 184 left Ф"));
  // Time labels end 7 pixels left of the frame: 41 - 7 = 34.
  EXPECT_TRUE(Has(lines, "text 34 108 right 10:00"));
  // By default only "! Ideal" is drawn, in slot 0: three legs and the finish.
  EXPECT_EQ(CountEnding(lines, " runner0"), 7);
  EXPECT_EQ(CountEnding(lines, " runner1"), 0);
}

// The position in --runners picks the slot and so the colour; the number picks an entry of the
// set, where 1 is "! Ideal" and the runners of the chosen groups follow. Hence item 4 needs both
// groups here: one ideal and three runners. In each-leg mode the runner lines give way to bars,
// one per leg, four red for slot 0 and four blue for slot 2.
TEST(QlxChart, RunnersGroupsAndModes) {
  struct Row {
    const char* label;
    Args args;
    int runner0, runner1, runner2;
    int redBars, blueBars;
  };
  const Row rows[] = {
      {"three runners of both groups", {"--groups", "0,1", "--runners", "1,2,4"}, 7, 7, 7, 0, 0},
      {"a repeated item leaves the later slot empty", {"--runners", "2,2,3"}, 7, 0, 7, 0, 0},
      {"0 leaves a slot empty", {"--runners", "0,2"}, 0, 7, 0, 0, 0},
      {"each leg: bars", {"--runners", "1,0,3", "--mode", "each-leg"}, 0, 0, 0, 4, 4},
      {"no group on: nothing to draw", {"--groups", "", "--runners", "0,0,0"}, 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    const CommandResult result = Chart(With(row.args));
    ASSERT_EQ(result.exitCode, 0) << row.label << ": " << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    EXPECT_EQ(CountEnding(lines, " runner0"), row.runner0) << row.label;
    EXPECT_EQ(CountEnding(lines, " runner1"), row.runner1) << row.label;
    EXPECT_EQ(CountEnding(lines, " runner2"), row.runner2) << row.label;
    EXPECT_EQ(CountEnding(lines, " FF0000"), row.redBars) << row.label;
    EXPECT_EQ(CountEnding(lines, " 0000FF"), row.blueBars) << row.label;
  }
}

// Times of 100 minutes and more widen the left margin, measured with the given metrics
// and with the real font alike, so that no label starts left of the picture.
TEST(QlxChart, LongTimesWidenTheLeftMargin) {
  testing_support::TempDir dir;
  // The @ lines set the columns: name in 1 to 26, result in 27 to 34, splits from 36. The three
  // splits add up to the result, 60 + 60 + 90 = 210 minutes, and fit two controls and the finish.
  const std::string file = testing_support::WriteQlx(
      dir.File("long.qlx"), {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Long Day", "#A,2 КП,30.000 км",
                             "Zorin Alex                 3:30:00 60:00 60:00 90:00"});
  const CommandResult given = Chart({file, "--ops", "--size", "300x200", "--metrics", "6,13", "--runners", "2"});
  ASSERT_EQ(given.exitCode, 0) << given.err;
  const std::vector<std::string> lines = Lines(given.out);
  // Labels every 60 minutes up to 180:00, six characters of 6 pixels: L = 36 + 7.
  EXPECT_TRUE(Has(lines, "line 43 10 290 10 frame"));
  // The label's x is 43 - 7 = 36. Its line lies 120 / 210 of 171 pixels, rounded to 98, above 182,
  // at y 84, and the text starts 6 pixels higher.
  EXPECT_TRUE(Has(lines, "text 36 78 right 120:00"));
  const CommandResult real = Chart({file, "--ops", "--runners", "2"});
  ASSERT_EQ(real.exitCode, 0) << real.err;
  for (const std::string& line : Lines(real.out)) {
    // The first frame line starts at the left margin, and stoi stops at the space after that x.
    // The size test keeps the subtraction from wrapping around.
    if (line.rfind("line ", 0) == 0 && line.size() > 6 && line.compare(line.size() - 6, 6, " frame") == 0) {
      EXPECT_GT(std::stoi(line.substr(5)), 41) << "the margin is wider than six characters: " << line;
      break;
    }
  }
}

// The listing depends on the file's content and not on its path. The test also keeps the lines
// that the helper writes in step with the example file on disk.
TEST(QlxChart, SameListingForAWrittenFile) {
  testing_support::TempDir dir;
  const std::string file = testing_support::WriteQlx(dir.File("event.qlx"), testing_support::ExampleEventLines());
  Args args = kSmall;
  args.insert(args.begin(), file);
  const CommandResult written = Chart(args);
  const CommandResult example = Chart(With({}));
  ASSERT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.out, example.out);
}

TEST(QlxChart, WritesAPicture) {
  testing_support::TempDir dir;
  struct Row {
    const char* label;
    Args args;
    int width, height;
  };
  const Row rows[] = {
      {"given metrics", {"--size", "300x200", "--metrics", "6,13", "--runners", "1,2,3"}, 300, 200},
      {"the real font, default size", {"--mode", "each-leg"}, 640, 480},
  };
  int argc = 1;
  // QGuiApplication keeps references to argc and argv, so they are locals that outlive it.
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  for (const Row& row : rows) {
    const std::string out = dir.File("chart.png");
    Args args = row.args;
    args.insert(args.begin(), Example());
    args.push_back("-o");
    args.push_back(out);
    const CommandResult result = Chart(args);
    ASSERT_EQ(result.exitCode, 0) << row.label << ": " << result.err;
    EXPECT_EQ(result.err, "") << row.label;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromLocal8Bit(out.c_str()))) << row.label;
    // The chart under its title band, the legend below it.
    EXPECT_GE(image.width(), row.width) << row.label;
    EXPECT_GT(image.height(), row.height) << row.label;
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << row.label;
    // Column 0 is white through the title band and turns C0C0C0 where the chart begins, so top
    // ends as the height of that band. The mask drops the alpha byte. From there the chart must
    // fill exactly row.height rows.
    int top = 0;
    while (top < image.height() && (image.pixel(0, top) & 0xFFFFFF) != 0xC0C0C0u) ++top;
    ASSERT_LT(top, image.height()) << row.label;
    EXPECT_EQ(image.pixel(0, top + row.height - 1) & 0xFFFFFF, 0xC0C0C0u) << row.label;
    EXPECT_EQ(image.pixel(0, top + row.height) & 0xFFFFFF, 0xFFFFFFu) << row.label << ": the legend band";
    // The point (41, 10) is the plot's corner only with the fixed metrics; the real font can give
    // another margin.
    if (row.width == 300) {
      EXPECT_EQ(image.pixel(41, top + 10) & 0xFFFFFF, 0xFFFFFFu) << row.label;
    }
  }
}

// SVG and PDF are drawn as vectors: lines as polylines, texts as text, no embedded picture;
// the title and the legend name the event, the course and the chosen runners.
TEST(QlxChart, WritesVectorDrawingsWithTitleAndLegend) {
  testing_support::TempDir dir;
  const std::string svgPath = dir.File("chart.svg");
  const CommandResult svg = Chart({Example(), "--runners", "1,2,3", "--mode", "behind", "-o", svgPath});
  ASSERT_EQ(svg.exitCode, 0) << svg.err;
  std::ifstream svgFile(svgPath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string::npos, text.find("<image")) << "no raster picture";
  EXPECT_NE(std::string::npos, text.find("<polyline")) << "the runners' lines";
  EXPECT_NE(std::string::npos, text.find("<text")) << "the labels";
  // The legend names the runners and the mode, and the title names the event and the pooled
  // course; in SVG they can be found as plain text.
  for (const char* words :
       {"! Ideal", "Иванов Иван", "Петров Пётр", "М21, Ж21", "behind ! Ideal", "Кубок района, 12 мая"}) {
    EXPECT_NE(std::string::npos, text.find(words)) << words;
  }
  const std::string pdfPath = dir.File("chart.pdf");
  const CommandResult pdf = Chart({Example(), "--runners", "1,2", "-o", pdfPath});
  ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
  std::ifstream pdfFile(pdfPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(pdfFile)), std::istreambuf_iterator<char>());
  // rfind with position 0 tests only the start of the bytes, where a PDF has its signature.
  EXPECT_EQ(0u, bytes.rfind("%PDF-", 0));
  EXPECT_EQ(std::string::npos, bytes.find("/Subtype /Image")) << "no raster picture";
  EXPECT_NE(std::string::npos, bytes.find("/Title")) << "the title in the document's information";
}

// These fail on the form of the command alone: an unknown option, no file, neither or both of
// --ops and -o, or a value that cannot be taken. An empty item inside a list, "0,,1", is an error,
// although a wholly empty --groups is accepted elsewhere. Four runners are one more than there are
// slots.
TEST(QlxChart, UsageErrors) {
  const std::string file = Example();
  const Args rows[] = {
      {file, "--ops", "--bogus"},
      {"--ops"},
      {file},
      {file, "--ops", "-o", "x.png"},
      {file, "--ops", "--size", "300"},
      {file, "--ops", "--size", "axb"},
      {file, "--ops", "--size", "0x200"},
      {file, "--ops", "--size", "99999x200"},
      {file, "--ops", "--metrics", "6"},
      {file, "--ops", "--metrics", "-1,13"},
      {file, "--ops", "--runners", "1,x"},
      {file, "--ops", "--runners", "1,2,3,4"},
      {file, "--ops", "--groups", "0,,1"},
      {file, "--ops", "--mode", "sideways"},
      {file, "--ops", "--course", "first"},
  };
  for (const Args& args : rows) {
    const CommandResult result = Chart(args);
    std::string joined;
    for (const std::string& arg : args) joined += arg + " ";
    EXPECT_EQ(result.exitCode, 2) << joined;
    EXPECT_EQ(result.out, "") << joined;
    // One newline means one line of message, with no usage text after it.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << joined << result.err;
  }
}

TEST(QlxChart, RefusedInput) {
  testing_support::TempDir dir;
  std::vector<std::string> lines = testing_support::ExampleEventLines();
  lines[5] = "#М21,3 КП";  // no length field
  const std::string bad = testing_support::WriteQlx(dir.File("bad.qlx"), lines);
  struct Row {
    const char* label;
    Args args;
    const char* message;
  };
  // The values here are well-formed numbers that point at nothing, which gives exit code 1 and not
  // 2. By default the set has three entries, so item 4 is past it; with no group on, even item 1
  // is missing. Group slots count from 0, courses from 1.
  const Row rows[] = {
      {"missing file", {dir.File("none.qlx")}, "Cannot read file"},
      {"a line the reader refuses", {bad}, "\", line 6"},
      {"course past the catalogue", {Example(), "--course", "2"}, "course 2"},
      {"course 0", {Example(), "--course", "0"}, "course 0"},
      {"group slot 11", {Example(), "--groups", "0,11"}, "group slot 11"},
      {"negative group slot", {Example(), "--groups", "-1"}, "group slot -1"},
      {"runner past the set", {Example(), "--runners", "1,4"}, "runner item 4"},
      {"negative runner", {Example(), "--runners", "-1"}, "runner item -1"},
      {"no set, runner 1", {Example(), "--groups", "", "--runners", "1"}, "runner item 1"},
  };
  for (const Row& row : rows) {
    Args args = row.args;
    args.insert(args.end(), kSmall.begin(), kSmall.end());
    const CommandResult result = Chart(args);
    EXPECT_EQ(result.exitCode, 1) << row.label;
    EXPECT_EQ(result.out, "") << row.label;
    EXPECT_NE(result.err.find(row.message), std::string::npos) << row.label << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << row.label;
  }
}

// The worked example of docs/analysis.md: Волков Виктор (set entry 4) against "! Ideal".
TEST(QlxChart, BehindModeOfTheWorkedExample) {
  const std::string example = (testing_support::ExamplesDir() / "loss_example.qlx").string();
  Args args = {example, "--runners", "1,4", "--mode", "behind"};
  args.insert(args.end(), kSmall.begin(), kSmall.end());
  const CommandResult result = Chart(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  // 10, 30, 120 s behind at the controls and 125 s at the finish, over 171 pixels.
  for (const char* line : {"line 41 182 103 168 runner1", "line 103 168 165 141 runner1", "line 165 141 227 18 runner1",
                           "line 227 18 290 11 runner1", "text 34 12 right 02:00"}) {
    EXPECT_TRUE(Has(lines, line)) << line;
  }
  // "! Ideal" is the zero line.
  EXPECT_TRUE(Has(lines, "line 227 182 290 182 runner0"));
}

TEST(QlxChart, EachLegModeCapsTheMistake) {
  const std::string example = (testing_support::ExamplesDir() / "loss_example.qlx").string();
  Args args = {example, "--runners", "1,4", "--mode", "each-leg"};
  args.insert(args.end(), kSmall.begin(), kSmall.end());
  const CommandResult result = Chart(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  // Leg 3's bar of slot 1 and its black cap: the mistake's interval is past the thresholds.
  EXPECT_TRUE(Has(lines, "fill 186 11 207 182 00FF00"));
  // The cap has to be the last instruction: drawn before the bar, its 3 pixels would be painted
  // over.
  EXPECT_EQ(lines.back(), "fill 186 11 207 14 000000");
}

}  // namespace

}  // namespace qlx
