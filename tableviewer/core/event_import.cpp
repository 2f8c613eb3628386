#include "tableviewer/core/event_import.h"

#include <algorithm>
#include <new>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/formats/read_event.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/format_error.h"

namespace tavrino {
namespace {

using Codes = std::vector<std::string_view>;

Codes CodesOf(const formats::Runner& runner) {
  Codes codes;
  std::string_view text = runner.controlCodes;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    codes.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return codes;
}

bool HasEveryPunch(const formats::Runner& runner) {
  return std::find(runner.punches.begin(), runner.punches.end(), formats::kMissingPunch) == runner.punches.end();
}

// A runner whose codes tell its course: valid, every control punched, a code for each.
bool DefinesCourse(const formats::Runner& runner) {
  return runner.ok && !runner.controlCodes.empty() && HasEveryPunch(runner) &&
         CodesOf(runner).size() == runner.punches.size();
}

// For each control of the course, the runner's punch of that code: the runner's punches in
// order, each control taking the next punch of its code. A control that no later punch
// has is missing, and the punches after it stay in their own controls.
std::vector<int> MatchPunches(const Codes& course, const Codes& runner) {
  std::vector<int> matched(course.size(), -1);
  std::size_t next = 0;
  for (std::size_t c = 0; c < course.size(); ++c) {
    for (std::size_t p = next; p < runner.size(); ++p) {
      if (runner[p] != course[c]) continue;
      matched[c] = static_cast<int>(p);
      next = p + 1;
      break;
    }
  }
  return matched;
}

std::size_t MatchCount(const Codes& course, const Codes& runner) {
  const std::vector<int> matched = MatchPunches(course, runner);
  return static_cast<std::size_t>(std::count_if(matched.begin(), matched.end(), [](int p) { return p >= 0; }));
}

// One course of a class: the whole class, or one of its variants in a forked class.
struct Variant {
  std::string name;  ///< empty for a class that is not forked
  Codes codes;       ///< the course's control codes; empty when the file gives none
  std::vector<const formats::Runner*> runners;
};

// The variants of a class: by the variant names the file gives, else by the control codes
// of the runners whose codes tell their course; a runner of neither kind joins the variant
// whose codes it matches best. A class of one variant is not forked.
std::vector<Variant> VariantsOf(const formats::EventClass& eventClass) {
  std::vector<Variant> variants;
  const bool named = std::any_of(eventClass.runners.begin(), eventClass.runners.end(),
                                 [](const formats::Runner& runner) { return !runner.courseVariant.empty(); });
  std::vector<const formats::Runner*> unplaced;
  for (const formats::Runner& runner : eventClass.runners) {
    const auto same = [&](const Variant& variant) {
      if (named) return variant.name == std::string_view(runner.courseVariant);
      return DefinesCourse(runner) && variant.codes == CodesOf(runner);
    };
    const auto found = std::find_if(variants.begin(), variants.end(), same);
    if (found != variants.end()) {
      found->runners.push_back(&runner);
      if (found->codes.empty() && DefinesCourse(runner)) found->codes = CodesOf(runner);
    } else if (named ? !runner.courseVariant.empty() : DefinesCourse(runner)) {
      Variant variant;
      variant.name = runner.courseVariant;
      if (DefinesCourse(runner)) variant.codes = CodesOf(runner);
      variant.runners.push_back(&runner);
      variants.push_back(std::move(variant));
    } else {
      unplaced.push_back(&runner);
    }
  }
  if (variants.empty()) variants.emplace_back();
  for (const formats::Runner* runner : unplaced) {
    Variant* best = &variants.front();
    const Codes codes = CodesOf(*runner);
    for (Variant& variant : variants) {
      if (MatchCount(variant.codes, codes) > MatchCount(best->codes, codes)) best = &variant;
    }
    best->runners.push_back(runner);
  }
  // The runners of every variant in file order.
  for (Variant& variant : variants) {
    std::sort(variant.runners.begin(), variant.runners.end());
  }
  if (variants.size() == 1) {
    variants.front().name.clear();
  } else if (!named) {
    for (std::size_t i = 0; i < variants.size(); ++i) variants[i].name = "вариант " + std::to_string(i + 1);
  }
  return variants;
}

// The words a result column shows for a runner without a place.
std::string StatusWord(const formats::Runner& runner) {
  if (runner.notCompeting && runner.ok) return "в/к";
  switch (runner.status) {
    case formats::RunnerStatus::kOk: return runner.notCompeting ? "в/к" : "";
    case formats::RunnerStatus::kMissingPunch: return "п.п.";
    case formats::RunnerStatus::kDidNotFinish: return "сошёл";
    case formats::RunnerStatus::kDisqualified: return "дискв.";
    case formats::RunnerStatus::kDidNotStart: return "н/с";
    case formats::RunnerStatus::kOverTime: return "п.к.в.";
    case formats::RunnerStatus::kOther: break;
  }
  return "б/р";
}

constexpr std::int64_t kNoTenths = -1;

// A cumulative time in tenths of a second, kNoTenths when missing.
std::int64_t Tenths(std::int32_t seconds, std::int8_t fraction) {
  if (seconds == formats::kMissingPunch || seconds < 0) return kNoTenths;
  return std::int64_t{seconds} * 10 + std::max<std::int8_t>(fraction, 0);
}

SplitTime FromTenths(std::int64_t tenths) {
  return tenths == kNoTenths ? MissingTime : static_cast<SplitTime>(tenths) / 10.0;
}

// The runner's values in the columns of a course of that many controls: the times at the
// controls as the file gives them (matched by control code where the file gives codes), the
// legs between two known times, the finish from the result.
SplitArray RunnerValues(const formats::Runner& runner, const Variant& variant, int controls) {
  SplitArray values;
  values.name = runner.name;
  values.club = runner.club;
  const bool hasResult = runner.ok && runner.result > 0;
  const std::int64_t result = runner.result > 0 ? Tenths(runner.result, runner.resultFraction) : kNoTenths;
  values.times.push_back(hasResult ? FromTenths(result) : MissingTime);
  values.outOfCompetition = runner.notCompeting && hasResult;
  if (!hasResult || runner.notCompeting) values.status = StatusWord(runner);

  const auto fraction = [&](std::size_t punch) -> std::int8_t {
    return punch < runner.punchFractions.size() ? runner.punchFractions[punch] : 0;
  };
  std::vector<std::int64_t> totals(static_cast<std::size_t>(controls) + 1, kNoTenths);
  const Codes codes = CodesOf(runner);
  const bool byCode = !variant.codes.empty() && codes.size() == runner.punches.size() && codes != variant.codes;
  if (byCode) {
    const std::vector<int> matched = MatchPunches(variant.codes, codes);
    for (std::size_t c = 0; c < matched.size() && c < static_cast<std::size_t>(controls); ++c) {
      const int p = matched[c];
      if (p >= 0)
        totals[c] = Tenths(runner.punches[static_cast<std::size_t>(p)], fraction(static_cast<std::size_t>(p)));
    }
  } else {
    for (std::size_t c = 0; c < runner.punches.size() && c < static_cast<std::size_t>(controls); ++c) {
      totals[c] = Tenths(runner.punches[c], fraction(c));
    }
  }
  totals.back() = result;
  // A leg is known between two known times; one of 0 s or less is not a leg time.
  std::int64_t previous = 0;
  for (const std::int64_t total : totals) {
    const bool known = total != kNoTenths && previous != kNoTenths && total > previous;
    values.times.push_back(known ? FromTenths(total - previous) : MissingTime);
    previous = total;
  }
  // An adjusted result's finish leg is unknown, as LegTimes has it.
  if (formats::IsAdjusted(runner)) values.times.back() = MissingTime;
  for (const std::int64_t total : totals) values.totals.push_back(FromTenths(total));
  return values;
}

bool GivesTenths(const std::vector<const formats::Runner*>& runners) {
  return std::any_of(runners.begin(), runners.end(), [](const formats::Runner* runner) {
    return runner->resultFraction > 0 || std::any_of(runner->punchFractions.begin(), runner->punchFractions.end(),
                                                     [](std::int8_t f) { return f > 0; });
  });
}

}  // namespace

LoadedEvent ImportEvent(const formats::Event& event) {
  LoadedEvent loaded;
  loaded.textEncoding = platform::TextEncoding::kUtf8;
  loaded.EventTitle = event.title;
  loaded.notes = event.notes;
  std::size_t budget = kMaxTableEntries;
  GroupTableBuilder builder;
  for (std::size_t c = 0; c < event.classes.size(); ++c) {
    const formats::EventClass& eventClass = event.classes[c];
    // A class without any runner has nothing to show.
    if (eventClass.runners.empty()) continue;
    for (const Variant& variant : VariantsOf(eventClass)) {
      GroupInfo group;
      group.GroupName = variant.name.empty() ? eventClass.name : eventClass.name + " (" + variant.name + ")";
      const int announced =
          variant.codes.empty() ? formats::ControlCount(eventClass) : static_cast<int>(variant.codes.size());
      const int controls = std::min(announced, kMaxControls + 1);
      group.ControlsText = std::to_string(controls) + " КП";
      const std::int32_t length = formats::CourseLength(eventClass, *variant.runners.front());
      if (length > 0) group.LengthText = formats::KilometreText(length) + " км";
      group.FirstLine = 0;
      group.LastLine = static_cast<int>(std::min<std::size_t>(variant.runners.size(), kMaxTableEntries)) - 1;
      TakeGroupEntries(budget, group);
      builder.Start(group.GroupName, controls, group.RunnerCount(), budget);
      for (const formats::Runner* runner : variant.runners) builder.AddRunner(RunnerValues(*runner, variant, controls));
      GroupTable table = builder.Finish();
      table.tenths = GivesTenths(variant.runners);
      budget -= std::min(budget, table.values.size());
      if (group.RunnerCount() > 0) group.ColumnCount = table.controls + 3;
      loaded.Groups.push_back(std::move(group));
      loaded.GroupTables.push_back(std::move(table));
      // The hot spots name a leg by its controls' codes where the whole course has them.
      std::vector<std::string> codes(variant.codes.begin(), variant.codes.end());
      if (static_cast<int>(codes.size()) != controls) codes.clear();
      loaded.ControlCodes.push_back(std::move(codes));
      GroupSource& source = loaded.GroupSources.emplace_back();
      source.eventClass = c;
      source.runners.reserve(variant.runners.size());
      for (const formats::Runner* runner : variant.runners) {
        source.runners.push_back(static_cast<std::size_t>(runner - eventClass.runners.data()));
      }
    }
  }
  if (loaded.Groups.empty()) throw FormatError("no class");
  return loaded;
}

bool ImportEventBytes(std::string& bytes, LoadedEvent& loaded, formats::ReadError& error, EventSource source) {
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  if (!formats::ReadEventBytes(bytes, event, format, error)) return false;
  if (event.classes.empty()) {
    error.failure = formats::ReadFailure::kNoRunners;
    return false;
  }
  if (std::all_of(event.classes.begin(), event.classes.end(),
                  [](const formats::EventClass& eventClass) { return eventClass.runners.empty(); })) {
    error.failure = formats::ReadFailure::kNoRunners;
    return false;
  }
  loaded = ImportEvent(event);
  if (source == EventSource::kKept) loaded.source = std::make_shared<const formats::Event>(std::move(event));
  return true;
}

}  // namespace tavrino
