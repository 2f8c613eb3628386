#include "window/model/course_catalogue.h"

#include <algorithm>

namespace virelka {

CCourse& CCourseCatalogue::FindOrAdd(std::int32_t controls, std::int32_t length) {
  return Item(FindOrAddPosition(controls, length));
}

int CCourseCatalogue::FindOrAddPosition(std::int32_t controls, std::int32_t length) {
  const CourseKey key{controls, length};
  if (auto it = m_index.find(key); it != m_index.end() && it->second >= 1) return it->second;
  AddUnindexed(controls, length);
  const int position = Count();
  m_index[key] = position;
  return position;
}

CCourse& CCourseCatalogue::AddUnindexed(std::int32_t controls, std::int32_t length) {
  m_courses.emplace_back();
  CCourse& course = m_courses.back();
  // Consumers read leg slots up to legCount, and a record has 41 of them: a group
  // line that declares more controls must not push the count past 40.
  course.legCount = std::min(controls, kMaxStoredSplits);
  course.key = CourseKey{controls, length};
  return course;
}

bool CCourseCatalogue::Has(int i) const { return i >= 1 && i <= Count(); }

CCourse& CCourseCatalogue::Item(int i) { return m_courses[static_cast<std::size_t>(i - 1)]; }
const CCourse& CCourseCatalogue::Item(int i) const { return m_courses[static_cast<std::size_t>(i - 1)]; }

void CCourseCatalogue::Clear() {
  m_courses.clear();
  m_index.clear();
}

void CCourseCatalogue::SettleLegCounts() {
  for (CCourse& course : m_courses) course.SettleLegCount();
}

}  // namespace virelka
