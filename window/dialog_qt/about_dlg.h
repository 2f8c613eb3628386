#pragma once
// The about box: the program's name, version and icon.

#include "platform/dialogs_qt/dialog.h"

namespace virelka {

/// About box from template 100. It binds no controls; OK, Esc and the close box end it.
class CAboutDlg : public platform::Dialog {
  Q_OBJECT
 public:
  CAboutDlg();
  ~CAboutDlg() override = default;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};

}  // namespace virelka
