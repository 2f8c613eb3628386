/*
 * Turns the outcome of a failed read or write into English or Russian words, keeping no state
 * between calls. ReadErrorMessage builds a whole sentence around the path and takes its clause
 * from ReadErrorReason, which sends a file that could not be opened to SystemErrorReason and
 * faults in the content to ContentReason. WriteErrorReason changes a few Russian phrases and
 * leaves the rest to SystemErrorReason. Text that a reader took from the file goes through Quote,
 * which limits its length. An empty clause means that nothing more is known, and ReadErrorMessage
 * then ends its sentence without one.
 */
#include "data/formats/read_messages.h"

#include <cerrno>
#include <cstring>

#include "platform/core/text_cut.h"

namespace formats {
namespace {

bool English(MessageLanguage language) { return language == MessageLanguage::kEnglish; }

// A reader's words quote the file (a root element's name, say), which may be megabytes.
std::string Quote(std::string_view text) {
  return platform::CutText(text, platform::TextEncoding::kUtf8, platform::kQuotedTextCharacters);
}

}  // namespace

std::string SystemErrorReason(int systemError, MessageLanguage language) {
  // This value is no errno of the system, so it has to be caught before strerror or the table
  // below sees it.
  if (systemError == kNotRegularFile) {
    return English(language) ? "it is not a regular file (a pipe, device or socket)"
                             : "это не обычный файл (канал, устройство или сокет)";
  }
  if (systemError == 0) return {};
  // strerror may hand out a buffer that a later call overwrites; returning std::string copies the
  // words at once.
  if (English(language)) return std::strerror(systemError);
  switch (systemError) {
    case ENOENT: return "файл не найден";
    case EISDIR: return "это папка, а не файл";
    case EACCES:
    case EPERM: return "нет прав на чтение";
    case ENOTDIR: return "часть пути не папка";
    case ELOOP: return "слишком много символических ссылок";
    case ENAMETOOLONG: return "слишком длинное имя";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENXIO:
    case ENODEV: return "нет такого устройства";
    case EILSEQ: return "недопустимое имя файла";
    case ENOSPC: return "нет места на диске";
    case EFBIG: return "файл больше, чем позволено";
    case EROFS: return "файловая система только для чтения";
    case EDQUOT: return "исчерпана дисковая квота";
    // The number is kept so that a cause absent from the table can still be looked up, without
    // quoting the system's English.
    default: return "системная ошибка " + std::to_string(systemError);
  }
}

std::string WriteErrorReason(int systemError, MessageLanguage language) {
  // Only the Russian words depend on the direction: for ENOENT a read says the file is not found,
  // a write says the folder is not. Codes not caught here, and all of English, fall through to the
  // shared table.
  if (!English(language)) {
    if (systemError == ENOENT) return "папка не найдена";
    if (systemError == EACCES || systemError == EPERM) return "нет прав на запись";
  }
  return SystemErrorReason(systemError, language);
}

namespace {

// Where in the file, "line 3, column 5" / «строка 3, позиция 5»; empty without a line.
std::string Place(const ReadError& error, MessageLanguage language) {
  // Lines and columns count from 1, so zero or less means unknown. A column is told only together
  // with its line.
  if (error.line <= 0) return {};
  std::string place = (English(language) ? "line " : "строка ") + std::to_string(error.line);
  if (error.column > 0) place += (English(language) ? ", column " : ", позиция ") + std::to_string(error.column);
  return place;
}

// What the format's reader found wrong.
std::string ContentReason(const ReadError& error, MessageLanguage language) {
  // Missing columns come before any position or detail. Their names are quoted in both languages,
  // since they are what the user must look for in the file.
  if (!error.missingColumns.empty()) {
    return (English(language) ? "missing columns: " : "нет нужных столбцов: ") + Quote(error.missingColumns);
  }
  const std::string place = Place(error, language);
  // The readers' own words are English (pugixml's among them); Russian says it in ours.
  std::string what = English(language) || error.detail.empty() ? Quote(error.detail) : "содержимое файла не читается";
  if (!English(language) && !place.empty()) {
    std::string at = "ошибка в строке " + std::to_string(error.line);
    if (error.column > 0) at += ", позиция " + std::to_string(error.column);
    return at;
  }
  if (place.empty()) return what;
  return what.empty() ? place : place + ": " + what;
}

// Unlike Quote, this keeps the path whole, so that the user can tell which file is meant.
std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

}  // namespace

std::string ReadErrorReason(const ReadError& error, MessageLanguage language) {
  const bool en = English(language);
  switch (error.failure) {
    case ReadFailure::kCannotOpen: return SystemErrorReason(error.systemError, language);
    case ReadFailure::kEmpty: return en ? "the file is empty" : "файл пуст";
    case ReadFailure::kTooLarge:
      // A line number tells the two limits apart: with one, a single line was too long; without
      // one, the file as a whole was.
      if (error.line > 0) {
        return (en ? "line " : "строка ") + std::to_string(error.line) + (en ? " is too long" : " слишком длинная");
      }
      return en ? "a results file holds at most 1 GiB" : "файл результатов не больше 1 ГиБ";
    case ReadFailure::kOutOfMemory: return en ? "not enough memory" : "недостаточно памяти";
    case ReadFailure::kNotResults:
      if (en) return error.detail.empty() ? "it is not a result list" : Quote(error.detail);
      return "это не протокол результатов";
    case ReadFailure::kNoRunners: return en ? "the file holds no runner" : "в файле нет ни одного участника";
    // These kinds have no fixed phrase; what is known about them lies in the line, column, detail
    // and missing columns, which ContentReason puts together.
    case ReadFailure::kNone:
    case ReadFailure::kBadLine:
    case ReadFailure::kBadContent: break;
  }
  return ContentReason(error, language);
}

std::string ReadErrorMessage(const ReadError& error, std::string_view path, MessageLanguage language) {
  const bool en = English(language);
  const std::string file = Quoted(path);
  // Worked out for every kind, though several cases below have a sentence of their own and leave
  // it unused.
  const std::string reason = ReadErrorReason(error, language);
  switch (error.failure) {
    // Goes on to the general sentence at the end, where the system's reason follows the file's
    // name.
    case ReadFailure::kCannotOpen: break;
    case ReadFailure::kEmpty: return en ? "File " + file + " is empty." : "Файл " + file + " пуст.";
    case ReadFailure::kTooLarge:
      return (en ? "File " + file + " is too large to read: " : "Файл " + file + " слишком велик для чтения: ") +
             reason + ".";
    case ReadFailure::kOutOfMemory:
      return en ? "Not enough memory to read file " + file + "." : "Недостаточно памяти для чтения файла " + file + ".";
    case ReadFailure::kNotResults: {
      std::string message = en ? "File " + file + " holds no results." : "В файле " + file + " нет результатов.";
      // The format's reader names what the file is instead ("not a result list: ... StartList").
      if (en && !error.detail.empty()) message += " (" + Quote(error.detail) + ")";
      return message;
    }
    case ReadFailure::kNoRunners:
      // The narrower cause is asked first and only one is told: with 3 runners without legs and 5
      // without a result, the message speaks of the 3. With both counts at zero the plain sentence
      // below remains.
      if (error.runnersWithoutLegs > 0) {
        const std::string count = std::to_string(error.runnersWithoutLegs);
        return en ? "File " + file + " holds no runner with a known leg time (" + count +
                        " with a valid result, but no time between two known punches)."
                  : "В файле " + file + " нет ни одного участника с известным временем перегона (" + count +
                        " с результатом, но без времени между двумя известными отметками).";
      }
      if (error.runnersWithoutResult > 0) {
        const std::string count = std::to_string(error.runnersWithoutResult);
        return en ? "File " + file + " holds no runner with a valid result (" + count + " without one)."
                  : "В файле " + file + " нет ни одного участника с зачётным результатом (без него: " + count + ").";
      }
      return en ? "File " + file + " holds no runner." : "В файле " + file + " нет ни одного участника.";
    case ReadFailure::kNone:
    case ReadFailure::kBadLine:
    case ReadFailure::kBadContent:
      // The classic message of a refused line, the same in every language.
      if (error.line > 0) {
        std::string message = "Error in file " + file + ", line " + std::to_string(error.line);
        // The line is already in the message, so English adds the bare detail and not the reason,
        // which would name the line again. Russian adds the reason only for missing columns, where
        // it carries no position; otherwise the message ends after the line number.
        const std::string what = en ? Quote(error.detail) : (error.missingColumns.empty() ? "" : reason);
        if (!what.empty()) message += ": " + what;
        return message;
      }
      break;
  }
  // The reason is empty when, for example, a file could not be opened and the system error is 0;
  // the sentence then closes without a colon.
  if (reason.empty()) return en ? "Cannot read file " + file + "." : "Не удаётся прочитать файл " + file + ".";
  return (en ? "Cannot read file " : "Не удаётся прочитать файл ") + file + ": " + reason + ".";
}

}  // namespace formats
