// Tavrino's window, headless (offscreen platform): creating and showing it, the Open
// button with the file dialog answered through its seam (reading, every table, the list
// of groups), and showing one group in the grid: GrListBoxClick (the grid texts, the
// column widths from the names' widths, the selection) and the grid's paint.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "bench/bench_files.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/forms_qt/list_box.h"
#include "tableviewer/form_qt/tform1.h"

namespace bench {

using tavrino::TForm1;

namespace {

void BM_TavrinoWindowCreate(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_unique<TForm1>();
    form->show();
    QApplication::processEvents();  // the first paint
    benchmark::DoNotOptimize(form.get());
  }
}
BENCHMARK(BM_TavrinoWindowCreate)->Unit(benchmark::kMillisecond);

// A shown window that has read the preset's file; false (and the benchmark skipped) when
// the file is missing or does not load.
bool OpenInWindow(benchmark::State& state, TForm1& form, const char* preset) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return false;
  }
  platform::FileOpenDialogSeam::SetNextAnswer(QString::fromLocal8Bit(path.c_str()));
  form.OpenButtonClick();
  QApplication::processEvents();
  if (form.GroupTables.empty()) {
    state.SkipWithError("the file did not load in the window");
    return false;
  }
  return true;
}

void BM_TavrinoOpenInWindow(benchmark::State& state, const char* preset) {
  platform::MessageBoxSeam::StartRecording();
  TForm1 form;
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    if (!OpenInWindow(state, form, preset)) break;
  }
  platform::MessageBoxSeam::StopRecording();
}
BENCHMARK_CAPTURE(BM_TavrinoOpenInWindow, championship, "championship")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TavrinoOpenInWindow, mass_start, "mass-start")->Unit(benchmark::kMillisecond);

// Picking the group of a one-group file again and again: each pick fills the grid anew.
void BM_TavrinoShowGroup(benchmark::State& state, const char* preset) {
  platform::MessageBoxSeam::StartRecording();
  TForm1 form;
  form.show();
  QApplication::processEvents();
  if (OpenInWindow(state, form, preset)) {
    form.GrListBox->SetItemIndex(0);
    QApplication::processEvents();
    for (auto _ : state) {
      form.GrListBoxClick();
      QApplication::processEvents();  // the grid's paint
    }
    state.counters["rows"] = form.ShownGridContents().rowCount;
  }
  platform::MessageBoxSeam::StopRecording();
}
BENCHMARK_CAPTURE(BM_TavrinoShowGroup, group_2000, "mass-start-2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TavrinoShowGroup, group_5000, "mass-start")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
