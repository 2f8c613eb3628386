/*
 * Checks the group list through its return values: adding a new name gives its position, counted
 * from 1, while adding a name already held gives 0 and leaves the list as it was.
 */
#include "window/model/group_list.h"

#include <gtest/gtest.h>

namespace virelka {

namespace {

TEST(GroupListTest, AddsDistinctNamesInOrder) {
  CGroupList groups;
  // The literal is split because a hex escape takes in every hex digit after it, so 21 would
  // become part of the escape.
  EXPECT_EQ(1, groups.Add("\xCC"
                          "21"));  // М21
  EXPECT_EQ(2, groups.Add(""));
  EXPECT_EQ(0, groups.Add("\xCC"
                          "21"));
  EXPECT_EQ(3, groups.Add("\xEC"
                          "21"));  // м21: other letter case, other group
  EXPECT_EQ(0, groups.Add(""));
  ASSERT_EQ(3, groups.Count());
  EXPECT_EQ(
      "\xCC"
      "21",
      groups.Item(1));
  EXPECT_EQ("", groups.Item(2));
  EXPECT_EQ(
      "\xEC"
      "21",
      groups.Item(3));
}

TEST(GroupListTest, HasOnlyTheOneBasedPositions) {
  CGroupList groups;
  EXPECT_FALSE(groups.Has(0));
  EXPECT_FALSE(groups.Has(1));
  groups.Add("A");
  groups.Add("B");
  EXPECT_FALSE(groups.Has(0));
  EXPECT_TRUE(groups.Has(1));
  EXPECT_TRUE(groups.Has(2));
  EXPECT_FALSE(groups.Has(3));
  EXPECT_FALSE(groups.Has(-1));
}

}  // namespace

}  // namespace virelka
