#pragma once
// Windows-1251 texts to and from Qt strings, at the edge between our data and widgets.

#include <QString>
#include <string>
#include <string_view>

#include "platform/core/text_encoding.h"

namespace platform {

/// A Windows-1251 text as a Qt string.
QString FromCp1251(std::string_view cp1251);
/// A Qt string as Windows-1251 bytes ('?' where the code page lacks a character).
std::string ToCp1251(const QString& text);
/// A text held in that encoding as a Qt string.
QString FromText(std::string_view text, TextEncoding encoding);
/// A text held in that encoding as a Qt string for a caption, label, list entry or grid
/// cell: cut to kShownTextCharacters with an ellipsis (a title of megabytes passes neither
/// the window system's request limit nor the text layout in reasonable time).
QString FromShownText(std::string_view text, TextEncoding encoding);
/// A file-system path (the operating system's bytes) as a Qt string, and back.
QString FromPathBytes(const std::string& path);
std::string ToPathBytes(const QString& path);

}  // namespace platform
