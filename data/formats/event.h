#pragma once
// A results file of any format, read into one shape: the event title and its classes in
// file order, each with its course as far as the file gives it and its runners. Texts are
// UTF-8.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/notes.h"

namespace formats {

/// A cumulative time of a control that the file marks missing or leaves out.
inline constexpr std::int32_t kMissingPunch = -1;
/// A leg whose time cannot be known because a punch beside it is missing.
inline constexpr std::int32_t kUnknownLeg = std::numeric_limits<std::int32_t>::min();

/// The result status a file gives a runner, as the formats share it. kOk is the only valid
/// result; a not-competing runner keeps its own status and has Runner::notCompeting set.
enum class RunnerStatus : std::uint8_t {
  kOk,
  kMissingPunch,  ///< mispunched (MP)
  kDidNotFinish,  ///< DNF
  kDisqualified,  ///< DSQ
  kDidNotStart,   ///< DNS
  kOverTime,      ///< over the time limit
  kOther,         ///< any other status word, or none where one was expected
};

/// No clock time given (Runner::startClock).
inline constexpr std::int32_t kNoClock = -1;

/// One runner's result. A reader that makes many keeps their texts and punches in the
/// event's storage (Event::Storage), so such a runner, and any runner moved from it, lives
/// no longer than its event; a copy, or a runner made on its own, keeps them on the heap.
struct Runner {
  Runner() = default;
  explicit Runner(std::pmr::memory_resource* storage)
      : name(storage),
        club(storage),
        punches(storage),
        punchFractions(storage),
        controlCodes(storage),
        courseVariant(storage) {}

  std::pmr::string name;                       ///< family name, one blank, given name (UTF-8, trimmed)
  std::pmr::string club;                       ///< the runner's club or organisation (UTF-8, trimmed); empty when none
  bool ok = false;                             ///< the file's status says the result is valid
  RunnerStatus status = RunnerStatus::kOther;  ///< the file's status word, kOk exactly when ok
  bool notCompeting = false;                   ///< runs outside the competition (IOF NotCompeting, OE/OS nc X/Y)
  std::int32_t result = 0;                     ///< whole seconds from the start to the finish; 0 when none is given
  /// Tenths of a second beyond result where the file gives fractions (0..9); -1 when it gives none.
  std::int8_t resultFraction = -1;
  /// Seconds by which result lies above the finish less the start by the clocks (a penalty;
  /// below them, a credit: negative) where the file gives both clocks and the two differ by
  /// more than a second; 0 otherwise (SetAdjustment). Beyond 9 hours it is cut to ±32767.
  std::int16_t adjustment = 0;
  /// Seconds after midnight of the start by the clock, kNoClock when the file gives none.
  std::int32_t startClock = kNoClock;
  /// Cumulative seconds from the start at each control of the course, in course order;
  /// kMissingPunch where the punch is missing. Extra punches are not here.
  std::pmr::vector<std::int32_t> punches;
  /// Tenths of a second beyond each punch where the file gives fractions, beside punches;
  /// empty when the file gives none.
  std::pmr::vector<std::int8_t> punchFractions;
  /// The code of each control beside punches, each ended by ';' ("31;32;31;"): one text
  /// rather than one per control, as it is read for every runner of a large file. Empty
  /// when the file gives no codes.
  std::pmr::string controlCodes;
  std::int32_t courseLength = 0;  ///< metres of the runner's own course variant; 0 when not given
  /// The name of the runner's own course variant where the file gives one (forked classes).
  std::pmr::string courseVariant;

  bool operator==(const Runner&) const = default;
};

/// One class (a relay leg is a class of its own).
struct EventClass {
  std::string name;             ///< UTF-8, trimmed
  int controls = -1;            ///< number of controls of the course; -1 when the file gives none
  std::int32_t length = 0;      ///< course length in metres; 0 when not given
  std::vector<Runner> runners;  ///< in file order

  bool operator==(const EventClass&) const = default;
};

/// What one results file holds.
struct Event {
  Event() = default;
  Event(Event&&) noexcept = default;
  /// The classes given up go before the storage that their runners may use.
  Event& operator=(Event&& other) noexcept {
    Event taken(std::move(other));
    std::swap(storage_, taken.storage_);
    std::swap(title, taken.title);
    std::swap(classes, taken.classes);
    std::swap(notes, taken.notes);
    return *this;
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { classes.clear(); }

  /// Where a reader puts the texts and punches of many runners: one block after another,
  /// all given back at once with the event rather than one by one.
  std::pmr::memory_resource* Storage() {
    if (storage_.empty())
      storage_.push_back(std::make_unique<std::pmr::monotonic_buffer_resource>(std::size_t{1} << 16));
    return storage_.front().get();
  }

  /// Takes over the storage of other, so that runners moved from other into this event
  /// stay valid after other is gone.
  void TakeStorage(Event& other) {
    for (auto& storage : other.storage_) storage_.push_back(std::move(storage));
    other.storage_.clear();
  }

 private:
  std::vector<std::unique_ptr<std::pmr::monotonic_buffer_resource>> storage_;

 public:
  std::string title;  ///< UTF-8; empty when the file names no event
  std::vector<EventClass> classes;
  /// What the reader skipped, repaired or found odd, in the order found (data/formats/notes.h).
  std::vector<Note> notes;

  /// Equal titles and classes, wherever their texts are kept.
  bool operator==(const Event& other) const { return title == other.title && classes == other.classes; }
};

/// The formats a results file may be in.
enum class Format { kQlx, kIofXml3, kIofXml2, kOeCsv };

/// Appends one control's code to a runner's controlCodes.
inline void AddControlCode(Runner& runner, std::string_view code) {
  runner.controlCodes += code;
  runner.controlCodes += ';';
}

/// Sets name to a runner's name as the formats join it: family name, one blank, given name,
/// each trimmed; either alone when the other is empty.
void JoinName(std::string_view family, std::string_view given, std::pmr::string& name);

/// Sets the runner's adjustment from its finish less its start by the clocks (0 when the
/// file does not give both), once its result is final.
inline void SetAdjustment(Runner& runner, std::int32_t finishLessStart) {
  const std::int64_t off = finishLessStart > 0 && runner.result > 0 ? std::int64_t{runner.result} - finishLessStart : 0;
  runner.adjustment = off > 1 || off < -1 ? static_cast<std::int16_t>(std::clamp<std::int64_t>(off, -32767, 32767)) : 0;
}

/// Whether the runner's result is not its finish less its start by more than a second
/// (a penalty or a credit the timing program added), where the file gives both clocks.
/// The result stays the official one; the finish leg is unknown (LegTimes).
inline bool IsAdjusted(const Runner& runner) { return runner.adjustment != 0; }

/// The runner's leg times: punches.size() + 1 legs (start to the first control, ...,
/// last control to the finish), each the difference of the cumulative times beside it;
/// kUnknownLeg where either is missing (the finish leg when there is no result or the
/// result is adjusted) and where the difference is 0 s or less. The legs after an unknown
/// one stay known.
std::vector<std::int32_t> LegTimes(const Runner& runner);

/// The class's number of controls: as the file gives it, else the most punches a runner has.
int ControlCount(const EventClass& eventClass);

/// A length in metres as a QLX group line writes it: kilometres, a point, three digits of
/// metres ("5.400" for 5400).
std::string KilometreText(std::int32_t metres);

/// The runner's course length: its own variant's where given, else the class's.
std::int32_t CourseLength(const EventClass& eventClass, const Runner& runner);

}  // namespace formats
