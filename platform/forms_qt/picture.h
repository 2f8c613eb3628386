#pragma once
// A picture stretched over its whole area.

#include <QPixmap>
#include <QWidget>

namespace platform {

/// Shows one picture scaled to fill the widget, whatever the proportions.
class Picture : public QWidget {
 public:
  explicit Picture(QWidget* parent = nullptr);

  void SetPicture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap m_picture;
};

}  // namespace platform
