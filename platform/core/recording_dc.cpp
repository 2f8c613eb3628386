/*
 * Appends a DrawOp to one list for each call of the interface, while the base class keeps the
 * state. Drawing operations also carry a copy of the selections they depend on, so Drawings can
 * pick them out of the list and each still makes sense alone. Replay sends the whole list to
 * another context, selections and measurements included, and relies on the state this builds up
 * there, not on the copies. Measurements are answered from stored metrics or, for text widths,
 * from a measuring function when one is set.
 */
#include "platform/core/recording_dc.h"

#include <map>

namespace platform {

// MoveTo does not count as drawing; nothing is lost by that, since a recorded LineTo carries its
// own starting point.
bool IsDrawing(DrawOpKind kind) {
  return kind == DrawOpKind::kFillRect || kind == DrawOpKind::kLineTo || kind == DrawOpKind::kDrawRectangle ||
         kind == DrawOpKind::kDrawText;
}

// The values are average width, maximum width and height, and hold until SetMetrics replaces them.
RecordingDC::RecordingDC() : m_systemMetrics{7, 14, 16}, m_guiMetrics{6, 21, 13} {}

void RecordingDC::SetMetrics(Font font, const TextMetrics& metrics) {
  (font == Font::kDefaultGui ? m_guiMetrics : m_systemMetrics) = metrics;
}

// The caller fills in the fields that its kind uses, and Replay reads the same fields back, so the
// two must change together.
DrawOp& RecordingDC::Add(DrawOpKind kind) {
  DrawOp& op = m_ops.emplace_back();
  op.kind = kind;
  return op;
}

int RecordingDC::Save() {
  // The base class saves first because only its result gives the level, which Replay later uses as
  // the key for matching restores.
  const int level = DeviceContextBase::Save();
  Add(DrawOpKind::kSave).level = level;
  return level;
}

bool RecordingDC::Restore(int level) {
  // Recorded whatever the outcome, so a restore that is refused here is also replayed.
  Add(DrawOpKind::kRestore).level = level;
  return DeviceContextBase::Restore(level);
}

Pen RecordingDC::SelectPen(const Pen& pen) {
  Add(DrawOpKind::kSelectPen).pen = pen;
  return DeviceContextBase::SelectPen(pen);
}

Font RecordingDC::SelectFont(Font font) {
  Add(DrawOpKind::kSelectFont).font = font;
  return DeviceContextBase::SelectFont(font);
}

BackgroundMode RecordingDC::SetBackgroundMode(BackgroundMode mode) {
  Add(DrawOpKind::kSetBackgroundMode).backgroundMode = mode;
  return DeviceContextBase::SetBackgroundMode(mode);
}

Colour RecordingDC::SetTextColour(Colour colour) {
  Add(DrawOpKind::kSetTextColour).colour = colour;
  return DeviceContextBase::SetTextColour(colour);
}

TextAlign RecordingDC::SetTextAlign(TextAlign align) {
  Add(DrawOpKind::kSetTextAlign).textAlign = align;
  return DeviceContextBase::SetTextAlign(align);
}

TextMetrics RecordingDC::FontMetrics() {
  // Asking for metrics is recorded as well, with the font they were asked for.
  Add(DrawOpKind::kFontMetrics).font = State().font;
  return State().font == Font::kDefaultGui ? m_guiMetrics : m_systemMetrics;
}

std::int32_t RecordingDC::TextWidth(std::string_view cp1251Text) {
  DrawOp& op = Add(DrawOpKind::kTextWidth);
  op.font = State().font;
  op.text = std::string(cp1251Text);
  if (m_measure) return m_measure(State().font, cp1251Text);
  const TextMetrics& metrics = State().font == Font::kDefaultGui ? m_guiMetrics : m_systemMetrics;
  // Windows-1251 has one byte per character, so 5 characters at an average width of 7 give 35.
  return static_cast<std::int32_t>(cp1251Text.size()) * metrics.averageCharWidth;
}

void RecordingDC::FillRect(const Rect& rect, Colour colour) {
  DrawOp& op = Add(DrawOpKind::kFillRect);
  op.rect = rect;
  op.colour = colour;
}

void RecordingDC::MoveTo(Point point) {
  Add(DrawOpKind::kMoveTo).to = point;
  DeviceContextBase::MoveTo(point);
}

void RecordingDC::LineTo(Point point) {
  DrawOp& op = Add(DrawOpKind::kLineTo);
  op.pen = State().pen;
  op.backgroundMode = State().backgroundMode;
  // The start must be read before the base class moves the position to the end point below.
  op.from = State().position;
  op.to = point;
  // Calling the base class directly adds no separate MoveTo to the list; on replay the target's
  // own LineTo moves its position.
  DeviceContextBase::MoveTo(point);
}

void RecordingDC::DrawRectangle(const Rect& rect) {
  DrawOp& op = Add(DrawOpKind::kDrawRectangle);
  op.pen = State().pen;
  op.rect = rect;
}

void RecordingDC::DrawText(Point point, std::string_view cp1251Text) {
  DrawOp& op = Add(DrawOpKind::kDrawText);
  op.to = point;
  op.text = std::string(cp1251Text);
  op.font = State().font;
  op.colour = State().textColour;
  op.backgroundMode = State().backgroundMode;
  op.textAlign = State().textAlign;
}

std::vector<DrawOp> RecordingDC::Drawings() const {
  std::vector<DrawOp> drawings;
  for (const DrawOp& op : m_ops) {
    if (IsDrawing(op.kind)) drawings.push_back(op);
  }
  return drawings;
}

void RecordingDC::Replay(DeviceContext& target) const {
  // The target may already hold saves of its own: with one there, recorded level 1 maps to its
  // level 2.
  std::map<int, int> levels;  // recorded level -> the target's
  for (const DrawOp& op : m_ops) {
    switch (op.kind) {
      // A level used again after a restore overwrites its earlier entry, so later restores find
      // the newest save.
      case DrawOpKind::kSave: levels[op.level] = target.Save(); break;
      case DrawOpKind::kRestore:
        // Negative levels count back from the latest save, so they need no translation.
        if (op.level < 0) {
          target.Restore(op.level);
        } else {
          const auto found = levels.find(op.level);
          // Levels start at 1, so 0 makes the target refuse a restore whose level was never saved
          // in the recording.
          target.Restore(found == levels.end() ? 0 : found->second);
        }
        break;
      case DrawOpKind::kSelectPen: target.SelectPen(op.pen); break;
      case DrawOpKind::kSelectFont: target.SelectFont(op.font); break;
      case DrawOpKind::kSetBackgroundMode: target.SetBackgroundMode(op.backgroundMode); break;
      case DrawOpKind::kSetTextColour: target.SetTextColour(op.colour); break;
      case DrawOpKind::kSetTextAlign: target.SetTextAlign(op.textAlign); break;
      // The results of measurements are dropped, but the calls are still made, so a target that
      // records gets them in its list too.
      case DrawOpKind::kFontMetrics: target.FontMetrics(); break;
      case DrawOpKind::kTextWidth: target.TextWidth(op.text); break;
      case DrawOpKind::kFillRect: target.FillRect(op.rect, op.colour); break;
      case DrawOpKind::kMoveTo: target.MoveTo(op.to); break;
      case DrawOpKind::kLineTo: target.LineTo(op.to); break;
      case DrawOpKind::kDrawRectangle: target.DrawRectangle(op.rect); break;
      case DrawOpKind::kDrawText: target.DrawText(op.to, op.text); break;
    }
  }
}

}  // namespace platform
