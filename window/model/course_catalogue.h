#pragma once
// The courses of the loaded file, in the order they were created.

#include <cstdint>
#include <map>
#include <vector>

#include "window/model/course.h"

namespace virelka {

class CCourseCatalogue {
 public:
  /// The course with that key, created on first use. The reference stays valid only
  /// until the next FindOrAdd that creates a course, or the next Clear.
  CCourse& FindOrAdd(std::int32_t controls, std::int32_t length);
  /// FindOrAdd, giving the course's 1-based position instead.
  int FindOrAddPosition(std::int32_t controls, std::int32_t length);
  /// A new course with that key that FindOrAdd never finds: for courses told apart by more
  /// than their key (the control codes of a forked course). Same reference rule.
  CCourse& AddUnindexed(std::int32_t controls, std::int32_t length);
  /// True when 1 <= i <= Count().
  bool Has(int i) const;
  /// The course at 1-based position i; the caller makes sure that Has(i) holds.
  CCourse& Item(int i);
  const CCourse& Item(int i) const;
  int Count() const { return static_cast<int>(m_courses.size()); }
  void Clear();
  /// SettleLegCount on every course, in order.
  void SettleLegCounts();

 private:
  std::vector<CCourse> m_courses;
  std::map<CourseKey, int> m_index;
};

}  // namespace virelka
