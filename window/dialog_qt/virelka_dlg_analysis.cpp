// The loss analysis on Virelka's chart: the reference of the behind mode, and the mistakes
// of the chosen runners as marks of the each-leg mode.

#include "window/model/result_file.h"
#include "window/dialog_qt/virelka_dlg.h"

namespace virelka {

void CVirelkaDlg::ShowAnalysisOnChart(const ChartRunners& runners) {
  const int legCount = theResultFile.courses.Has(m_nCourse) ? theResultFile.courses.Item(m_nCourse).legCount : 0;
  const ChartAnalysis chart = AnalyseChart(m_comparisonSet, legCount, runners, m_behindReference, m_setLosses);
  m_wndChart.SetAnalysis(chart.reference, chart.marks);
}

}  // namespace virelka
