#pragma once
// A device context that draws nothing and lists every operation made on it, in
// order, with the state each drawing used. The list can be read (tests, the
// chart command's listing) or replayed onto another context (window, picture).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/device_context_base.h"

namespace platform {

enum class DrawOpKind {
  kSave,
  kRestore,
  kSelectPen,
  kSelectFont,
  kSetBackgroundMode,
  kSetTextColour,
  kSetTextAlign,
  kFontMetrics,
  kTextWidth,
  kFillRect,
  kMoveTo,
  kLineTo,
  kDrawRectangle,
  kDrawText,
};

/// One recorded operation. Only the fields its kind names are meaningful.
struct DrawOp {
  DrawOpKind kind = DrawOpKind::kSave;
  int level = 0;              ///< kSave: the level returned; kRestore: the level asked for
  Pen pen;                    ///< kSelectPen: the new pen; kLineTo, kDrawRectangle: the pen drawn with
  Font font = Font::kSystem;  ///< kSelectFont: the new font; kDrawText, kTextWidth: the font used
  BackgroundMode backgroundMode = BackgroundMode::kOpaque;  ///< kSetBackgroundMode; kDrawText, kLineTo: in use
  Colour colour;                           ///< kFillRect: the fill; kSetTextColour, kDrawText: the text colour
  TextAlign textAlign = TextAlign::kLeft;  ///< kSetTextAlign; kDrawText: in use
  Rect rect;                               ///< kFillRect, kDrawRectangle
  Point from;                              ///< kLineTo: the current position it started from
  Point to;                                ///< kMoveTo, kLineTo: the point given; kDrawText: the reference point
  std::string text;                        ///< kDrawText, kTextWidth: Windows-1251
};

/// True for the operations that put pixels on a surface: fills, lines, rectangles, text.
bool IsDrawing(DrawOpKind kind);

/// Records operations; metrics are those configured for each font.
class RecordingDC : public DeviceContextBase {
 public:
  /// Measures a Windows-1251 text in a font, in pixels.
  using TextMeasure = std::function<std::int32_t(Font, std::string_view)>;

  /// Starts with the default GUI font measuring 6 (average), 21 (max) by 13 pixels
  /// and the system font 7, 14 by 16.
  RecordingDC();

  /// The metrics FontMetrics answers while font is selected.
  void SetMetrics(Font font, const TextMetrics& metrics);
  /// How TextWidth measures; by default each character is the font's average
  /// character width wide.
  void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }

  int Save() override;
  bool Restore(int level) override;
  Pen SelectPen(const Pen& pen) override;
  Font SelectFont(Font font) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  Colour SetTextColour(Colour colour) override;
  TextAlign SetTextAlign(TextAlign align) override;
  TextMetrics FontMetrics() override;
  std::int32_t TextWidth(std::string_view cp1251Text) override;
  void FillRect(const Rect& rect, Colour colour) override;
  void MoveTo(Point point) override;
  void LineTo(Point point) override;
  void DrawRectangle(const Rect& rect) override;
  void DrawText(Point point, std::string_view cp1251Text) override;

  /// Every operation so far, in order.
  const std::vector<DrawOp>& Ops() const { return m_ops; }
  /// Only the drawing operations (IsDrawing), in order.
  std::vector<DrawOp> Drawings() const;
  /// Forgets the operations (not the state or the metrics).
  void ClearOps() { m_ops.clear(); }

  /// Makes the same calls, in the same order, on target. Saved levels are mapped to
  /// those target answers, so target may already hold saves of its own.
  void Replay(DeviceContext& target) const;

 private:
  DrawOp& Add(DrawOpKind kind);

  TextMetrics m_systemMetrics;
  TextMetrics m_guiMetrics;
  TextMeasure m_measure;
  std::vector<DrawOp> m_ops;
};

}  // namespace platform
