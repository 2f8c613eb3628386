#pragma once
// The drawing surface the chart paints on: the few operations of a classic
// raster device context, with its pixel rules. The chart's code draws only
// through this interface, so it can be recorded, listed, replayed onto a
// QPainter or checked in tests without a window.

#include <cstdint>
#include <string_view>

namespace platform {

/// A colour as red, green and blue bytes.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  /// The colour as 0xRRGGBB.
  constexpr std::uint32_t Rgb() const { return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue; }
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

/// Colour from its red, green and blue parts, like the RGB macro of classic drawing code.
constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { return Colour{red, green, blue}; }

/// A point in device pixels.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

/// A rectangle as left, top, right, bottom; fills cover left..right-1 and top..bottom-1.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle {
  kSolid,  ///< every pixel of the line
  kDot,    ///< alternate pixels, starting with the first
};

/// A cosmetic pen: always one pixel wide, whatever the mapping.
struct Pen {
  PenStyle style = PenStyle::kSolid;
  Colour colour;
  friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

/// The fonts a context knows. kSystem is what a fresh context has selected;
/// kDefaultGui is the desktop's default user-interface font at 8 points.
enum class Font { kSystem, kDefaultGui };

/// Whether text backgrounds and the gaps of dotted lines are painted with the
/// background colour (white) or left alone.
enum class BackgroundMode { kTransparent, kOpaque };

/// Horizontal text alignment; the vertical reference is always the top of the text.
enum class TextAlign { kLeft, kRight };

/// Metrics of the selected font, in pixels.
struct TextMetrics {
  std::int32_t averageCharWidth = 0;
  std::int32_t maxCharWidth = 0;
  std::int32_t height = 0;
  friend constexpr bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

/// A fresh context has a solid black pen, the system font, a white brush, opaque
/// background mode, black text, left alignment and its current position at (0, 0).
class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  /// Saves pen, font, background mode, text colour, alignment and current position;
  /// returns the saved state's level (1 for the first save), or 0 on failure.
  virtual int Save() = 0;
  /// Restores the state saved at level and drops every later save; false when no
  /// such level exists.
  virtual bool Restore(int level) = 0;

  /// Selects pen for lines and outlines and returns the pen selected before.
  virtual Pen SelectPen(const Pen& pen) = 0;
  /// Selects font for text and metrics and returns the font selected before.
  virtual Font SelectFont(Font font) = 0;
  /// Returns the previous mode.
  virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;
  /// Returns the previous text colour.
  virtual Colour SetTextColour(Colour colour) = 0;
  /// Returns the previous alignment.
  virtual TextAlign SetTextAlign(TextAlign align) = 0;
  /// Metrics of the selected font.
  virtual TextMetrics FontMetrics() = 0;
  /// Width in pixels that DrawText gives the Windows-1251 text in the selected font.
  virtual std::int32_t TextWidth(std::string_view cp1251Text) = 0;

  /// Fills left..right-1 by top..bottom-1 with colour; an empty or inverted rectangle
  /// fills nothing.
  virtual void FillRect(const Rect& rect, Colour colour) = 0;
  /// Moves the current position without drawing.
  virtual void MoveTo(Point point) = 0;
  /// Draws from the current position to point with the selected pen, point itself
  /// excluded, and makes point the current position.
  virtual void LineTo(Point point) = 0;
  /// Outlines left..right-1 by top..bottom-1 with the selected pen and fills the
  /// inside with the white brush.
  virtual void DrawRectangle(const Rect& rect) = 0;
  /// Draws Windows-1251 text with its top at y, starting at x (left alignment) or
  /// ending at x (right alignment), in the text colour and selected font.
  virtual void DrawText(Point point, std::string_view cp1251Text) = 0;
};

}  // namespace platform
