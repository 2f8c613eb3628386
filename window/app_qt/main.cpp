// Virelka, the split chart.

#include "platform/core/file_size_signal.h"
#include "window/app_qt/virelka_app.h"

int main(int argc, char** argv) {
  // Runs before the application starts, so it already holds when files load.
  platform::IgnoreFileSizeSignal();
  return virelka::theApp.Run(argc, argv);
}
