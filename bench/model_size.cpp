#include "bench/model_size.h"

#include <map>
#include <string>

namespace bench {

using virelka::CCourse;
using virelka::CourseKey;
using virelka::CResultFile;
using virelka::RunnerRecord;

namespace {

// A node of a libstdc++ red-black tree: colour, parent, left, right, then the value.
constexpr std::int64_t kMapNodeOverhead = 32;

std::int64_t HeapBytes(const std::string& text) {
  // Short texts live inside the string object itself.
  return text.capacity() > 15 ? static_cast<std::int64_t>(text.capacity()) + 1 : 0;
}

}  // namespace

ModelBytes MeasureModel(const CResultFile& file) {
  ModelBytes bytes;
  std::int64_t common = sizeof(CResultFile) + HeapBytes(file.path) + HeapBytes(file.title);
  std::int64_t runnersBySize = 0;
  std::int64_t runnersByCapacity = 0;
  for (int i = 1; file.courses.Has(i); ++i) {
    const CCourse& course = file.courses.Item(i);
    common += sizeof(CCourse) + kMapNodeOverhead + sizeof(std::pair<const CourseKey, int>);
    for (int g = 1; course.groups.Has(g); ++g) {
      // The name is kept twice: in the list and as the key of its index.
      const std::string& name = course.groups.Item(g);
      common += 2 * (sizeof(std::string) + HeapBytes(name)) + kMapNodeOverhead + sizeof(int);
    }
    runnersBySize += static_cast<std::int64_t>(course.runners.size() * sizeof(RunnerRecord));
    runnersByCapacity += static_cast<std::int64_t>(course.runners.capacity() * sizeof(RunnerRecord));
    bytes.runners += static_cast<std::int64_t>(course.runners.size());
  }
  bytes.records = runnersBySize;
  bytes.bySize = common + runnersBySize;
  bytes.byCapacity = common + runnersByCapacity;
  return bytes;
}

}  // namespace bench
