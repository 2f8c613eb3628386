/*
 * Turns a data-quality note into a sentence for the user, in English or Russian. The text is built
 * in two steps: a prefix that names the class and runner, then a sentence chosen by the note's
 * kind, with its count and detail set in. The two language functions switch over the same kinds
 * and read the same fields, so a change to what a kind's count or detail means has to be made in
 * both. A separate entry point words just the number of notes. Nothing here keeps state or changes
 * a note.
 */
#include "data/formats/notes.h"

namespace formats {
namespace {

// The place a note applies to, put before its sentence: "M21, Smith John: ".
std::string Where(const Note& note) {
  std::string where = note.className;
  if (!note.runnerName.empty()) {
    // The comma is put in only between two names: a runner without a class gives "Smith John: ",
    // with no stray separator in front.
    if (!where.empty()) where += ", ";
    where += note.runnerName;
  }
  // A note on the whole file has neither name. Its prefix stays empty, without the colon, and the
  // text starts with the sentence itself.
  if (!where.empty()) where += ": ";
  return where;
}

// Russian nouns take one of three forms after a number: 1 замечание, 3 замечания, 5 замечаний.
const char* RussianPlural(std::size_t count, const char* one, const char* few, const char* many) {
  const std::size_t lastTwo = count % 100;
  const std::size_t last = count % 10;
  // The teens have to be tested before the last digit, which would mislead for them: 112 ends in 2
  // but has lastTwo 12 and takes many, while 22 takes few and 21 takes one.
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  // Last digits 0 and 5 to 9 end here, so a count of 0 takes the same form as 5.
  return many;
}

std::string English(const Note& note) {
  const std::string count = std::to_string(note.count);
  // The switch has no default, so a compiler that warns of unhandled enumerators points at a kind
  // added without words. Without a case, such a kind would show its bare detail.
  switch (note.kind) {
    case NoteKind::kMembersNotRead:
      // The detail is optional for this kind: when it is empty, the parentheses go with it. The
      // relay reader, for one, passes "a result without a person".
      return count + " team member result(s) could not be read" + (note.detail.empty() ? "" : " (" + note.detail + ")");
    case NoteKind::kFinishUnitDropped:
      return "control " + note.detail + " is punched at every finish time: taken as the finish unit and dropped";
    case NoteKind::kResultNotFinishMinusStart:
      return "the result is not the finish time less the start time for " + count +
             " runner(s): the finish leg is unknown";
    case NoteKind::kBackwardsSplit:
      return count + " leg(s) of 0 s or less, taken as unknown" + (note.detail.empty() ? "" : " (" + note.detail + ")");
    case NoteKind::kOkWithMissingPunches: return count + " runner(s) with a valid result but missing punches";
    case NoteKind::kInvalidBytesReplaced:
      // The three escapes are the UTF-8 bytes of U+FFFD. A hex escape takes in every hex digit
      // after it, so a letter from a to f or a digit must not follow directly in the same literal.
      return count + " byte sequence(s) that are not valid UTF-8 replaced by \xEF\xBF\xBD";
    case NoteKind::kEmptyMemberSkipped: return count + " empty team member(s) skipped";
    case NoteKind::kRunnersWithoutLegs:
      return count + " runner(s) without any known leg time left out of the comparison";
    case NoteKind::kTextReadInCodePage:
      return "the file's texts are not the UTF-8 it declares: read as Windows-1251 or Windows-1252";
    case NoteKind::kTimesFromTeamStart:
      return "the times of " + count + " relay runner(s) count from the team's start: taken from their own leg start";
    case NoteKind::kLegacyTextRead:
      return count + " text field(s) that are not UTF-8 read as Windows-1252 or Windows-1251";
    case NoteKind::kEmptyRowsSkipped: return count + " row(s) of empty fields skipped";
    case NoteKind::kRunnersWithFewerSplits:
      return count + " runner(s) with fewer splits than the course has controls: the rest taken as missing";
    case NoteKind::kTimesNotRead: return count + " runner(s) with a time that does not read as one: taken as missing";
    case NoteKind::kRowsCutShort:
      return count + " row(s) end before the class column, as in a file cut short: read without a class";
    case NoteKind::kClockOffset:
      // The sign of count picks the word and the number is shown without it: detail "45" with
      // count -40 gives "the clock of control 45 is 40 s slow?". The question mark stays because
      // the offset is an estimate.
      return "the clock of control " + note.detail + " is " +
             std::to_string(note.count < 0 ? -note.count : note.count) + " s " + (note.count < 0 ? "slow" : "fast") +
             "?";
    case NoteKind::kVariantNamesDropped:
      return count +
             " course name(s) that do not tell the courses apart left out: runners told apart by their controls";
    case NoteKind::kControlsOrderedByTime:
      return "the controls are listed by their codes, not in the course's order: put in the order of their times (" +
             note.detail + ")";
    case NoteKind::kRepeatedPunchesDropped:
      return count + " runner(s) with a control punched twice in a row: the repeat dropped";
    case NoteKind::kOkWithoutTime:
      return count +
             " runner(s) with a valid status but no time (still out, as a live export gives them): no result yet";
    case NoteKind::kControlsBeyondChart:
      // Here count is the size of the whole course and detail the number of controls shown,
      // already as text.
      return "a course of " + count + " controls: the chart shows the first " + note.detail +
             ", the later ones within the leg to the finish";
    case NoteKind::kOther: break;
  }
  // Reached by kOther, whose detail is the whole sentence. It is returned untranslated, so whoever
  // makes the note settles its language.
  return note.detail;
}

// Most sentences put the number after a colon or in parentheses, so that the noun need not agree
// with it; "КП" and "с" are abbreviations that do not change. A new sentence with a full noun
// right after the number would need RussianPlural.
std::string Russian(const Note& note) {
  const std::string count = std::to_string(note.count);
  switch (note.kind) {
    case NoteKind::kMembersNotRead:
      return "не прочитано результатов участников команд: " + count +
             (note.detail.empty() ? "" : " (" + note.detail + ")");
    case NoteKind::kFinishUnitDropped:
      return "КП " + note.detail + " отмечен в момент финиша у всех: это финишная станция, она исключена";
    case NoteKind::kResultNotFinishMinusStart:
      return "результат не равен времени финиша минус время старта (участников: " + count +
             "): перегон на финиш неизвестен";
    case NoteKind::kBackwardsSplit:
      return "перегонов в 0 с или меньше: " + count + ", они считаются неизвестными" +
             (note.detail.empty() ? "" : " (" + note.detail + ")");
    case NoteKind::kOkWithMissingPunches:
      return "участников с зачётным результатом, но без отметок на части КП: " + count;
    case NoteKind::kInvalidBytesReplaced:
      return "заменено неверных последовательностей UTF-8 на \xEF\xBF\xBD: " + count;
    case NoteKind::kEmptyMemberSkipped: return "пропущено пустых этапов команд: " + count;
    case NoteKind::kRunnersWithoutLegs:
      return "участников без единого известного перегона, не включённых в сравнение: " + count;
    case NoteKind::kTextReadInCodePage:
      return "тексты файла не в объявленной кодировке UTF-8: прочитаны как Windows-1251 или Windows-1252";
    case NoteKind::kTimesFromTeamStart:
      return "время участников эстафеты от старта команды (участников: " + count + "): пересчитано от старта их этапа";
    case NoteKind::kLegacyTextRead:
      return "текстовых полей не в UTF-8, прочитанных как Windows-1252 или Windows-1251: " + count;
    case NoteKind::kEmptyRowsSkipped: return "пропущено строк из пустых полей: " + count;
    case NoteKind::kRunnersWithFewerSplits:
      return "участников, у которых отметок меньше, чем КП на дистанции (остальные считаются пропущенными): " + count;
    case NoteKind::kTimesNotRead:
      return "участников с временем, которое не читается как время (оно считается отсутствующим): " + count;
    case NoteKind::kRowsCutShort:
      return "строк, которые кончаются раньше столбца группы, как в обрезанном файле (прочитаны без группы): " + count;
    case NoteKind::kClockOffset:
      // The verb carries the sign, as "slow" and "fast" do in English: a negative count gives
      // "отстают", any other "спешат".
      return "часы КП " + note.detail + (note.count < 0 ? " отстают на " : " спешат на ") +
             std::to_string(note.count < 0 ? -note.count : note.count) + " с?";
    case NoteKind::kVariantNamesDropped:
      return "названия вариантов дистанции, не различающие дистанции (названий: " + count +
             "), не учитываются: участники различаются по их КП";
    case NoteKind::kControlsOrderedByTime:
      return "КП перечислены по номерам, а не в порядке дистанции: упорядочены по времени отметок (" + note.detail +
             ")";
    case NoteKind::kRepeatedPunchesDropped:
      return "участников, отметившихся на одном КП дважды подряд (повтор исключён): " + count;
    case NoteKind::kOkWithoutTime:
      return "участников с зачётным статусом, но без времени (ещё на дистанции, как в оперативном протоколе): " +
             count + ", результата у них пока нет";
    case NoteKind::kControlsBeyondChart:
      return "на дистанции " + count + " КП: график показывает первые " + note.detail +
             ", остальные входят в перегон на финиш";
    case NoteKind::kOther: break;
  }
  return note.detail;
}

}  // namespace

// Any language value but kRussian gives English. The prefix is the same in both, since names are
// not translated.
std::string NoteText(const Note& note, NoteLanguage language) {
  return Where(note) + (language == NoteLanguage::kRussian ? Russian(note) : English(note));
}

// Russian goes by the last digits, English by the whole number: 21 gives "21 замечание" but "21
// notes", and 0 gives "0 замечаний" and "0 notes".
std::string NoteCountText(std::size_t count, NoteLanguage language) {
  const std::string number = std::to_string(count);
  if (language == NoteLanguage::kRussian)
    return number + " " + RussianPlural(count, "замечание", "замечания", "замечаний");
  return number + (count == 1 ? " note" : " notes");
}

}  // namespace formats
