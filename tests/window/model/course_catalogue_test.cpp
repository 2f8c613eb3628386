/*
 * Checks that the catalogue keeps one course per pair of control count and length and numbers the
 * courses from 1. FindOrAdd either returns the course already stored under the key or appends a
 * new one, and Item and Has then address it by number. The later tests cover the starting leg
 * count, its later settling and the emptying of the catalogue.
 */
#include "window/model/course_catalogue.h"

#include <gtest/gtest.h>

namespace virelka {

namespace {

TEST(CourseCatalogueTest, FindOrAddNumbersCoursesInOrderOfFirstUse) {
  CCourseCatalogue catalogue;
  catalogue.FindOrAdd(12, 6800);
  catalogue.FindOrAdd(3, 4200);
  // The repeated key yields the first course again, by reference: the runner added here shows up
  // in Item(1), and the count does not grow.
  catalogue.FindOrAdd(12, 6800).runners.emplace_back();
  catalogue.FindOrAdd(3, 4002);
  ASSERT_EQ(3, catalogue.Count());
  EXPECT_EQ((CourseKey{12, 6800}), catalogue.Item(1).key);
  EXPECT_EQ(1u, catalogue.Item(1).runners.size());
  EXPECT_EQ((CourseKey{3, 4200}), catalogue.Item(2).key);
  EXPECT_EQ((CourseKey{3, 4002}), catalogue.Item(3).key);
  EXPECT_EQ(12, catalogue.Item(1).legCount);
  EXPECT_EQ(3, catalogue.Item(2).legCount);
}

TEST(CourseCatalogueTest, KeyWithoutControlsStartsWithoutLegs) {
  CCourseCatalogue catalogue;
  const CCourse& course = catalogue.FindOrAdd(0, 0);
  EXPECT_EQ(0, course.legCount);
  EXPECT_EQ(0, course.groups.Count());
}

// A new course starts with one leg per control, capped at 40. The cap works only upwards, so -3
// passes through unchanged.
TEST(CourseCatalogueTest, LegCountStaysAtFortyAtMost) {
  CCourseCatalogue catalogue;
  EXPECT_EQ(40, catalogue.FindOrAdd(40, 1).legCount);
  EXPECT_EQ(40, catalogue.FindOrAdd(50, 1).legCount);
  EXPECT_EQ(40, catalogue.FindOrAdd(2147483647, 1).legCount);
  EXPECT_EQ(-3, catalogue.FindOrAdd(-3, 1).legCount);
}

TEST(CourseCatalogueTest, HasClearAndSettle) {
  CCourseCatalogue catalogue;
  EXPECT_FALSE(catalogue.Has(0));
  EXPECT_FALSE(catalogue.Has(1));
  CCourse& course = catalogue.FindOrAdd(3, 4200);
  // Raised by hand to give settling something to lower: 10 + 10 + 10 + 10 reaches the result 40 at
  // index 3, so the count returns to 3.
  course.legCount = 4;
  RunnerRecord r;
  r.Clear();
  r.result = 40;
  r.splits[0] = r.splits[1] = r.splits[2] = r.splits[3] = 10;
  course.runners.push_back(r);
  catalogue.SettleLegCounts();
  EXPECT_EQ(3, catalogue.Item(1).legCount);
  EXPECT_TRUE(catalogue.Has(1));
  EXPECT_FALSE(catalogue.Has(2));
  catalogue.Clear();
  EXPECT_FALSE(catalogue.Has(1));
  EXPECT_EQ(0, catalogue.Count());
  // The index is emptied too: the key is created afresh.
  EXPECT_TRUE(catalogue.FindOrAdd(3, 4200).runners.empty());
  EXPECT_EQ(1, catalogue.Count());
}

}  // namespace

}  // namespace virelka
