#include "window/dialog_qt/load_message.h"

#include "data/formats/read_messages.h"
#include "platform/dialogs_qt/user_language.h"

namespace virelka {

QString LoadErrorMessage(const QString& path, int result, const LoadError& error) {
  LoadError shown = error;
  // A refused line without a kind of its own is the line Load returned.
  if (shown.line <= 0 && result > 0 &&
      (shown.failure == LoadFailure::kNone || shown.failure == LoadFailure::kBadLine)) {
    shown.line = result;
  }
  const formats::MessageLanguage language = platform::UserLanguage() == platform::ResourceLanguage::kRussian
                                                ? formats::MessageLanguage::kRussian
                                                : formats::MessageLanguage::kEnglish;
  return QString::fromStdString(formats::ReadErrorMessage(shown, path.toStdString(), language));
}

}  // namespace virelka
