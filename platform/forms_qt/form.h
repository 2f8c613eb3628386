#pragma once
// A program's main window: caption, place, size, minimum size and the form font.

#include <QFont>
#include <QWidget>
#include <functional>

namespace platform {

/// The font of a form: the named family at a pixel height, or the desktop's default UI font
/// at that height when the family is not installed.
QFont FormFont(const QString& family, int pixelHeight, QFont::Weight weight = QFont::Normal);

/// A top-level window placed and sized in pixels like the class library's forms.
class Form : public QWidget {
 public:
  explicit Form(QWidget* parent = nullptr);

  /// Caption, place of the outer frame's top-left corner, and outer size.
  void SetCaption(const QString& caption);
  void SetPlace(int left, int top);
  void SetFormSize(int width, int height);
  void SetMinimumFormSize(int width, int height);

  /// Called once, when the window is first shown (after it is on screen).
  std::function<void()> onFirstShow;
  /// Called when the window closes, before it is destroyed.
  std::function<void()> onClose;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool m_shown = false;
};

}  // namespace platform
