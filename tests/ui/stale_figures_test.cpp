// Stale figures: a component whose readings or areas changed since its last
// calculation is marked; print, export and the batch run offer to calculate
// the ticked stale ones first; "计算全部构件" calculates many at once.
#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QTest>

#include "evaluation/caculate2.h"
#include "main_window_fixture.h"
#include "ui/main_form_columns.h"

namespace {

using Answer = UI_Services::Answer;

const QString STALE_QUESTION_OF_ONE = QStringLiteral("有1个构件的测区数据已修改，尚未重新计算，是否先计算？");

}  // namespace

class Stale_Figures_Test : public Main_Window_Test {
 protected:
  bool row_marked(int row) {
    const QModelIndex name = list_cell(row, LIST_NAME);
    const bool tinted = name.data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush;
    EXPECT_EQ(!name.data(Qt::DecorationRole).value<QIcon>().isNull(), tinted) << "the dot goes with the tint";
    return tinted;
  }
  bool derived_columns_greyed() {
    return grid().col_greyed(GRID_AVG_REBOUND_COL) && grid().col_greyed(GRID_STRENGTH_COL);
  }
  void calculate() { child<QAction>("Caculate_Act")->trigger(); }
  // Two calculated components, the first ticked and made stale by a reading.
  void first_ticked_and_stale() {
    import_samples({10, 10});
    for (int row : {1, 0}) {
      select(row);
      calculate();
    }
    tick(0, true);
    type_in_grid(1, 1, QStringLiteral("20"));
  }
};

TEST_F(Stale_Figures_Test, ChangedReadingsAndAreasMarkTheComponentUntilItIsCalculated) {
  import_samples({2, 2});
  select(0);
  calculate();
  const QString same = grid().cell(1, 1);
  type_in_grid(1, 1, same);
  EXPECT_FALSE(row_marked(0)) << "the same reading again changes nothing";
  EXPECT_FALSE(derived_columns_greyed());

  type_in_grid(2, 1, QStringLiteral("20"));
  EXPECT_TRUE(row_marked(0));
  EXPECT_TRUE(derived_columns_greyed());
  EXPECT_FALSE(row_marked(1));
  select(1);
  EXPECT_FALSE(derived_columns_greyed()) << "the grid shows the other component's state";
  select(0);
  EXPECT_TRUE(derived_columns_greyed());

  calculate();
  EXPECT_FALSE(row_marked(0));
  EXPECT_FALSE(derived_columns_greyed());

  // Adding and removing an area mark the component too.
  child<QAction>("Create_Area_Act")->trigger();
  EXPECT_TRUE(row_marked(0));
  calculate();
  grid().set_current(1, 1);
  child<QAction>("Remove_Area_Act")->trigger();
  EXPECT_TRUE(row_marked(0));
  EXPECT_TRUE(derived_columns_greyed());
}

// Each command that puts out the ticked components' figures asks first;
// Yes calculates, No goes on with the old figures, Cancel stops.
TEST_F(Stale_Figures_Test, TheQuestionBeforeBatchAndPrintActsOnEachAnswer) {
  struct Case {
    const char* command;
    Answer answer;
  };
  for (const Case& c : {Case{"batch", Answer::Yes}, Case{"batch", Answer::No}, Case{"batch", Answer::Cancel},
                        Case{"Print_Preview_Act", Answer::Yes}, Case{"Print_Preview_Act", Answer::No},
                        Case{"Print_Preview_Act", Answer::Cancel}, Case{"Print_Act", Answer::Cancel},
                        Case{"Export_Csv_Act", Answer::Cancel}}) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(static_cast<int>(c.answer)));
    ui.answers = {Answer::No, c.answer};  // not saving the last case's project, then the question
    form().New_Project_ActExecute();
    first_ticked_and_stale();
    // A figure no calculation gives, to see whether one ran.
    form().project.component(0)->strength_avg = -1.0f;
    ui.asked.clear();
    const bool batch_run = std::string(c.command) == "batch";
    if (batch_run) {
      // Ten areas at least and one ticked component: the batch asks nothing else.
      QTest::mouseClick(batch().Group_Caculate_Btn, Qt::LeftButton);
    } else if (c.answer == Answer::Cancel) {
      child<QAction>(c.command)->trigger();
    } else {
      // What the command does after the question is its own affair here.
      const size_t before = ui.asked.size();
      child<QAction>(c.command)->trigger();
      EXPECT_GT(ui.asked.size(), before);
    }
    ASSERT_FALSE(ui.asked.empty());
    EXPECT_EQ(ui.asked.front(), (Scripted_UI_Services::Asked{Scripted_UI_Services::Kind::Yes_No_Cancel,
                                                             STALE_QUESTION_OF_ONE}));
    const bool calculated = form().project.component(0)->strength_avg != -1.0f;
    EXPECT_EQ(calculated, c.answer == Answer::Yes);
    EXPECT_EQ(row_marked(0), c.answer != Answer::Yes);
    if (batch_run) {
      EXPECT_EQ(batch().Group_Caculate_Btn->isChecked(), c.answer != Answer::Cancel);
      EXPECT_EQ(batch().Group_Strength_Avg->text().isEmpty(), c.answer == Answer::Cancel);
      if (batch().Group_Caculate_Btn->isChecked())
        QTest::mouseClick(batch().Group_Caculate_Btn, Qt::LeftButton);
    } else if (c.answer == Answer::Cancel) {
      EXPECT_EQ(ui.asked.size(), 1u) << "nothing after Cancel";
    }
    ui.answers.clear();
    ui.dialog_steps.clear();
    ui.files_to_save.clear();
  }
}

TEST_F(Stale_Figures_Test, UnstaleOrUntickedComponentsAskNothing) {
  first_ticked_and_stale();
  tick(0, false);
  tick(1, true);
  ui.asked.clear();
  QTest::mouseClick(batch().Group_Caculate_Btn, Qt::LeftButton);
  EXPECT_FALSE(batch().Group_Strength_Avg->text().isEmpty());
  for (const auto& asked : ui.asked) EXPECT_NE(asked.text, STALE_QUESTION_OF_ONE);
}

TEST_F(Stale_Figures_Test, CalculateAllTakesTheTickedOrEveryComponentAndNamesThoseWithoutAreas) {
  import_samples({2, 2, 2, 2});
  form().project.component(1)->set_area_count(0);
  form().project.component(3)->set_area_count(0);
  const auto strength = [this](int i) { return form().project.component(i)->strength_avg; };
  const float untouched = strength(2);

  // Ticked ones only.
  select(0);
  tick(0, true);
  tick(1, true);
  child<QAction>("Caculate_All_Act")->trigger();
  EXPECT_EQ(ui.informations(), QStringList({QStringLiteral("以下1个构件没有测区数据，未能计算：\n2（C2）")}));
  EXPECT_EQ(strength(2), untouched);

  // None ticked: all of them, one message for all that failed.
  tick(0, false);
  tick(1, false);
  ui.asked.clear();
  child<QAction>("Caculate_All_Act")->trigger();
  EXPECT_EQ(ui.informations(),
            QStringList({QStringLiteral("以下2个构件没有测区数据，未能计算：\n2（C2）、4（C4）")}));
  EXPECT_NE(strength(2), untouched);
}

TEST_F(Stale_Figures_Test, CtrlF9CalculatesWhereverTheFocusIs) {
  import_samples({2});
  const float before = form().project.component(0)->strength_avg;
  form().project.component(0)->areas[0].readings[0] = 20;
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  list().setFocus();
  QTest::keyClick(&list(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_NE(form().project.component(0)->strength_avg, before);
}
