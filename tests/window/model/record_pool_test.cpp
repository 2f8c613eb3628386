#include "window/model/record_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "window/model/course.h"
#include "window/model/runner_record.h"

namespace virelka {
namespace {

using virelka::PooledVector;

// Arrays of the pool grown side by side, as the courses of a file grow, keep their own
// values, and a copy is its own array.
TEST(RecordPoolTest, ArraysGrownSideBySideKeepTheirValues) {
  std::vector<PooledVector<std::int64_t>> arrays(7);
  for (std::int64_t i = 0; i < 20000; ++i) {
    for (std::size_t a = 0; a < arrays.size(); ++a) {
      if (i % static_cast<std::int64_t>(a + 1) == 0) arrays[a].push_back(i * 10 + static_cast<std::int64_t>(a));
    }
  }
  for (std::size_t a = 0; a < arrays.size(); ++a) {
    const auto step = static_cast<std::int64_t>(a + 1);
    ASSERT_EQ(static_cast<std::size_t>((20000 + step - 1) / step), arrays[a].size()) << a;
    for (std::size_t k = 0; k < arrays[a].size(); ++k) {
      ASSERT_EQ(static_cast<std::int64_t>(k) * step * 10 + static_cast<std::int64_t>(a), arrays[a][k]) << a << " " << k;
    }
  }
  PooledVector<std::int64_t> copy = arrays[0];
  copy[0] = -1;
  EXPECT_EQ(0, arrays[0][0]);
}

// Freed and allocated again in another order (a second Load), and one array larger than a
// pooled one (which gets memory of its own).
TEST(RecordPoolTest, MemoryIsHandedOutAgainAfterEverythingIsFreed) {
  for (int load = 0; load < 3; ++load) {
    std::vector<PooledVector<RunnerRecord>> courses(load + 2);
    for (int r = 0; r < 3000; ++r) {
      RunnerRecord record{};
      record.result = r + load;
      courses[static_cast<std::size_t>(r) % courses.size()].push_back(record);
    }
    PooledVector<char> large(std::size_t{20} << 20, 'x');
    EXPECT_EQ('x', large.back());
    int seen = 0;
    for (const auto& course : courses) {
      for (const RunnerRecord& record : course) seen += record.result == 0 ? 0 : 1;
    }
    EXPECT_EQ(load == 0 ? 2999 : 3000, seen);
  }
}

}  // namespace
}  // namespace virelka
