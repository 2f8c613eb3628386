#include "data/model/result_file.h"

CResultFile theResultFile;

int CResultFile::Load(const char* filePath) {
  Clear();
  const int r = Parse(filePath);
  loaded = (r == 0);
  if (r != 0) Clear();
  return r;
}

std::string CResultFile::DisplayName() const {
  if (!loaded) return {};
  return title.empty() ? path : title;
}

void CResultFile::Clear() {
  courses.Clear();
  path.clear();
  title.clear();
  loaded = false;
}
