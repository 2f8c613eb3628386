#pragma once
// The shared fixture of Tavrino's window tests: a shown TForm1, message boxes recorded
// instead of shown, a temporary folder, and widgets found by their object names.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/dialogs_qt/message_box.h"
#include "tableviewer/form_qt/tform1.h"
#include "tests/support/test_paths.h"
#include "tests/support_qt/gui_test_application.h"

namespace tavrino {

class TForm1Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::GuiTestApplication(QStringLiteral("Tavrino"));
    platform::MessageBoxSeam::StartRecording();
    platform::MessageBoxSeam::Forget();
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    platform::MessageBoxSeam::StopRecording();
  }

  /// The form's child of that object name (a test failure when there is none).
  template <typename T>
  T* Find(const char* name) {
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(nullptr, widget) << name;
    return widget;
  }

  testing_support::TempDir temp;
  std::unique_ptr<TForm1> form;
};

}  // namespace tavrino
