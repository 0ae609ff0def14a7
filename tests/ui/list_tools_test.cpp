// The component list's filter box, its header tick box and the tick
// commands of its pop-up menu.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/main_form_columns.h"

class List_Tools_Test : public Main_Window_Test {
 protected:
  QString ticks() {
    QString marks;
    for (uint32_t i = 0; i < form().project.component_count(); ++i) {
      const bool on = form().project.component(static_cast<int>(i))->is_checked();
      EXPECT_EQ(list_cell(static_cast<int>(i), LIST_NUMBER).data(Qt::CheckStateRole) == Qt::Checked, on) << i;
      marks += on ? u'x' : u'.';
    }
    return marks;
  }
  QStringList shown_names() {
    QStringList names;
    for (int row = 0; row < list_rows(); ++row) {
      if (!list().isRowHidden(row)) names << list_cell(row, LIST_NAME).data().toString();
    }
    return names;
  }
  void filter(const QString& text) {
    QLineEdit& box = *child<QLineEdit>("Component_Filter");
    box.clear();
    QTest::keyClicks(&box, text);
  }
};

TEST_F(List_Tools_Test, TickCommandsActOnTheShownRows) {
  import_samples(std::vector<int>(12, 2));  // C1 .. C12
  select(0);
  tick(1, true);
  const struct {
    const char* filter;
    const char* action;
    const char* after;
  } cases[] = {
      {"", "Tick_All_Act", "xxxxxxxxxxxx"},      {"", "Tick_None_Act", "............"},
      {"", "Tick_Invert_Act", "xxxxxxxxxxxx"},   {"c1", "Tick_None_Act", ".xxxxxxxx..."},
      {"C1", "Tick_Invert_Act", "xxxxxxxxxxxx"}, {"2", "Tick_Invert_Act", "x.xxxxxxxxx."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " " + c.action);
    filter(QString::fromLatin1(c.filter));
    child<QAction>(c.action)->trigger();
    EXPECT_EQ(ticks(), QString::fromLatin1(c.after));
  }
  EXPECT_EQ(batch().Bat_Hint_Lbl->text(), QStringLiteral("10/12"));
}

TEST_F(List_Tools_Test, TheFilterShowsMatchingNamesInProjectOrderAndKeepsTheTicks) {
  import_samples({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  select(0);
  tick(10, true);
  filter(QStringLiteral("1"));
  EXPECT_EQ(shown_names(), QStringList({"C1", "C10", "C11"}));
  EXPECT_EQ(ticks(), QStringLiteral("..........x"));
  // A rebuilt list (a new component) keeps the filter.
  child<QAction>("Create_Component_Act")->trigger();
  EXPECT_EQ(shown_names(), QStringList({"C1", "C10", "C11"}));
  filter(QString());
  EXPECT_EQ(shown_names().size(), 12);
  EXPECT_EQ(form().project.component(10)->component_name, "C11");
}

TEST_F(List_Tools_Test, TheHeaderTickBoxShowsAndSetsTheTicksOfTheShownRows) {
  import_samples({2, 2, 2});
  QCheckBox& box = *child<QCheckBox>("List_Tick_Box");
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.checkState(), Qt::Unchecked);
  select(0);
  tick(1, true);
  EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
  QTest::mouseClick(&box, Qt::LeftButton);  // some ticked: all
  EXPECT_EQ(ticks(), QStringLiteral("xxx"));
  EXPECT_EQ(box.checkState(), Qt::Checked);
  QTest::mouseClick(&box, Qt::LeftButton);  // all ticked: none
  EXPECT_EQ(ticks(), QStringLiteral("..."));
  filter(QStringLiteral("C2"));
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(ticks(), QStringLiteral(".x."));
  EXPECT_EQ(box.checkState(), Qt::Checked);
}
