// The words of a failed read: one sentence per failure and language, the file named in
// each, and no English in a Russian sentence.

#include "data/formats/read_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace formats {

namespace {

// Serves both tables below: in the first the texts are whole messages with the file's name, in the
// second the reason alone.
struct MessageRow {
  const char* name;
  ReadError error;
  std::string english;
  std::string russian;
};

ReadError Failure(ReadFailure failure, int line = 0, int column = 0, int systemError = 0, std::string detail = {},
                  std::string missing = {}) {
  // The order of the braces must match the order of ReadError's members. Line, column and
  // systemError are all int, so swapping them would still compile and put wrong numbers into the
  // messages.
  return {failure, line, column, systemError, std::move(detail), std::move(missing)};
}

// The count of valid results without a leg is what turns kNoRunners from "holds no runner" into
// the sentence about leg times.
ReadError WithoutLegs(int runners) {
  ReadError error = Failure(ReadFailure::kNoRunners);
  error.runnersWithoutLegs = runners;
  return error;
}

// The same failure kind again, told apart by the other count: these runners have no valid result,
// so legs are not mentioned.
ReadError WithoutResults(int runners) {
  ReadError error = Failure(ReadFailure::kNoRunners);
  error.runnersWithoutResult = runners;
  return error;
}

TEST(ReadMessagesTest, EveryFailureInBothLanguages) {
  // For an errno the English text is the system's own wording. Russian has its own words for the
  // common ones and falls back to the bare number, as for EBUSY. kNotRegularFile has words of its
  // own in both languages. A detail is English, so the Russian sentence leaves it out; for a CSV
  // it names the columns from the separate missing text instead.
  const MessageRow rows[] = {
      {"missing", Failure(ReadFailure::kCannotOpen, 0, 0, ENOENT),
       "Cannot read file \"r.xml\": No such file or directory.",
       "Не удаётся прочитать файл \"r.xml\": файл не найден."},
      {"folder", Failure(ReadFailure::kCannotOpen, 0, 0, EISDIR), "Cannot read file \"r.xml\": Is a directory.",
       "Не удаётся прочитать файл \"r.xml\": это папка, а не файл."},
      {"no right", Failure(ReadFailure::kCannotOpen, 0, 0, EACCES), "Cannot read file \"r.xml\": Permission denied.",
       "Не удаётся прочитать файл \"r.xml\": нет прав на чтение."},
      {"pipe", Failure(ReadFailure::kCannotOpen, 0, 0, kNotRegularFile),
       "Cannot read file \"r.xml\": it is not a regular file (a pipe, device or socket).",
       "Не удаётся прочитать файл \"r.xml\": это не обычный файл (канал, устройство или сокет)."},
      {"an errno without words of ours", Failure(ReadFailure::kCannotOpen, 0, 0, EBUSY),
       "Cannot read file \"r.xml\": Device or resource busy.",
       "Не удаётся прочитать файл \"r.xml\": системная ошибка " + std::to_string(EBUSY) + "."},
      {"empty", Failure(ReadFailure::kEmpty), "File \"r.xml\" is empty.", "Файл \"r.xml\" пуст."},
      {"too large", Failure(ReadFailure::kTooLarge),
       "File \"r.xml\" is too large to read: a results file holds at most 1 GiB.",
       "Файл \"r.xml\" слишком велик для чтения: файл результатов не больше 1 ГиБ."},
      {"a line too long", Failure(ReadFailure::kTooLarge, 7),
       "File \"r.xml\" is too large to read: line 7 is too long.",
       "Файл \"r.xml\" слишком велик для чтения: строка 7 слишком длинная."},
      {"memory", Failure(ReadFailure::kOutOfMemory), "Not enough memory to read file \"r.xml\".",
       "Недостаточно памяти для чтения файла \"r.xml\"."},
      {"start list", Failure(ReadFailure::kNotResults, 0, 0, 0, "not a result list: the document is a StartList"),
       "File \"r.xml\" holds no results. (not a result list: the document is a StartList)",
       "В файле \"r.xml\" нет результатов."},
      {"no runner", Failure(ReadFailure::kNoRunners), "File \"r.xml\" holds no runner.",
       "В файле \"r.xml\" нет ни одного участника."},
      {"runners without a valid result", WithoutResults(19),
       "File \"r.xml\" holds no runner with a valid result (19 without one).",
       "В файле \"r.xml\" нет ни одного участника с зачётным результатом (без него: 19)."},
      {"valid results without a leg", WithoutLegs(58),
       "File \"r.xml\" holds no runner with a known leg time (58 with a valid result, but no time between two "
       "known punches).",
       "В файле \"r.xml\" нет ни одного участника с известным временем перегона (58 с результатом, но без времени "
       "между двумя известными отметками)."},
      // The classic line message stays the same in every language; the library's English
      // reason is given in English only.
      {"malformed XML", Failure(ReadFailure::kBadContent, 3, 5, 0, "Start-end tags mismatch"),
       "Error in file \"r.xml\", line 3: Start-end tags mismatch", "Error in file \"r.xml\", line 3"},
      {"a refused QLX line", Failure(ReadFailure::kBadLine, 6), "Error in file \"r.xml\", line 6",
       "Error in file \"r.xml\", line 6"},
      {"CSV without its columns", Failure(ReadFailure::kBadContent, 0, 0, 0, "missing columns: Time", "Time"),
       "Cannot read file \"r.xml\": missing columns: Time.",
       "Не удаётся прочитать файл \"r.xml\": нет нужных столбцов: Time."},
      {"CSV without a header", Failure(ReadFailure::kBadContent, 0, 0, 0, "no header line"),
       "Cannot read file \"r.xml\": no header line.",
       "Не удаётся прочитать файл \"r.xml\": содержимое файла не читается."},
      {"nothing known", Failure(ReadFailure::kNone), "Cannot read file \"r.xml\".",
       "Не удаётся прочитать файл \"r.xml\"."},
  };
  for (const MessageRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadErrorMessage(row.error, "r.xml", MessageLanguage::kEnglish), row.english);
    EXPECT_EQ(ReadErrorMessage(row.error, "r.xml", MessageLanguage::kRussian), row.russian);
  }
}

TEST(ReadMessagesTest, TheReasonAloneForAProgramsOwnSentence) {
  // The reasons have no file name and no full stop, so that they fit inside another sentence.
  // Unlike the whole message, the reason for malformed XML gives the column too, in both
  // languages. With kNone the reason is empty, and a caller must be ready to leave it out.
  const MessageRow rows[] = {
      {"empty", Failure(ReadFailure::kEmpty), "the file is empty", "файл пуст"},
      {"malformed XML", Failure(ReadFailure::kBadContent, 3, 5, 0, "Start-end tags mismatch"),
       "line 3, column 5: Start-end tags mismatch", "ошибка в строке 3, позиция 5"},
      {"start list", Failure(ReadFailure::kNotResults), "it is not a result list", "это не протокол результатов"},
      {"a QLX file a reader cannot take, no reason known", Failure(ReadFailure::kNone), "", ""},
  };
  for (const MessageRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadErrorReason(row.error, MessageLanguage::kEnglish), row.english);
    EXPECT_EQ(ReadErrorReason(row.error, MessageLanguage::kRussian), row.russian);
  }
}

TEST(ReadMessagesTest, AMessageQuotesOnlyAShortPieceOfTheFile) {
  // A root element's name comes from the file and can be as long as the file likes; here it is 1
  // MiB of one letter.
  const std::string root(1 << 20, 'R');
  const ReadError error = Failure(ReadFailure::kNotResults, 0, 0, 0, "not a result list: the document is a " + root);
  const std::string message = ReadErrorMessage(error, "r.xml", MessageLanguage::kEnglish);
  // The limit covers the whole sentence in bytes, the file's name and the fixed words included, so
  // the quoted piece has to be much shorter than 200.
  EXPECT_LT(message.size(), 200u);
  EXPECT_NE(message.find("(not a result list: the document is a RRR"), std::string::npos) << message;
  // These bytes are the UTF-8 ellipsis followed by the closing bracket: the cut has to be marked,
  // and it must shorten the quoted text rather than the sentence around it.
  EXPECT_NE(message.find("\xE2\x80\xA6)"), std::string::npos) << message;
}

}  // namespace

}  // namespace formats
