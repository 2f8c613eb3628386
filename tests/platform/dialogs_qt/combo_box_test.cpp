/*
 * Exercises a drop-down list that can keep its entries sorted and, while open, narrows them to
 * what the user types. Entries are added one by one and their data, details and swatches are set
 * through the index the add returned, so the tests check that all of these and the selection move
 * along when later entries push an index up. Filtering hides rows of the view and leaves the
 * entries alone. Tests with Russian ordering change the default locale, which is shared by the
 * process, and put it back at the end.
 */
#include "platform/dialogs_qt/combo_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCollator>
#include <QKeyEvent>
#include <QAbstractItemDelegate>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <random>
#include <vector>

#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

QStringList Texts(const platform::ComboBox& combo) {
  QStringList texts;
  for (int i = 0; i < combo.Count(); ++i) texts << combo.ItemText(i);
  return texts;
}

class ComboBoxTest : public ::testing::Test {
 protected:
  // Qt widgets cannot be constructed before the application object exists, so it is asked for
  // ahead of every test.
  void SetUp() override { testing_support::GuiTestApplication(QStringLiteral("Virelka")); }
};

TEST_F(ComboBoxTest, SortedStyleOrdersIgnoringCaseWithTheEmptyTextFirst) {
  struct Row {
    const char* name;
    QStringList added;
    QStringList expected;
  };
  // The order is that of the language, not of character codes: by code "Ё" would come before "А",
  // and the lower-case "александров" after "Яковлев".
  const Row rows[] = {
      {"runner picker",
       {"", "! Ideal", "Petrov", "adams", "Zorin", "Baker"},
       {"", "! Ideal", "adams", "Baker", "Petrov", "Zorin"}},
      {"empty added last", {"b", "A", ""}, {"", "A", "b"}},
      {"cyrillic", {"Яковлев", "александров", "Борисов", "Ёлкин"}, {"александров", "Борисов", "Ёлкин", "Яковлев"}},
      {"case only", {"ivanov", "IVANOVA", "Ivanov"}, {"ivanov", "Ivanov", "IVANOVA"}},
  };
  // The locale is set before the pickers are made, so that they sort by Russian rules.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  for (const Row& row : rows) {
    platform::ComboBox combo(nullptr, true);
    for (const QString& text : row.added) combo.AddItem(text);
    EXPECT_EQ(row.expected.size(), Texts(combo).size()) << row.name;
    // Equal-ignoring-case names may come in either order; compare case-folded.
    EXPECT_EQ(row.expected.join('|').toCaseFolded(), Texts(combo).join('|').toCaseFolded()) << row.name;
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(ComboBoxTest, ItemDataStaysWithItsEntryAndMissingIndexesGiveMinusOne) {
  platform::ComboBox combo(nullptr, true);
  const char* names[] = {"", "Petrov", "! Ideal", "Adams"};
  for (int k = 0; k < 4; ++k) {
    // The index is good only until the next add, so the data is set at once. Petrov goes in at 1,
    // "! Ideal" pushes it to 2 and Adams to 3, and its data 1 must go with it.
    const int index = combo.AddItem(QString::fromUtf8(names[k]));
    EXPECT_TRUE(combo.SetItemData(index, k));
  }
  const std::pair<QString, std::intptr_t> expected[] = {{"", 0}, {"! Ideal", 2}, {"Adams", 3}, {"Petrov", 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(expected[i].first, combo.ItemText(i));
    EXPECT_EQ(expected[i].second, combo.ItemData(i));
  }
  // -1 is also the answer for an index outside the list, so it cannot be told from an entry whose
  // data is -1.
  EXPECT_EQ(-1, combo.ItemData(-1));
  EXPECT_EQ(-1, combo.ItemData(4));
  EXPECT_FALSE(combo.SetItemData(4, 9));
}

// Thousands of entries, as a mass-start race puts into each runner picker: every entry at
// its sorted place, equal texts in the order added, and the item data with its entry.
TEST_F(ComboBoxTest, ALongSortedListMatchesAStableSortAndKeepsItemData) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const char* surnames[] = {"Иванов", "иванов", "ИВАНОВ", "Ёлкин", "Елкин", "Adams", "adams", "Zorin", "! Ideal", ""};
  // The fixed seed gives the same list on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::pair<QString, std::intptr_t>> added;
  for (int k = 0; k < 3000; ++k) {
    QString text = QString::fromUtf8(surnames[random() % std::size(surnames)]);
    // About one text in four stays a bare surname, and the numbers come from only 500 values, so
    // the 3000 entries hold many equal texts.
    if (random() % 4 != 0) text += QStringLiteral(" %1").arg(random() % 500);
    added.emplace_back(text, k);
  }
  platform::ComboBox combo(nullptr, true);
  for (const auto& [text, data] : added) EXPECT_TRUE(combo.SetItemData(combo.AddItem(text), data));

  // Compares as the picker is expected to, by the Russian locale and ignoring case. "Иванов" and
  // "иванов" are therefore equal, and the stable sort keeps them in the order added; the item
  // data, which is that order, shows any swap.
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::pair<QString, std::intptr_t>> expected = added;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
  ASSERT_EQ(static_cast<int>(expected.size()), combo.Count());
  for (int i = 0; i < combo.Count(); ++i) {
    EXPECT_EQ(expected[static_cast<size_t>(i)].first, combo.ItemText(i)) << "entry " << i;
    EXPECT_EQ(expected[static_cast<size_t>(i)].second, combo.ItemData(i)) << "entry " << i;
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(ComboBoxTest, TheSelectionStaysOnItsEntryWhileOthersAreAddedOrTheListIsCleared) {
  platform::ComboBox combo(nullptr, true);
  combo.AddItem("Petrov");
  combo.SetCurrentIndex(0);
  // Adams goes in before the selected Petrov, so the selected index has to move from 0 to 1 for
  // the selection to stay on the same entry.
  EXPECT_EQ(0, combo.AddItem("Adams"));
  EXPECT_EQ(1, combo.CurrentIndex());
  EXPECT_EQ(QStringLiteral("Petrov"), combo.currentText());
  combo.AddItem("Zorin");
  EXPECT_EQ(1, combo.CurrentIndex());

  combo.Clear();
  EXPECT_EQ(0, combo.Count());
  EXPECT_EQ(-1, combo.CurrentIndex());
  // A plain QComboBox selects the first entry added to an empty list; here nothing may be selected
  // until someone chooses.
  EXPECT_EQ(0, combo.AddItem("Baker"));
  EXPECT_EQ(-1, combo.CurrentIndex());

  // Qt's own ways of emptying the list work on it too.
  combo.clear();
  EXPECT_EQ(0, combo.Count());
  EXPECT_EQ(-1, combo.ItemData(0));
}

TEST_F(ComboBoxTest, UnsortedKeepsOrderAndAddingSelectsNothing) {
  platform::ComboBox combo(nullptr, false);
  EXPECT_EQ(0, combo.AddItem("Zorin"));
  EXPECT_EQ(1, combo.AddItem("Adams"));
  EXPECT_EQ(-1, combo.CurrentIndex());
  combo.SetCurrentIndex(1);
  EXPECT_EQ(1, combo.CurrentIndex());
  // An index past the end is no error: it takes the selection away.
  combo.SetCurrentIndex(7);
  EXPECT_EQ(-1, combo.CurrentIndex());
  combo.Clear();
  EXPECT_EQ(0, combo.Count());
}

// A key typed into the open list, with its text (the test keyboard knows ASCII only).
void TypeInList(platform::ComboBox& combo, int key, const QString& text) {
  // The event is handled before sendEvent returns, so callers can look at the narrowed list right
  // away, and the event may live on the stack.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(combo.view(), &press);
}

// Goes through every entry and leaves out the rows the view hides, so the result keeps the list's
// order. The view must be a QListView.
QStringList ShownTexts(platform::ComboBox& combo) {
  auto* list = qobject_cast<QListView*>(combo.view());
  QStringList shown;
  for (int row = 0; row < combo.Count(); ++row) {
    if (!list->isRowHidden(row)) shown << combo.ItemText(row);
  }
  return shown;
}

TEST_F(ComboBoxTest, TypingInTheOpenListOfASortedPickerNarrowsIt) {
  platform::ComboBox combo(nullptr, true);
  for (const char* text : {"", "! Ideal", "Иванов Иван", "Петров Пётр", "ivanova anna", "Сидоров Олег"}) {
    combo.SetItemData(combo.AddItem(QString::fromUtf8(text)), 7);
  }
  combo.show();
  combo.showPopup();
  // The popup may open with a delay, and the keys are meant for the open list, so typing has to
  // wait for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo.IsDroppedDown(); }));
  struct Step {
    const char* name;
    int key;
    const char* text;
    QStringList shown;
  };
  // The steps build on each other. "в" is found anywhere in three names; "А" makes the filter
  // "ва", which only "Иванов Иван" contains; backspace returns to "в", and Esc empties the filter
  // without closing the list.
  const Step steps[] = {
      {"Cyrillic, any case", Qt::Key_unknown, "в", {"Иванов Иван", "Петров Пётр", "Сидоров Олег"}},
      {"narrower", Qt::Key_unknown, "А", {"Иванов Иван"}},
      {"backspace widens", Qt::Key_Backspace, "", {"Иванов Иван", "Петров Пётр", "Сидоров Олег"}},
      {"Esc clears the filter",
       Qt::Key_Escape,
       "",
       {"", "! Ideal", "ivanova anna", "Иванов Иван", "Петров Пётр", "Сидоров Олег"}},
      {"Latin", Qt::Key_I, "I", {"! Ideal", "ivanova anna"}},
  };
  for (const Step& step : steps) {
    TypeInList(combo, step.key, QString::fromUtf8(step.text));
    EXPECT_EQ(ShownTexts(combo), step.shown) << step.name;
    EXPECT_TRUE(combo.IsDroppedDown()) << step.name;
  }
  EXPECT_TRUE(combo.IsDroppedDown()) << "the first Esc only cleared the filter";
  // The entries and their item data are untouched; closing shows them all again.
  EXPECT_EQ(6, combo.Count());
  EXPECT_EQ(7, combo.ItemData(3));
  combo.hidePopup();
  // The filter must not outlive the popup, or the next opening would start with entries missing.
  EXPECT_EQ(6, ShownTexts(combo).size());
}

// A runner picker's open list shows each runner's group, place and result beside the name
// and filters by them; the entries' texts, order and item data stay as they were.
TEST_F(ComboBoxTest, DetailsAndSwatchesBesideTheTexts) {
  platform::ComboBox combo(nullptr, true);
  const struct {
    const char* text;
    const char* detail;
  } entries[] = {{"", ""},
                 {"Иванов Иван", "М21  (1)  25:10"},
                 {"Петров Пётр", "М35  (1)  27:02"},
                 {"Сидоров Олег", "М21  (2)  28:40"}};
  for (const auto& entry : entries) {
    const int index = combo.AddItem(QString::fromUtf8(entry.text));
    combo.SetItemData(index, 5);
    ASSERT_TRUE(combo.SetItemDetail(index, QString::fromUtf8(entry.detail)));
    // The empty entry stands for no runner and gets no swatch, which the icon checks below rely
    // on.
    if (*entry.text != '\0') {
      ASSERT_TRUE(combo.SetItemSwatch(index, QColor(255, 0, 0)));
    }
  }
  EXPECT_FALSE(combo.SetItemDetail(9, QStringLiteral("x"))) << "no entry 9";
  EXPECT_EQ(QString::fromUtf8("Петров Пётр"), combo.ItemText(2));
  EXPECT_EQ(QString::fromUtf8("М35  (1)  27:02"), combo.ItemDetail(2));
  EXPECT_FALSE(combo.itemIcon(2).isNull()) << "the picker's colour beside the name";
  EXPECT_TRUE(combo.itemIcon(0).isNull()) << "none on the empty entry";
  combo.SetCurrentIndex(2);
  EXPECT_EQ(QString::fromUtf8("Петров Пётр"), combo.currentText()) << "the box shows the name alone";
  combo.show();
  combo.showPopup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo.IsDroppedDown(); }));
  EXPECT_GE(combo.view()->width(), combo.width());
  const QModelIndex row = combo.model()->index(3, 0);
  QStyleOptionViewItem option;
  // Takes the font and palette from the view, as the size hint depends on them.
  option.initFrom(combo.view());
  // The name alone would fit in its text width; 40 pixels more can only come from room left for
  // the detail.
  EXPECT_GT(combo.view()->itemDelegate()->sizeHint(option, row).width(),
            combo.fontMetrics().horizontalAdvance(QString::fromUtf8("Сидоров Олег")) + 40)
      << "the row is wide enough for its detail";
  // No name contains "М21", so the two matches come from the details, and the runner of М35 is
  // hidden. The whole text arrives with a single key event.
  TypeInList(combo, Qt::Key_unknown, QString::fromUtf8("М21"));
  EXPECT_EQ(ShownTexts(combo), QStringList({QString::fromUtf8("Иванов Иван"), QString::fromUtf8("Сидоров Олег")}))
      << "filtered by the group";
  EXPECT_EQ(5, combo.ItemData(3));
  combo.hidePopup();
}

}  // namespace

}  // namespace platform
