// The loss analysis on Virelka's chart: "! Ideal" as the reference of the behind mode, and
// the mistakes of the chosen runners as marks of the each-leg mode.

#include <span>

#include "data/model/result_file.h"
#include "window/comparison/runner_losses.h"
#include "window/dialog_qt/virelka_dlg.h"

namespace virelka {

void CVirelkaDlg::ShowAnalysisOnChart(const ChartRunners& runners) {
  std::vector<LegMark> marks[kChartSlots];
  if (m_comparisonSet.empty()) {
    m_wndChart.SetAnalysis(nullptr, marks);
    return;
  }
  // Only real runners carry marks: with "! Ideal" alone (as after every load) the set
  // need not be analysed.
  const RunnerRecord* const ideal = &m_comparisonSet.front();
  const bool anyRunner = (runners.first != nullptr && runners.first != ideal) ||
                         (runners.second != nullptr && runners.second != ideal) ||
                         (runners.third != nullptr && runners.third != ideal);
  if (!anyRunner) {
    m_wndChart.SetAnalysis(ideal, marks);
    return;
  }
  // The set's real runners follow "! Ideal"; the analysis is kept until the set is rebuilt.
  if (!m_setLosses) {
    m_setLosses = AnalyseRecords(std::span(m_comparisonSet).subspan(1), theResultFile.courses.Item(m_nCourse).legCount);
  }
  ChartLegMarks(m_comparisonSet, *m_setLosses, runners, marks);
  m_wndChart.SetAnalysis(ideal, marks);
}

}  // namespace virelka
