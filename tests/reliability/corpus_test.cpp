// The corpus of results files as timing programs write them (tests/data_files/corpus): each
// file read by `qlx courses` and `qlx groups`, and the facts written beside it checked. A
// file's test lists every fact that failed, so one run shows what each reader still misses.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace reliability {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Tavrino's tables mark an unknown time so.
constexpr double kUnknown = 35999;
// A reader that hangs is stopped after this many seconds (exit 124).
constexpr const char* kTimeLimit = "60";

fs::path CorpusDir() { return testing_support::TestDataDir() / "corpus"; }

// Directory order is unspecified, so the names are sorted to keep the order of the tests the same
// from run to run.
std::vector<std::string> FactFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CorpusDir())) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".facts.json")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A malformed facts file makes parse throw and so fails its test, unlike the output of qlx, which
// RunQlx parses without exceptions.
json ReadJson(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return json::parse(in);
}

// Gives one line of JSON; bytes that are not UTF-8 are replaced, since the default handler would
// throw while a failure message is being built.
std::string Show(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// What one qlx command did with the file.
struct QlxRun {
  testing_support::CommandResult result;
  json out;  // null when standard output was not JSON
};

// The qlx built with the test, or the one CORPUS_QLX names (to try another build on the corpus).
std::string QlxProgram() {
  const char* other = std::getenv("CORPUS_QLX");
  // An empty variable counts as unset.
  return other != nullptr && *other != '\0' ? other : QLX_PATH;
}

QlxRun RunQlx(const std::string& command, const std::string& path) {
  QlxRun run;
  run.result = testing_support::RunCommand("/usr/bin/timeout", {kTimeLimit, QlxProgram(), command, path});
  // With exceptions off, bad input gives a discarded value, which becomes null here so that the
  // checks need to know only one mark. A literal null on standard output is therefore reported as
  // not JSON too.
  run.out = json::parse(run.result.out, nullptr, false);
  if (run.out.is_discarded()) run.out = json();
  return run;
}

// The facts of one file and the ones that failed.
class Checker {
 public:
  explicit Checker(json facts) : m_facts(std::move(facts)) {}

  // Only records the failure, so the caller goes on to the next fact; a check that cannot continue
  // has to return by itself.
  void Fail(const std::string& what) { m_failed.push_back(what); }
  const std::vector<std::string>& Failed() const { return m_failed; }
  const json& Facts() const { return m_facts; }

  // A group of the output belongs to an expected group by its name, or, for a forked class
  // whose variants may be groups of their own, by beginning with the class's name.
  static bool Belongs(const std::string& name, const json& group) {
    const std::string wanted = group["name"];
    if (name == wanted) return true;
    // With prefix set, a wanted "M21" also takes "M21 A"; without it, only "M21" itself.
    return group["prefix"].get<bool>() && name.starts_with(wanted);
  }

  // The first match in the order of the facts wins. The pointer refers into m_facts and lives as
  // long as the checker. For a name from the output, null means a stray group; a runner of the
  // facts must name a group that matches, because the callers dereference that result directly.
  const json* ExpectedGroupOf(const std::string& name) const {
    for (const json& group : m_facts["groups"]) {
      if (Belongs(name, group)) return &group;
    }
    return nullptr;
  }

  void CheckRefusal(const QlxRun& courses, const QlxRun& groups) {
    if (courses.result.exitCode != 1) Fail("courses: exit " + std::to_string(courses.result.exitCode) + ", not 1");
    if (courses.result.err.empty()) Fail("courses: no reason on stderr");
    if (groups.result.exitCode != 1) Fail("groups: exit " + std::to_string(groups.result.exitCode) + ", not 1");
    // The type is tested first because value() throws on anything but an object. The defaults make
    // a missing "ok" or a missing "error" count as a failure.
    if (!groups.out.is_object() || groups.out.value("ok", true) != false ||
        groups.out.value("error", std::string()).empty()) {
      Fail("groups: no {\"ok\":false,\"error\":...} refusal on stdout");
    }
    if (groups.result.err.empty()) Fail("groups: no reason on stderr");
  }

  void CheckNotes(const std::string& command, const json& out) {
    // Only the number of notes is compared, and as a minimum: with two in the facts, three in the
    // output pass and one fails. The expected notes are printed for the reader, and none in the
    // facts demands nothing of the output.
    const std::size_t wanted = m_facts["notes"].size();
    if (wanted == 0) return;
    if (!out.contains("notes") || !out["notes"].is_array()) {
      Fail(command + ": no \"notes\" array (" + std::to_string(wanted) + " expected: " + Show(m_facts["notes"]) + ")");
    } else if (out["notes"].size() < wanted) {
      Fail(command + ": " + std::to_string(out["notes"].size()) + " notes, expected at least " +
           std::to_string(wanted) + ": " + Show(m_facts["notes"]));
    }
  }

  // Virelka's catalogue: every valid result with its legs, no non-starter, no stray group.
  void CheckCourses(const json& out) {
    if (!out.is_object() || !out.contains("courses")) {
      Fail("courses: output is not the catalogue");
      return;
    }
    // Pairs a runner with the control count of its course, which the runner's own entry is not
    // asked for. The pointer refers into out, so it must not outlive this call.
    struct Seen {
      const json* runner;
      int controls;
    };
    std::vector<Seen> seen;
    for (const json& course : out["courses"]) {
      for (const json& runner : course["runners"]) seen.push_back({&runner, course["controls"].get<int>()});
    }
    for (const Seen& s : seen) {
      const std::string group = (*s.runner)["group"];
      if (ExpectedGroupOf(group) == nullptr) Fail("courses: unexpected group \"" + group + "\"");
    }
    for (const json& group : m_facts["groups"]) {
      int count = 0;
      for (const Seen& s : seen) count += Belongs((*s.runner)["group"], group) ? 1 : 0;
      const int valid = group["valid"];
      const int withTime = group["withTime"];
      // Runners with a time but no valid result may be listed or left out, so a range is allowed:
      // valid 5 and withTime 7 accept 5, 6 or 7 runners.
      if (count < valid || count > withTime) {
        Fail("courses: group " + group["name"].get<std::string>() + " has " + std::to_string(count) +
             " runners, expected " + std::to_string(valid) +
             (valid == withTime ? "" : ".." + std::to_string(withTime)));
      }
    }
    for (const json& runner : m_facts["runners"]) {
      const json& group = *ExpectedGroupOf(runner["group"]);
      const Seen* found = nullptr;
      for (const Seen& s : seen) {
        // Name and group together identify a runner; if several entries match, the last one is
        // compared.
        if ((*s.runner)["name"] == runner["name"] && Belongs((*s.runner)["group"], group)) found = &s;
      }
      const std::string who =
          "courses: " + runner["group"].get<std::string>() + " " + runner["name"].get<std::string>();
      const std::string status = runner["status"];
      if (status == "dns") {
        if (found != nullptr) Fail(who + " did not start but is in the catalogue");
        continue;
      }
      // Statuses other than ok, nc and dns, or a missing result, leave the runner optional:
      // absence is no failure, but an entry that is there still has its splits and club checked
      // below.
      const bool valid = (status == "ok" || status == "nc") && !runner["result"].is_null();
      if (found == nullptr) {
        if (valid) Fail(who + " (" + status + ") is missing");
        continue;
      }
      const json& got = *found->runner;
      if (valid && got["result"] != runner["result"]) {
        Fail(who + ": result " + Show(got["result"]) + ", expected " + Show(runner["result"]));
      }
      if (valid && found->controls != runner["controls"].get<int>()) {
        Fail(who + ": course of " + std::to_string(found->controls) + " controls, expected " +
             Show(runner["controls"]));
      }
      // Null legs mean that the facts make no claim about the splits.
      if (!runner["legs"].is_null() && got["splits"] != runner["legs"]) {
        Fail(who + ": splits " + Show(got["splits"]) + ", expected " + Show(runner["legs"]));
      }
      // The club is compared only where the catalogue gives one.
      if (got.contains("club") && got["club"] != runner["club"]) {
        Fail(who + ": club " + Show(got["club"]) + ", expected " + Show(runner["club"]));
      }
    }
  }

  // Tavrino's groups: every runner in the group of its class (or leg, or variant) with its
  // result, place and cumulative times.
  void CheckGroups(const json& out) {
    if (!out.is_object() || out.value("ok", false) != true || !out.contains("groups")) {
      // Cut to 300 characters, as the output may hold whole tables.
      Fail("groups: refused or not the groups: " + Show(out).substr(0, 300));
      return;
    }
    for (const json& group : out["groups"]) {
      const std::string name = group["name"];
      if (ExpectedGroupOf(name) == nullptr) Fail("groups: unexpected group \"" + name + "\"");
    }
    for (const json& wanted : m_facts["groups"]) {
      std::size_t rows = 0;
      // One row of each table is not counted as a runner, so a table of 13 rows gives 12. The
      // variants of a forked class are summed before the comparison with count.
      for (const json& group : out["groups"]) rows += Belongs(group["name"], wanted) ? group["table"].size() - 1 : 0;
      if (rows != wanted["count"].get<std::size_t>()) {
        Fail("groups: group " + wanted["name"].get<std::string>() + " has " + std::to_string(rows) +
             " runners, expected " + Show(wanted["count"]));
      }
    }
    for (const json& runner : m_facts["runners"]) CheckGroupRunner(out, runner);
  }

  void CheckGroupRunner(const json& out, const json& runner) {
    const json& wanted = *ExpectedGroupOf(runner["group"]);
    const std::string who = "groups: " + runner["group"].get<std::string>() + " " + runner["name"].get<std::string>();
    const json* row = nullptr;
    const json* inGroup = nullptr;
    for (const json& group : out["groups"]) {
      if (!Belongs(group["name"], wanted)) continue;
      for (const json& r : group["table"]) {
        // Column 0 holds the name. The search covers each group that belongs to the runner's
        // class, because the facts do not say which variant the runner is in.
        if (!r.empty() && r[0] == runner["name"]) {
          row = &r;
          inGroup = &group;
        }
      }
    }
    if (row == nullptr) {
      Fail(who + " is missing");
      return;
    }
    // Compared with the group the row was found in, since variants of one class may differ in
    // their number of controls.
    if ((*inGroup)["controls"] != runner["controls"]) {
      Fail(who + ": group " + (*inGroup)["name"].get<std::string>() + " has " + Show((*inGroup)["controls"]) +
           " controls, expected " + Show(runner["controls"]));
    }
    const std::string status = runner["status"];
    const bool valid = (status == "ok" || status == "nc") && !runner["result"].is_null();
    // Columns 1 and 2, result and place, are read below without another check of the length.
    if (row->size() < 3) {
      Fail(who + ": row too short: " + Show(*row));
      return;
    }
    if (valid) {
      const double got = (*row)[1].get<double>();
      const bool exact = !runner["exactResult"].is_null();
      const double expected = exact ? runner["exactResult"].get<double>() : runner["result"].get<double>();
      // A result with fractions may be off by 0.05: 1234.6 passes for an exactResult of 1234.56.
      // Without exactResult the whole number must match exactly, so 1234.5 fails for 1234.
      if (std::fabs(got - expected) > (exact ? 0.05 : 0.0)) {
        Fail(who + ": result " + Show((*row)[1]) + ", expected " +
             Show(exact ? runner["exactResult"] : runner["result"]));
      }
    }
    // The place is compared whatever the status, so the facts must give the value expected for
    // runners without a valid result too.
    if ((*row)[2] != runner["place"]) {
      Fail(who + " (" + status + "): place " + Show((*row)[2]) + ", expected " + Show(runner["place"]));
    }
    // Cumulative times: the first control's in column 3, each later one's after its leg.
    const json& cumulative = runner["cumulative"];
    for (std::size_t i = 0; i < cumulative.size(); ++i) {
      // Null marks a control whose time the facts leave open; the index still advances, so later
      // controls keep their columns.
      if (cumulative[i].is_null()) continue;
      // The first control is in column 3 and the later ones follow four apart from column 7:
      // controls 1, 2 and 3 are in columns 3, 7 and 11.
      const std::size_t column = i == 0 ? 3 : 7 + 4 * (i - 1);
      const std::string at = who + ": time at control " + std::to_string(i + 1);
      if (column >= row->size()) {
        Fail(at + " missing from the row");
        continue;
      }
      const double got = (*row)[column].get<double>();
      // Less than a second of difference passes: 100.9 is accepted for 100, but 101 is not. The
      // mark for an unknown time is refused by itself, even where the expected time lies close to
      // it.
      if (got == kUnknown || std::fabs(got - cumulative[i].get<double>()) >= 1.0) {
        Fail(at + ": " + Show((*row)[column]) + ", expected " + Show(cumulative[i]));
      }
    }
  }

 private:
  json m_facts;
  std::vector<std::string> m_failed;
};

class CorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, ReadAsItsFactsSay) {
  Checker checker(ReadJson(CorpusDir() / GetParam()));
  // The facts name their results file, relative to the corpus folder, so the two file names need
  // not match.
  const std::string file = checker.Facts()["file"];
  const std::string path = (CorpusDir() / file).string();
  const QlxRun courses = RunQlx("courses", path);
  const QlxRun groups = RunQlx("groups", path);
  // These checks hold for both commands and for refusals as well: 0 and 1 are the only regular
  // exit codes, 124 is reported as a hang and not again as a crash, and standard output must be
  // JSON even at exit 1.
  for (const auto& [command, run] : {std::pair{"courses", &courses}, std::pair{"groups", &groups}}) {
    const int code = run->result.exitCode;
    if (code == 124) checker.Fail(std::string(command) + ": hung (stopped after " + kTimeLimit + " s)");
    if (code != 0 && code != 1 && code != 124) {
      checker.Fail(std::string(command) + ": exit " + std::to_string(code) + " (crash?) " + run->result.err);
    }
    if (run->out.is_null()) checker.Fail(std::string(command) + ": stdout is not JSON");
  }
  if (checker.Facts()["refused"].get<bool>()) {
    checker.CheckRefusal(courses, groups);
  } else {
    if (courses.result.exitCode != 0) checker.Fail("courses: refused: " + courses.result.err);
    if (groups.result.exitCode != 0) {
      checker.Fail("groups: refused: " +
                   (groups.out.is_object() ? groups.out.value("error", groups.result.err) : groups.result.err));
    }
    // Contents are checked only after exit 0, so a refused file is reported once as refused and
    // not again fact by fact. Each command is judged separately, and a refusal by one does not
    // hide what the other got wrong.
    if (courses.result.exitCode == 0) {
      checker.CheckCourses(courses.out);
      checker.CheckNotes("courses", courses.out);
    }
    if (groups.result.exitCode == 0) {
      checker.CheckGroups(groups.out);
      checker.CheckNotes("groups", groups.out);
    }
  }
  if (!checker.Failed().empty()) {
    std::ostringstream list;
    for (const std::string& what : checker.Failed()) list << "\n  " << what;
    // One failure carries the whole list, so the report names the file once with its facts
    // beneath.
    ADD_FAILURE() << file << ": " << checker.Failed().size() << " facts failed:" << list.str();
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  // The suffix is certain to be there because FactFiles lists no other names, so the subtraction
  // cannot wrap.
  std::string name = info.param.substr(0, info.param.size() - std::string(".facts.json").size());
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores, so "relay-2.facts.json" becomes
    // relay_2. File names must differ in more than punctuation, or two tests would get the same
    // name. The cast is needed because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The folder is read when the test program runs, so a new pair of results and facts becomes a test
// without a change here.
INSTANTIATE_TEST_SUITE_P(Files, CorpusTest, ::testing::ValuesIn(FactFiles()), TestName);

}  // namespace
}  // namespace reliability
