#include "platform/text_qt/qt_text.h"

#include <QFile>

#include "platform/core/text_cut.h"
#include "platform/core/text_encoding.h"

namespace platform {

QString FromCp1251(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

QString FromText(std::string_view text, TextEncoding encoding) {
  return QString::fromStdString(ToUtf8(text, encoding));
}

std::string ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

QString FromShownText(std::string_view text, TextEncoding encoding) {
  return FromText(CutText(text, encoding), encoding);
}

QString FromPathBytes(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string ToPathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace platform
