#pragma once
// A panel: a plain area whose children sit at fixed places.

#include <QFrame>

namespace platform {

/// A raised area holding controls placed in pixels from its top-left corner.
class Panel : public QFrame {
 public:
  explicit Panel(QWidget* parent = nullptr);
};

}  // namespace platform
