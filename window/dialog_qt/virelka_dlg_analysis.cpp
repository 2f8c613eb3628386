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
  const int legCount = theResultFile.courses.Item(m_nCourse).legCount;
  // The set's real runners follow "! Ideal"; the analysis is kept until the set is rebuilt.
  if (!m_setLosses) m_setLosses = virelka::AnalyseRecords(std::span(m_comparisonSet).subspan(1), legCount);
  virelka::ChartLegMarks(m_comparisonSet, *m_setLosses, runners, marks);
  m_wndChart.SetAnalysis(&m_comparisonSet.front(), marks);
}

}  // namespace virelka
