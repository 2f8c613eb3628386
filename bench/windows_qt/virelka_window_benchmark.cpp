// Virelka's main window, headless (offscreen platform): creating and showing it (the
// part of the start-up after the Qt application exists), and the whole Open command in
// the window (the file dialog answered through its seam): Load, the course picker, the
// group toggles, the comparison set with "! Ideal" in three sorted runner pickers, and the
// chart's repaint. The user's settings are kept out of it by a temporary store.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>

#include <memory>

#include "bench/bench_files.h"
#include "window/model/result_file.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/dialogs_qt/settings_store.h"
#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_resources.h"

namespace bench {

using virelka::CVirelkaDlg;
using virelka::IDC_OPEN_FILE;
using virelka::theResultFile;

namespace {

void BM_VirelkaWindowCreate(benchmark::State& state) {
  platform::TemporarySettingsStore settings;
  for (auto _ : state) {
    auto dialog = std::make_unique<CVirelkaDlg>();
    dialog->Create(nullptr);
    QApplication::processEvents();  // the first paint
    benchmark::DoNotOptimize(dialog.get());
  }
}
BENCHMARK(BM_VirelkaWindowCreate)->Unit(benchmark::kMillisecond);

void BM_VirelkaOpenFile(benchmark::State& state, const char* preset) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  platform::TemporarySettingsStore settings;
  platform::MessageBoxSeam::StartRecording();
  CVirelkaDlg dialog;
  dialog.Create(nullptr);
  QApplication::processEvents();
  auto* open = qobject_cast<QAbstractButton*>(dialog.Item(IDC_OPEN_FILE));
  for (auto _ : state) {
    platform::FileOpenDialogSeam::SetNextAnswer(QString::fromLocal8Bit(path.c_str()));
    open->click();
    QApplication::processEvents();  // the repaint of the chart and the pickers
  }
  if (!theResultFile.loaded) state.SkipWithError("the file did not load in the window");
  platform::MessageBoxSeam::StopRecording();
}
BENCHMARK_CAPTURE(BM_VirelkaOpenFile, mass_start, "mass-start")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VirelkaOpenFile, championship, "championship")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
