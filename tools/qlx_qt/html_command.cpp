// qlx html FILE -o EVENT.html: the event as one self-contained web page.

#include <string>

#include "platform/core/atomic_file.h"
#include "tableviewer/core/event_file.h"
#include "tools/qlx_qt/commands.h"
#include "tools/qlx_qt/memory_budget.h"
#include "web/page/page_writer.h"

namespace qlx {

// Each step returns at its first refusal, and the page is written only in the last one, so a bad
// option, an unreadable input or an estimate over budget ends the command before WritePageFile is
// called.
ExitCode RunHtml(int argc, char** argv) {
  CLI::App app{
      "Writes the event of a results file (QLX, IOF XML 3.0 or 2.0.3, OE/OS CSV) as one web page that "
      "holds its data, script and styles and loads nothing from anywhere."};
  app.name("qlx html");
  std::string file;
  std::string output;
  std::string language = "en";
  app.add_option("FILE", file, "the results file to read (the format is told by its contents)")->required();
  // An empty output name is refused during parsing, so it ends with kUsage rather than kFailure.
  app.add_option("-o,--output", output, "the page to write (replaced if it exists)")->required()->check(NonEmpty());
  app.add_option("--language", language, "the page's language when the browser's is neither English nor Russian")
      ->check(CLI::IsMember({"en", "ru"}));
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;
  if (const auto same = platform::OutputIsInput(output, {file})) return Fail(ExitCode::kFailure, *same);

  const web::PageSource source = web::LoadPageSource(file);
  if (source.outcome.status != tavrino::LoadOutcome::Status::kLoaded)
    return Fail(ExitCode::kFailure, TavrinoFailureMessage(source.outcome, file));
  // The estimate is made from the loaded group tables, so it has to follow the load, yet it still
  // comes before the page is built.
  if (const auto refusal = RefuseOverBudget(file, "the web page", PagePeakBytes(source.outcome.event.GroupTables))) {
    return Fail(ExitCode::kFailure, *refusal);
  }
  std::string error;
  // IsMember has let through only "en" and "ru", so whatever is not "ru" here is English, the
  // default included.
  if (!web::WritePageFile(source, output, error,
                          language == "ru" ? web::PageLanguage::kRussian : web::PageLanguage::kEnglish))
    return Fail(ExitCode::kFailure, error);
  return ExitCode::kOk;
}

}  // namespace qlx
