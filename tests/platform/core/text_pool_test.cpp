// The pool of many small texts: every text reads back as added, short and long ones mixed,
// across the megabytes of its blocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_pool.h"

namespace {

TEST(TextPoolTest, EveryTextReadsBackAsAdded) {
  platform::TextPool pool;
  std::vector<std::string> texts;
  for (int i = 0; i < 300000; ++i) texts.push_back("Runner" + std::to_string(i) + std::string(i % 50, 'x'));
  // Longer than a block, one of exactly a block's size, an empty one and one with a NUL.
  texts.insert(texts.begin() + 1000, std::string(3 << 20, 'L'));
  texts.insert(texts.begin() + 2000, std::string(1 << 20, 'M'));
  texts.insert(texts.begin() + 3000, std::string());
  texts.insert(texts.begin() + 4000, std::string("a\0b", 3));
  std::vector<std::uint32_t> handles;
  for (const std::string& text : texts) handles.push_back(pool.Add(text));
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(pool.Get(handles[i]), texts[i]) << i;
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  EXPECT_EQ(pool.TextBytes(), bytes);
  pool.Clear();
  EXPECT_EQ(pool.TextBytes(), 0u);
  EXPECT_EQ(pool.Get(pool.Add("again")), "again");
}

}  // namespace
