// The main of every test executable: the environment every test relies on, then GoogleTest.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Headless, the plain Unix event dispatcher (idle processing depends on it, as in the
  // programs), and a fixed language unless a test asks for another.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_NO_GLIB", "1", 1);
  setenv("LANG", "C.UTF-8", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
