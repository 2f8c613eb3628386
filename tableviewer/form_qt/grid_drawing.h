#pragma once
// What the window's grid and its printing both draw with.

#include <QColor>
#include <QString>

#include <algorithm>

#include "tableviewer/core/cell_colours.h"

namespace tavrino {

inline QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

/// The widest text of a time cell in a group of that many runners: the longest time and a
/// place of as many digits as the number of runners (at least three), with a tenth of a
/// second when the group's times show tenths.
inline QString WidestTimeCellText(int runners, bool tenths = false) {
  return QStringLiteral("9:99:99%1 (%2)")
      .arg(tenths ? QStringLiteral(".9") : QString(), QString(std::max<int>(3, QString::number(runners).size()), u'9'));
}

}  // namespace tavrino
