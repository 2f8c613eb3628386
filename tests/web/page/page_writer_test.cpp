#include "web/page/page_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tableviewer/core/event_import.h"
#include "tests/support/test_paths.h"
#include "tests/web/page/sample_event.h"
#include "web/page/page_assets.h"
#include "web/page/page_data.h"

namespace web {
namespace {

struct JsonCase {
  const char* name;
  std::string text;
  std::string json;
};

TEST(PageData, StringsAreEscapedSoNoTextEndsTheBlockOrBecomesMarkup) {
  const JsonCase cases[] = {
      {"plain", "Berg Ola", "\"Berg Ola\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"end of the block", "</script>", "\"\\u003c/script\\u003e\""},
      {"ampersand", "A&B", "\"A\\u0026B\""},
      {"line separator",
       "a\xE2\x80\xA8"
       "b",
       "\"a\\u2028b\""},
      {"paragraph separator", "\xE2\x80\xA9", "\"\\u2029\""},
      {"control characters", std::string("\x01\n\t\x7F", 4), "\"\\u0001\\n\\t\\u007f\""},
      {"letters kept", "Ёлкин Öja 林", "\"Ёлкин Öja 林\""},
      {"other three-byte character", "\xE2\x80\x94", "\"\xE2\x80\x94\""},
  };
  for (const JsonCase& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json) << c.name;
  }
}

PageSource SampleSource() {
  PageSource source;
  formats::Event event = SampleEvent();
  source.outcome.event = tavrino::ImportEvent(event);
  source.outcome.event.source = std::make_shared<const formats::Event>(std::move(event));
  source.outcome.status = tavrino::LoadOutcome::Status::kLoaded;
  return source;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PageHtml, HostileNamesStayData) {
  const std::string page = PageHtml(SampleSource());
  // The data block and the script are the only scripts, each ended once.
  EXPECT_EQ(Count(page, "<script"), 2u);
  EXPECT_EQ(Count(page, "</script"), 2u);
  EXPECT_EQ(Count(page, "<img"), 0u);
  EXPECT_EQ(Count(page, "<b>"), 0u);
  EXPECT_EQ(Count(page, "\xE2\x80\xA8"), 0u);
  EXPECT_NE(page.find("<title>Spring &lt;Cup&gt; &amp; &quot;Sprint&quot;</title>"), std::string::npos);
  EXPECT_NE(page.find("\\u003c/script\\u003e\\u003cscript\\u003ewindow.pwned=1"), std::string::npos);
}

TEST(PageHtml, ATitleThatNamesAPlaceOfTheTemplateStaysText) {
  PageSource source = SampleSource();
  source.outcome.event.EventTitle = "@SCRIPT@ @DATA@ @TITLE@";
  const std::string page = PageHtml(source);
  EXPECT_EQ(Count(page, std::string(PageScript())), 1u);
  EXPECT_NE(page.find("<title>@SCRIPT@ @DATA@ @TITLE@</title>"), std::string::npos);
}

TEST(PageHtml, StatesAPolicyThatAllowsOnlyItsOwnScriptAndStyles) {
  const std::string page = PageHtml(SampleSource());
  const std::string policy = PagePolicy();
  EXPECT_EQ(policy.rfind("default-src 'none'; script-src 'sha256-", 0), 0u);
  EXPECT_EQ(Count(policy, "unsafe"), 0u);
  EXPECT_EQ(Count(policy, "http"), 0u);
  // The script and styles stand in the page byte for byte as they were hashed.
  EXPECT_NE(page.find("<script>" + std::string(PageScript()) + "</script>"), std::string::npos);
  EXPECT_NE(page.find("<style>" + std::string(PageStyle()) + "</style>"), std::string::npos);
  EXPECT_EQ(PageScriptSha256().size(), 64u);
  EXPECT_EQ(Count(std::string(PageScript()), "</script"), 0u);
  EXPECT_EQ(Count(page, "src=\"http"), 0u);
}

TEST(PageData, CarriesClubsStatusesStartsLegsAndLosses) {
  const PageSource source = SampleSource();
  const std::string json = PageDataJson(source.outcome.event);
  EXPECT_EQ(json.rfind("{\"version\":1,\"title\":\"Spring \\u003cCup\\u003e \\u0026 \\\"Sprint\\\"\",\"classes\":[", 0),
            0u);
  // Berg Ola: club, OK, competing, 20:00, 10:00:00, legs 300 400 300 200.
  EXPECT_NE(json.find("[\"Berg Ola\",\"OK Nord\",0,0,1200,36000,[300,400,300,200],["), std::string::npos);
  // The mispunched runner has no result and the unknown legs beside the missing punch.
  EXPECT_NE(json.find(",1,0,-1,36060,[330,-1,-1,"), std::string::npos);
  // The guest runs outside the competition.
  EXPECT_NE(json.find("[\"Tamm Jaan\",\"OK Nord\",0,1,1190,"), std::string::npos);
  EXPECT_NE(json.find("[\"Mets Anu\",\"\",4,0,-1,-1,[-1,-1,-1,-1],[null,null,null,null]]"), std::string::npos);
}

TEST(PageData, EachGroupHasItsOwnRunnersOfTheFile) {
  // A class without runners before others, a forked class: each group's clubs and lengths
  // are its own runners'.
  formats::Event event = SampleEvent();
  event.classes.insert(event.classes.begin(), formats::EventClass{"Empty", 3, 2000, {}});
  PageSource source;
  source.outcome.event = tavrino::ImportEvent(event);
  source.outcome.event.source = std::make_shared<const formats::Event>(std::move(event));
  const std::string json = PageDataJson(source.outcome.event);
  EXPECT_EQ(json.find("\"Empty\""), std::string::npos);
  EXPECT_NE(json.find("[\"Berg Ola\",\"OK Nord\",0,0,1200,"), std::string::npos);
  const std::size_t a = json.find("[\"Women 21 (A)\"");
  const std::size_t b = json.find("[\"Women 21 (B)\"");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_NE(json.find("\"Saar Liis\",\"", a), std::string::npos);
  EXPECT_LT(json.find("\"Saar Liis\"", a), b);
}

TEST(LoadPageSource, ReadsEveryFormatAndRefusesWhatIsNoResultsFile) {
  for (const char* sample :
       {"example_event.qlx", "spring_cup_iof3.xml", "spring_cup_iof2.xml", "city_race_oe.csv", "relay_oe.csv"}) {
    const PageSource source = LoadPageSource((testing_support::ExamplesDir() / sample).string());
    ASSERT_EQ(source.outcome.status, tavrino::LoadOutcome::Status::kLoaded) << sample;
    EXPECT_FALSE(source.outcome.event.Groups.empty()) << sample;
    const bool other = std::string(sample).find(".qlx") == std::string::npos;
    EXPECT_EQ(source.outcome.event.source != nullptr, other) << sample;
    EXPECT_EQ(source.outcome.event.GroupSources.size(), other ? source.outcome.event.Groups.size() : 0u) << sample;
  }
  const testing_support::TempDir folder;
  const std::string text = folder.File("not_results.txt");
  std::ofstream(text) << "hello\nworld\n";
  EXPECT_EQ(LoadPageSource(text).outcome.status, tavrino::LoadOutcome::Status::kFormatError);
  EXPECT_EQ(LoadPageSource(folder.File("nothing_here.qlx")).outcome.status, tavrino::LoadOutcome::Status::kReadError);
}

TEST(WritePageFile, FailsWithTheReasonAndLeavesNothing) {
  std::string error;
  EXPECT_FALSE(WritePageFile(SampleSource(), "/nonexistent-folder/page.html", error));
  EXPECT_NE(error.find("page.html"), std::string::npos);
  // Tavrino's Russian page says the reason in Russian, as its other messages do; qlx's in English.
  EXPECT_FALSE(WritePageFile(SampleSource(), "/nonexistent-folder/page.html", error, PageLanguage::kRussian,
                             formats::MessageLanguage::kRussian));
  EXPECT_EQ(error, "не удалось записать файл: папка не найдена");
  EXPECT_FALSE(WritePageFile(SampleSource(), "/nonexistent-folder/page.html", error, PageLanguage::kRussian));
  EXPECT_NE(error.find("page.html"), std::string::npos);
}

TEST(SaveWebPage, NeverWritesOverTheResultsFileAndSaysSoInThePagesLanguage) {
  testing_support::TempDir temp;
  const std::string input = temp.File("event.xml");
  const std::string text = "<ResultList/>";
  std::ofstream(input, std::ios::binary) << text;
  const std::string link = temp.File("link.html");
  std::filesystem::create_symlink(input, link);
  struct Case {
    PageLanguage language;
    std::string output;
    std::string error;
  };
  for (const Case& row :
       {Case{PageLanguage::kRussian, input, "это сам файл результатов"},
        Case{PageLanguage::kRussian, link, "это сам файл результатов"},
        Case{PageLanguage::kEnglish, input, "the output '" + input + "' is the input file '" + input + "'"}}) {
    std::string error;
    EXPECT_FALSE(SaveWebPage(SampleSource(), input, row.output, row.language, error));
    EXPECT_EQ(error, row.error);
    EXPECT_FALSE(SaveWebPage(input, row.output, row.language, error));
    EXPECT_EQ(error, row.error);
  }
  std::ifstream in(input, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

}  // namespace
}  // namespace web
