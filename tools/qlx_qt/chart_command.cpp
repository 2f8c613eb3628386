// qlx chart FILE: Virelka's split chart of one course and up to three runners, as a
// PNG picture or as the list of its drawing operations.

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/picture_qt/chart_picture.h"
#include "chart/plot/plot_listing.h"
#include "chart/plot/split_plot.h"
#include "window/model/result_file.h"
#include "platform/core/atomic_file.h"
#include "platform/core/recording_dc.h"
#include "platform/paint_qt/qpainter_dc.h"
#include "tools/qlx_qt/commands.h"
#include "window/comparison/chart_assembly.h"
#include "window/comparison/comparison_set.h"

namespace qlx {

using virelka::BuildComparisonSet;
using virelka::CCourse;
using virelka::ChartRunners;
using virelka::ChartSize;
using virelka::GroupNamesOfSlots;
using virelka::GroupSlotStates;
using virelka::kChartSlots;
using virelka::kGroupSlots;
using virelka::PlotListing;
using virelka::RunnerRecord;
using virelka::SplitPlot;
using virelka::theResultFile;

namespace {

// At four bytes a pixel, 5000 by 5000 comes to 100 million bytes.
constexpr int kMaxSide = 5000;     // keeps a picture's memory within reason
constexpr int kMaxMetric = 10000;  // a label font twice the largest picture is plenty

// The whole text must be one number: "12" gives 12, while "", " 12", "+12" and "12x" give nothing,
// as from_chars skips no blanks and takes no plus sign. "-3" is accepted, so callers check the
// range themselves.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A number too large for int sets error, and stop falls short of end when other characters
  // follow the digits.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// "1,2,3" split at the separator into whole numbers; nothing when any part is not one.
std::optional<std::vector<int>> ParseIntList(const std::string& text, char separator) {
  std::vector<int> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = text.find(separator, start);
    // For the last part stop is npos, and stop - start is then larger than what is left, so substr
    // clips at the end of the text. In "640x480" the first pass takes 0 to 3 and the second starts
    // at 4.
    const std::optional<int> value = ParseInt(text.substr(start, stop - start));
    // An empty part is not a number, so "1,,2", "1," and the empty text all give nothing.
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (stop == std::string::npos) return values;
    start = stop + 1;
  }
}

// Fonts need a GUI application; without a display it runs on the offscreen platform.
std::unique_ptr<QGuiApplication> StartGui(char* programName) {
  // A platform the user has set is kept; offscreen is chosen only when none of the three variables
  // exists.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    // This has to happen before the QGuiApplication is built, because Qt picks its platform plugin
    // then.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // Qt's own notes (a missing runtime folder and the like) would break the rule that
  // stderr carries only our one-line messages; real failures still get through.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped. The handler is installed before the
    // application is made, so messages from its start-up are filtered too.
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // static and outlast this function.
  static int argc = 1;
  static char* argv[] = {programName, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

// Arguments are checked before the file is read, so a mistyped option is reported without a long
// load. Then the course, the group slots and the runners are chosen, the plot is assembled and
// painted into a recording, and that recording ends up either as a listing or as a picture.
ExitCode RunChart(int argc, char** argv) {
  CLI::App app{"Draws Virelka's split chart of one course as a PNG picture or as a list of drawing operations."};
  app.name("qlx chart");
  std::string file;
  int courseNumber = 1;
  std::string groupsText = "0";
  // Left empty when the option is absent, because the default depends on the comparison set, which
  // is known only after loading.
  std::optional<std::string> runnersText;
  std::string mode = "cumulative";
  std::string reference = "ideal";
  std::string sizeText = "640x480";
  std::optional<std::string> metricsText;
  bool listOps = false;
  std::optional<std::string> outPath;
  app.add_option("FILE", file, "the results file to read (QLX, IOF XML 3.0 or 2.0.3, OE/OS CSV)")->required();
  app.add_option("--course", courseNumber, "1-based position of the course in the catalogue (default 1)");
  app.add_option("--groups", groupsText, "group toggle slots that are on, 0-based, comma-separated (default 0)");
  app.add_option("--runners", runnersText,
                 "item data A,B,C of the three runner pickers: k is comparison-set entry k (1 = \"! Ideal\"), "
                 "0 leaves the slot empty (default 1,0,0)");
  app.add_option("--mode", mode,
                 "cumulative, each-leg (mistakes capped on the bars) or behind (time behind the reference) "
                 "(default cumulative)")
      ->check(CLI::IsMember({"cumulative", "each-leg", "behind"}));
  app.add_option("--reference", reference,
                 "the behind mode's reference: ideal (\"! Ideal\"), fastest (the fastest runner of the comparison "
                 "set) or first (the runner of the first picker) (default ideal)")
      ->check(CLI::IsMember({"ideal", "fastest", "first"}));
  app.add_option("--size", sizeText, "client size WxH in pixels (default 640x480)");
  app.add_option("--metrics", metricsText,
                 "label font's average character width and height CW,TH (default: the real font's)");
  app.add_flag("--ops", listOps, "print the drawing operations, one per line");
  app.add_option("-o,--output", outPath,
                 "write the chart with its title and legend to this file: a PNG picture, or an SVG or PDF "
                 "drawing when the name ends in .svg or .pdf");
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  // Equal means both were given or neither was, so this one test refuses both cases.
  if (listOps == outPath.has_value()) return Fail(ExitCode::kUsage, "give exactly one of --ops and -o OUT.png");
  // An empty --groups means that no slot is on. ParseIntList would refuse the empty text, so it is
  // handled apart.
  const std::optional<std::vector<int>> groupSlots =
      groupsText.empty() ? std::optional<std::vector<int>>(std::vector<int>{}) : ParseIntList(groupsText, ',');
  if (!groupSlots)
    return Fail(ExitCode::kUsage, "--groups: '" + groupsText + "' is not a comma-separated list of numbers");
  std::optional<std::vector<int>> items;
  if (runnersText) {
    items = ParseIntList(*runnersText, ',');
    if (!items || items->size() > kChartSlots) {
      return Fail(ExitCode::kUsage, "--runners: '" + *runnersText + "' is not one to three comma-separated numbers");
    }
  }
  const std::optional<std::vector<int>> size = ParseIntList(sizeText, 'x');
  // The order matters: the count is tested before the elements are read. "640x480" passes; "640",
  // "0x480" and "5001x10" do not.
  if (!size || size->size() != 2 || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[0] > kMaxSide ||
      (*size)[1] > kMaxSide) {
    return Fail(ExitCode::kUsage,
                "--size: '" + sizeText + "' is not WxH with sides from 1 to " + std::to_string(kMaxSide));
  }
  std::optional<platform::TextMetrics> metrics;
  if (metricsText) {
    const std::optional<std::vector<int>> values = ParseIntList(*metricsText, ',');
    // Zero is allowed here, unlike for the sides of --size.
    if (!values || values->size() != 2 || (*values)[0] < 0 || (*values)[1] < 0 || (*values)[0] > kMaxMetric ||
        (*values)[1] > kMaxMetric) {
      return Fail(ExitCode::kUsage, "--metrics: '" + *metricsText + "' is not CW,TH with two numbers from 0 to " +
                                        std::to_string(kMaxMetric));
    }
    // The width given fills the first two fields, so --metrics 7,16 becomes {7, 7, 16}.
    metrics = platform::TextMetrics{(*values)[0], (*values)[0], (*values)[1]};
  }

  if (outPath) {
    // Checked before loading, so that naming the results file as the output ends the run with the
    // file untouched.
    if (const auto same = platform::OutputIsInput(*outPath, {file})) return Fail(ExitCode::kFailure, *same);
  }
  // This is the shared result file, not a local one. It must stay loaded until the end, since
  // course refers into it and the title, subtitle and legend still read its texts and encoding.
  const int status = theResultFile.LoadRunners(file.c_str());
  if (status != 0) return Fail(ExitCode::kFailure, LoadFailureMessage(file, status, theResultFile.lastError));
  if (!theResultFile.courses.Has(courseNumber)) {
    return Fail(ExitCode::kFailure, "course " + std::to_string(courseNumber) + " is not in the catalogue (it has " +
                                        std::to_string(theResultFile.courses.Count()) + ")");
  }
  const CCourse& course = theResultFile.courses.Item(courseNumber);

  GroupSlotStates groupOn{};
  // Each slot is tested before it is used as an index. Naming a slot twice, as in 0,0, does no
  // more than naming it once.
  for (int slot : *groupSlots) {
    if (slot < 0 || slot >= kGroupSlots) {
      return Fail(ExitCode::kFailure,
                  "group slot " + std::to_string(slot) + " is outside 0-" + std::to_string(kGroupSlots - 1));
    }
    groupOn[slot] = 1;
  }
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, groupOn, GroupNamesOfSlots(course));

  // Without --runners the left picker starts as after a load: on "! Ideal" when the
  // set has entries, else on nothing.
  std::vector<int> picked = items ? *items : std::vector<int>{set.empty() ? 0 : 1};
  // Fewer than three numbers are filled up with zeros, the value for an empty slot: --runners 2
  // becomes 2,0,0. The three reads of picked below depend on this length.
  picked.resize(kChartSlots, 0);
  for (int item : picked) {
    // Items count from 1 and 0 means none, so the size itself is still valid: a set of 12 entries
    // takes 0 to 12, and an empty set only 0.
    if (item < 0 || item > static_cast<int>(set.size())) {
      return Fail(ExitCode::kFailure, "runner item " + std::to_string(item) + " is outside 0-" +
                                          std::to_string(set.size()) + " (the size of the comparison set)");
    }
  }
  const ChartRunners chosen = ChooseChartRunners(set, picked[0], picked[1], picked[2]);

  // The parser has already limited mode to three words, so the last branch stands for "cumulative"
  // and not for unknown text. A new mode has to be added in both places.
  const virelka::ChartMode chartMode = mode == "behind"     ? virelka::ChartMode::kBehind
                                       : mode == "each-leg" ? virelka::ChartMode::kEachLeg
                                                            : virelka::ChartMode::kCumulative;
  // As the window does: the chosen reference for the behind mode, the mistakes of the set's
  // runners for the each-leg mode, the only one that draws them.
  const virelka::BehindReference behindReference = reference == "fastest" ? virelka::BehindReference::kFastest
                                                   : reference == "first" ? virelka::BehindReference::kFirstPicked
                                                                          : virelka::BehindReference::kIdeal;
  // Declared before plot, so it is destroyed after it and outlives whatever the plot keeps of the
  // analysis.
  std::optional<analysis::LossAnalysis> losses;
  SplitPlot plot;
  virelka::AssembleChart(plot, &course, chosen,
                         virelka::AnalyseChart(set, course.legCount, chosen, behindReference, losses));

  std::unique_ptr<QGuiApplication> gui;
  // With --ops and --metrics together no real font is needed, so the listing is made without
  // starting Qt's GUI. In the other cases the application must exist before the fonts are used
  // below.
  if (outPath || !metrics) gui = StartGui(argv[0]);
  platform::RecordingDC recording;
  // The metrics given, or those of the real font, which then measures the labels too.
  QImage probe(1, 1, QImage::Format_RGB32);
  // Both stay empty when metrics were given. Locals are destroyed in reverse order, so the DC goes
  // first, then the painter, then the image it paints on, as QPainter requires.
  std::optional<QPainter> probePainter;
  std::optional<platform::QPainterDC> probeDC;
  if (metrics) {
    // No measuring function is set in this case, so the recording has just the given numbers to go
    // by.
    recording.SetMetrics(platform::Font::kDefaultGui, *metrics);
  } else {
    probePainter.emplace(&probe);
    probeDC.emplace(*probePainter);
    // The default font is selected first so that the metrics read next are those of that font.
    probeDC->SelectFont(platform::Font::kDefaultGui);
    recording.SetMetrics(platform::Font::kDefaultGui, probeDC->FontMetrics());
    // The function holds probeDC by reference and selects the font on each call, since the last
    // one selected may differ. The recording is later moved into the picture with it, so probeDC
    // has to live until the function returns.
    recording.SetTextMeasure([&probeDC](platform::Font font, std::string_view text) {
      probeDC->SelectFont(font);
      return probeDC->TextWidth(text);
    });
  }
  const ChartSize client{(*size)[0], (*size)[1]};
  // Layout needs the metrics set above and the client size, and it comes before PaintMode, which
  // draws into the same recording.
  plot.Layout(recording, client);
  plot.PaintMode(recording, chartMode);

  // The listing path ends here, so past this block outPath is known to be set and can be
  // dereferenced.
  if (listOps) {
    for (const std::string& line : PlotListing(plot, recording)) std::printf("%s\n", line.c_str());
    return ExitCode::kOk;
  }
  // The picture says who is who: the event and course above the chart, the legend below.
  const std::string suffix = outPath->size() >= 4 ? outPath->substr(outPath->size() - 4) : std::string();
  // Case is ignored: for OUT.SVG the suffix ".SVG" is lowered letter by letter and matches ".svg".
  // The size test is needed because a name under four characters leaves an empty suffix, and
  // std::equal is true for an empty range.
  auto endsWith = [&](const char* ending) {
    return suffix.size() == 4 && std::equal(suffix.begin(), suffix.end(), ending, [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  // Every other ending, or none, gives a PNG, so chart.jpg holds PNG data.
  const virelka::PictureFormat pictureFormat = endsWith(".svg")   ? virelka::PictureFormat::kSvg
                                               : endsWith(".pdf") ? virelka::PictureFormat::kPdf
                                                                  : virelka::PictureFormat::kPng;
  // The recording is moved from here and must not be used afterwards; the texts below are taken
  // from plot.
  virelka::RecordedChart picture{std::move(recording), QSize(client.width, client.height)};
  virelka::PictureTexts texts;
  texts.title = QString::fromStdString(theResultFile.title.empty()
                                           ? theResultFile.DisplayName()
                                           : platform::ToUtf8(theResultFile.DisplayName(), theResultFile.textEncoding));
  // In the behind mode the name comes from plot.ideal, which can be null; the words are then
  // "behind nobody".
  const std::string modeWords =
      chartMode == virelka::ChartMode::kBehind
          ? "behind " + (plot.ideal != nullptr ? platform::ToUtf8(plot.ideal->Name(), theResultFile.textEncoding)
                                               : std::string("nobody"))
      : chartMode == virelka::ChartMode::kEachLeg ? std::string("each leg")
                                                  : std::string("cumulative times");
  // For a course labelled A in the each-leg mode this reads "A · each leg". The label is converted
  // to UTF-8 before joining, because fromStdString expects UTF-8 throughout.
  texts.subtitle =
      QString::fromStdString(platform::ToUtf8(course.Label(), theResultFile.textEncoding) + " \u00B7 " + modeWords);
  texts.legend = virelka::LegendOf(plot, theResultFile.textEncoding);
  // Encoded in memory, then written beside the target and renamed over it: the name is
  // used as the bytes given, and a failed write leaves an earlier picture as it was.
  const std::optional<QByteArray> png = virelka::EncodePicture(picture, texts, pictureFormat);
  // Qt answers a picture it has no memory for with a null image, not an exception.
  if (!png) return Fail(ExitCode::kFailure, kNotEnoughMemory);
  // Despite its name, png holds the SVG or PDF bytes when one of those formats was chosen. The
  // size is passed explicitly, so zero bytes in the data do not cut it short.
  const std::optional<std::string> failure = platform::WriteFileAtomically(
      *outPath, std::string_view(png->constData(), static_cast<std::size_t>(png->size())));
  if (failure) return Fail(ExitCode::kFailure, *failure);
  return ExitCode::kOk;
}

}  // namespace qlx
