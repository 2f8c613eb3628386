#pragma once
// Virelka's application object.

#include "platform/dialogs_qt/application.h"

namespace virelka {

/// Starts the main window as a modeless dialog; the loop ends when it is destroyed.
class CVirelkaApp : public platform::Application {
 public:
  CVirelkaApp() = default;
  ~CVirelkaApp() override = default;

 protected:
  bool InitInstance() override;
};

/// The program's one application object.
extern CVirelkaApp theApp;

}  // namespace virelka
