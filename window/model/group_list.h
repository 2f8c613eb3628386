#pragma once
// The distinct group names of one course, in the order they were first added.

#include <map>
#include <string>
#include <vector>

namespace virelka {

class CGroupList {
 public:
  /// Appends name and returns its 1-based position, or 0 when it is already present.
  /// Names compare byte by byte; the empty name is a valid entry.
  int Add(const std::string& name);
  /// True when 1 <= i <= Count().
  bool Has(int i) const;
  /// The name at position i; the caller makes sure that Has(i) holds.
  const std::string& Item(int i) const;
  int Count() const { return static_cast<int>(m_names.size()); }

 private:
  std::vector<std::string> m_names;
  std::map<std::string, int> m_index;
};

}  // namespace virelka
