/*
 * Pairs a vector in insertion order with a map that detects duplicates.
 */
#include "window/model/group_list.h"

namespace virelka {

int CGroupList::Add(const std::string& name) {
  // Count() is still the old size here, so the first name gets 1.
  auto [it, inserted] = m_index.try_emplace(name, Count() + 1);
  if (!inserted) return 0;
  m_names.push_back(name);
  return it->second;
}

bool CGroupList::Has(int i) const { return i >= 1 && i <= Count(); }

const std::string& CGroupList::Item(int i) const { return m_names[static_cast<std::size_t>(i - 1)]; }

}  // namespace virelka
