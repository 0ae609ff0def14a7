// The batch panel: "按批处理" over the ticked components, its messages, the
// texts of its four boxes and the batch line of their standard.
#include "ui/batch_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "evaluation/batch_rules.h"
#include "evaluation/caculate2.h"
#include "main_window_fixture.h"

namespace {

using Answer = UI_Services::Answer;

// The batch texts as the evaluation gives them for the project, the question
// answered Yes.
std::optional<Batch_Result> expected_batch(const Rebound_Project& project) {
  struct Yes : Batch_Dialogue {
    void inform(const std::string&) override { ADD_FAILURE() << "unexpected message"; }
    bool ask_yes_no(const std::string&) override { return true; }
  } yes;
  std::optional<Batch_Result> batch = batch_statistics(project, yes);
  EXPECT_TRUE(batch.has_value());
  return batch;
}

Statistics_Texts expected_texts(const Rebound_Project& project) {
  const std::optional<Batch_Result> batch = expected_batch(project);
  return batch ? batch_texts(*batch) : Statistics_Texts{};
}

QString expected_line(const Rebound_Project& project) {
  const std::optional<Batch_Result> batch = expected_batch(project);
  return batch ? QString::fromStdString(judge_batch(project, *batch).line) : QString();
}

}  // namespace

class Batch_Panel_Test : public Main_Window_Test {
 protected:
  void click_batch() { QTest::mouseClick(batch().Group_Caculate_Btn, Qt::LeftButton); }
  QStringList boxes() {
    return {batch().Group_Strength_Avg->text(), batch().Group_Strength_Sd->text(),
            batch().Group_Strength_Min->text(), batch().Group_Strength_E->text()};
  }
  static QStringList boxes_of(const Statistics_Texts& t) {
    return {QString::fromStdString(t.avg), QString::fromStdString(t.sd), QString::fromStdString(t.min),
            QString::fromStdString(t.e)};
  }
  void calculate_all() {
    for (int row = 0; row < list_rows(); ++row) {
      select(row);
      child<QAction>("Caculate_Act")->trigger();
    }
  }
};

TEST_F(Batch_Panel_Test, WithoutTicksShowsTheMessageAndStaysTicked) {
  import_samples({10});
  click_batch();
  EXPECT_EQ(ui.informations(), QStringList({QString::fromUtf8(NO_VALID_AREA_DATA_MSG)}));
  EXPECT_TRUE(batch().Group_Caculate_Btn->isChecked());
  EXPECT_EQ(boxes(), QStringList({"", "", "", ""}));
}

TEST_F(Batch_Panel_Test, ShowsTheStatisticsOfTheTickedComponentsAndClearsOnUntick) {
  import_samples({10, 10, 10});
  calculate_all();
  tick(0, true);
  tick(2, true);
  click_batch();
  const QStringList shown = boxes();
  EXPECT_EQ(shown, boxes_of(expected_texts(form().project)));
  EXPECT_FALSE(shown.contains(QString()));
  EXPECT_TRUE(ui.informations().isEmpty());

  // Later ticks do not refresh the boxes; clearing and ticking again does.
  tick(1, true);
  EXPECT_EQ(boxes(), shown);
  click_batch();
  EXPECT_EQ(boxes(), QStringList({"", "", "", ""}));
  click_batch();
  EXPECT_EQ(boxes(), boxes_of(expected_texts(form().project)));
  EXPECT_NE(boxes(), shown);
}

TEST_F(Batch_Panel_Test, FewAreasAskFirst) {
  import_samples({2});
  calculate_all();
  tick(0, true);
  ui.answers = {Answer::No};
  click_batch();
  EXPECT_EQ(ui.asked.back(), (Scripted_UI_Services::Asked{Scripted_UI_Services::Kind::Yes_No,
                                                          QString::fromUtf8(FEW_AREAS_QUESTION)}));
  EXPECT_EQ(boxes(), QStringList({"", "", "", ""}));
  EXPECT_TRUE(batch().Group_Caculate_Btn->isChecked());

  click_batch();
  ui.answers = {Answer::Yes};
  click_batch();
  EXPECT_EQ(boxes(), boxes_of(expected_texts(form().project)));
}

TEST_F(Batch_Panel_Test, OneNegativeAreaShowsItsValueAndAZeroMinimum) {
  Sample_Device low = sample_device("L", 1, 6);
  import({device_file("L", low)});
  calculate_all();
  ASSERT_LT(form().project.component(0)->areas[0].strength, 0.0f);
  tick(0, true);
  ui.answers = {Answer::Yes};
  click_batch();
  EXPECT_EQ(batch().Group_Strength_Sd->text(), QStringLiteral("-.-"));
  EXPECT_EQ(batch().Group_Strength_Min->text(), QStringLiteral("0.0"));
  EXPECT_TRUE(batch().Group_Strength_E->text().startsWith(u'-'));
}

TEST_F(Batch_Panel_Test, ShowsTheBatchLineOfTheStandardAndClearsItOnUntick) {
  import_samples(std::vector<int>(10, 10));
  calculate_all();
  for (int row = 0; row < 10; ++row) tick(row, true);
  QLabel* line = child<QLabel>("Batch_Judgement_Lbl");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->toolTip().isEmpty());
  click_batch();
  // The whole line is the label's tool tip; the label shows what fits.
  EXPECT_FALSE(line->text().isEmpty());
  const QString shown = line->toolTip();
  EXPECT_EQ(shown, expected_line(form().project));
  // The samples name the default basis: its rule, with the figures of the boxes.
  EXPECT_TRUE(
      shown.startsWith(QStringLiteral("平均值") + batch().Group_Strength_Avg->text() + QStringLiteral("MPa")))
      << shown.toStdString();
  EXPECT_TRUE(
      shown.contains(QStringLiteral("标准差") + batch().Group_Strength_Sd->text() + QStringLiteral("MPa")));
  EXPECT_TRUE(shown.contains(QStringLiteral("（JGJ/T 294-2013 ")));
  EXPECT_TRUE(line->isVisible());
  EXPECT_GT(line->width(), 200);

  // A component of another standard: no rule applies, and the line says why.
  select(3);
  retype(*panel().Examine_Basis, QStringLiteral("JGJ/T 23-2011"));
  click_batch();
  EXPECT_TRUE(line->toolTip().isEmpty());
  click_batch();
  EXPECT_EQ(line->toolTip(),
            QStringLiteral("所选构件的检测依据不同（“JGJT 294-2013”与“JGJ/T 23-2011”），无按批判定规则适用"));
}

// The count beside "按批处理" is shown whole, however many digits it has,
// and stays clear of the statistics to its right.
TEST_F(Batch_Panel_Test, TheTickCountIsShownWhole) {
  for (int i = 0; i < 1000; ++i) ASSERT_NE(form().project.new_component(), nullptr);
  form().Show_Project();
  const QLabel& count = *batch().Bat_Hint_Lbl;
  const QLabel& right = *child<QLabel>("sLabel15");
  const auto expect_whole = [&](const QString& text) {
    EXPECT_EQ(count.text(), text);
    EXPECT_GE(count.width(), count.sizeHint().width()) << text.toStdString();
    EXPECT_LT(count.geometry().right(), right.x()) << text.toStdString();
  };
  expect_whole(QStringLiteral("0/1000"));
  for (int row = 0; row < 998; ++row) tick(row, true);
  expect_whole(QStringLiteral("998/1000"));
}
