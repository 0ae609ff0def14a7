// Long work shows its progress and can be cancelled: a cancelled export
// leaves the old file as it was and nothing beside it, a cancelled import or
// calculation keeps what it had done, and uncancelled work reaches its end.
#include "ui/progress.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "main_window_fixture.h"
#include "tests/export/export_fixture.h"

namespace {

// The files of the test's folder, by name.
QStringList files_in(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(Main_Window_Test, CancelledExportLeavesTheOldFileAndNothingElse) {
  fill_export_project(form().project);
  const QByteArray old_bytes("the old file\r\n\x00\xff", 16);
  for (const char* action : {"Export_Excel_Act", "Export_Csv_Act"}) {
    SCOPED_TRACE(action);
    const QString target =
        path(QStringLiteral("old") + (QString::fromLatin1(action).contains(QLatin1String("Excel"))
                                          ? QStringLiteral(".xlsx")
                                          : QStringLiteral(".csv")));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(old_bytes);
    old.close();
    const QStringList before = files_in(dir.path());

    ui.asked.clear();
    ui.progress_shown.clear();
    ui.files_to_save = {target};
    ui.answers = {UI_Services::Answer::Yes};
    ui.cancel_progress_at = 2;
    child<QAction>(action)->trigger();
    ASSERT_EQ(ui.progress_shown.size(), 1u);
    EXPECT_EQ(ui.progress_shown[0].done, 2u);
    EXPECT_EQ(contents(target), old_bytes);
    EXPECT_EQ(files_in(dir.path()), before);
    EXPECT_TRUE(ui.informations().isEmpty()) << "a cancelled export is no failure";

    // Not cancelled: the progress reaches its end and the file is new.
    ui.progress_shown.clear();
    ui.files_to_save = {target};
    ui.answers = {UI_Services::Answer::Yes};
    ui.cancel_progress_at.reset();
    child<QAction>(action)->trigger();
    ASSERT_EQ(ui.progress_shown.size(), 1u);
    EXPECT_GT(ui.progress_shown[0].total, 2u);
    EXPECT_EQ(ui.progress_shown[0].done, ui.progress_shown[0].total);
    EXPECT_NE(contents(target), old_bytes);
    EXPECT_EQ(files_in(dir.path()), before);
  }
}

TEST_F(Main_Window_Test, CancelledCalculateAllKeepsTheComponentsCalculatedBeforeIt) {
  import_samples({3, 3, 3, 3});
  Rebound_Project& project = form().project;
  const auto strength = [&](int i) { return project.component(i)->strength_avg; };
  // New readings in every component, which only a calculation shows.
  std::vector<float> before;
  for (int i = 0; i < 4; ++i) {
    for (R_Area& area : project.component(i)->areas)
      std::fill(std::begin(area.readings), std::end(area.readings), 40);
    before.push_back(strength(i));
  }

  ui.progress_shown.clear();
  ui.cancel_progress_at = 2;
  child<QAction>("Caculate_All_Act")->trigger();
  ASSERT_EQ(ui.progress_shown.size(), 1u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(strength(i) != before[static_cast<size_t>(i)], i < 2) << i;

  ui.cancel_progress_at.reset();
  ui.progress_shown.clear();
  child<QAction>("Caculate_All_Act")->trigger();
  ASSERT_EQ(ui.progress_shown.size(), 1u);
  EXPECT_EQ(ui.progress_shown[0].done, 4u);
  EXPECT_EQ(ui.progress_shown[0].total, 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NE(strength(i), before[static_cast<size_t>(i)]) << i;
}

TEST_F(Main_Window_Test, CancelledImportKeepsTheFilesImportedBeforeIt) {
  ui.cancel_progress_at = 2;
  import_samples({2, 2, 2});
  EXPECT_EQ(form().project.component_count(), 2u);
  EXPECT_EQ(list_rows(), 2);

  ui.cancel_progress_at.reset();
  ui.progress_shown.clear();
  import_samples({2, 2, 2});
  EXPECT_EQ(form().project.component_count(), 5u);
  ASSERT_EQ(ui.progress_shown.size(), 1u);
  EXPECT_EQ(ui.progress_shown[0].done, 3u);
  EXPECT_EQ(ui.progress_shown[0].total, 3u);
}

// The window's own display: nothing for short work; after half a second a
// dialog whose cancel button stops the work at its next step.
TEST(Qt_Progress_Display, ShowsAfterHalfASecondAndItsCancelStopsTheWork) {
  const auto dialog = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QStringLiteral("Progress_Dialog")) return qobject_cast<QProgressDialog*>(w);
    }
    return static_cast<QProgressDialog*>(nullptr);
  };
  {
    Qt_Progress_Display quick(QStringLiteral("短"), nullptr);
    for (size_t done = 0; done <= 10; ++done) EXPECT_TRUE(quick.step(done, 10));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->isVisible());
  }
  EXPECT_EQ(dialog(), nullptr) << "the dialog goes with its display";

  Qt_Progress_Display slow(QStringLiteral("长"), nullptr);
  const S_Progress progress = slow.progress();
  EXPECT_TRUE(progress(1, 1000));
  QTest::qWait(600);
  EXPECT_TRUE(progress(2, 1000));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->labelText(), QStringLiteral("长"));
  QPushButton* cancel = dialog()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(progress(3, 1000));
  EXPECT_TRUE(slow.cancelled());
}
