// Running out of memory inside a window action: the program says so and goes on.

#include "platform/dialogs_qt/guarded_application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <new>

#include "platform/dialogs_qt/message_box.h"
#include "platform/dialogs_qt/translations.h"

namespace platform {
namespace {

// Runs out of memory on the first event it gets, then handles events as usual.
class HungryObject : public QObject {
 public:
  bool event(QEvent* e) override {
    // Other event types go on to QObject, so the counter sees only the user events the test sends.
    if (e->type() != QEvent::User) return QObject::event(e);
    // The counter goes up before the throw, so a failed call is counted too: the first user event
    // throws with m_calls at 1, the second returns true with it at 2.
    if (m_calls++ == 0) throw std::bad_alloc();
    return true;
  }
  int m_calls = 0;
};

TEST(GuardedApplicationTest, AnActionThatRunsOutOfMemoryIsSaidAndTheProgramGoesOn) {
  int argc = 1;
  char name[] = "guarded-test";
  char* argv[] = {name, nullptr};
  // sendEvent delivers through the application object's virtual notify, so the exception from
  // event() passes through app. Qt keeps a reference to argc and uses argv, so both must outlive
  // app.
  GuardedApplication app(argc, argv);
  struct Row {
    const char* label;
    ResourceLanguage language;
    const char* text;
  } rows[] = {
      {"English", ResourceLanguage::kEnglish, "Not enough memory to finish this action."},
      {"Russian", ResourceLanguage::kRussian, "Недостаточно памяти для этого действия."},
  };
  for (const Row& row : rows) {
    const Translations translations(row.language);
    MessageBoxSeam::StartRecording();
    HungryObject object;
    QEvent first(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first)) << row.label;
    QEvent second(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&object, &second)) << row.label;
    EXPECT_EQ(2, object.m_calls) << row.label;
    // Stops the test here, because the lines below index the first recorded box.
    ASSERT_EQ(1u, MessageBoxSeam::Shown().size()) << row.label;
    EXPECT_EQ(QString::fromUtf8(row.text), MessageBoxSeam::Shown()[0].text) << row.label;
    EXPECT_EQ(MessageIcon::kError, MessageBoxSeam::Shown()[0].icon) << row.label;
    // Each row expects exactly one box, so this row's box is dropped before the next begins.
    MessageBoxSeam::Forget();
    MessageBoxSeam::StopRecording();
  }
}

}  // namespace
}  // namespace platform
