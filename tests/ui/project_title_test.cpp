// Knowing where you are: the title names the project's file and shows "*"
// while changes are not saved, the status bar shows the path and the counts,
// and the file menu offers the projects opened or saved last.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>

#include "main_window_fixture.h"
#include "ui/recent_projects.h"

namespace {

using Answer = UI_Services::Answer;

const QString CAPTION = QStringLiteral("RV820 数显回弹仪 V1.0a");

}  // namespace

class Project_Title_Test : public Main_Window_Test {
 protected:
  void save_as(const QString& name) {
    ui.files_to_save.push_back(path(name));
    child<QAction>("Save_Act")->trigger();
  }
  void open(const QString& name) {
    ui.files_to_open.push_back({path(name)});
    child<QAction>("Open_Act")->trigger();
  }
  QString status() { return child<QLabel>("File_State_Lbl")->toolTip(); }
  QStringList recent_entries() {
    QStringList texts;
    for (const QAction* a : child<QMenu>("Recent_Menu")->actions()) texts << a->text();
    return texts;
  }
};

TEST_F(Project_Title_Test, TheTitleNamesTheFileAndMarksUnsavedChanges) {
  EXPECT_EQ(form().windowTitle(), CAPTION);
  import_samples({2, 2});
  EXPECT_EQ(form().windowTitle(), CAPTION) << "no file yet";
  EXPECT_EQ(status(), QStringLiteral("2个构件，已勾选0个"));

  save_as(QStringLiteral("工程.prj"));
  EXPECT_EQ(form().windowTitle(), QStringLiteral("工程.prj - ") + CAPTION);
  EXPECT_EQ(status(), QDir::toNativeSeparators(path(QStringLiteral("工程.prj"))) +
                          QStringLiteral("    2个构件，已勾选0个"));

  // Each kind of change marks the project unsaved until it is saved again.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"reading", [this] { type_in_grid(1, 1, QStringLiteral("20")); }},
      {"tick", [this] { tick(1, true); }},
      {"name", [this] { retype(*panel().Component_Name, QStringLiteral("B")); }},
      {"calculation", [this] { child<QAction>("Caculate_Act")->trigger(); }},
      {"new component", [this] { child<QAction>("Create_Component_Act")->trigger(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    select(0);
    change();
    EXPECT_EQ(form().windowTitle(), QStringLiteral("工程.prj* - ") + CAPTION);
    ui.answers.push_back(Answer::Yes);  // replace the file
    save_as(QStringLiteral("工程.prj"));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("工程.prj - ") + CAPTION);
  }
  EXPECT_TRUE(status().endsWith(QStringLiteral("3个构件，已勾选1个")));
  // The first save dialog proposed nothing, each later one the project's file.
  ASSERT_EQ(ui.proposed_to_save.size(), 1 + std::size(changes));
  EXPECT_EQ(ui.proposed_to_save.first(), QString());
  EXPECT_EQ(ui.proposed_to_save.last(), QDir::toNativeSeparators(path(QStringLiteral("工程.prj"))));

  ui.answers.push_back(Answer::No);  // not saving before the new project
  child<QAction>("New_Project_Act")->trigger();
  EXPECT_EQ(form().windowTitle(), CAPTION);
}

TEST_F(Project_Title_Test, OpeningIntoAProjectThatHoldsComponentsLeavesChangesToSave) {
  import_samples({2});
  save_as(QStringLiteral("a.prj"));
  ui.answers.push_back(Answer::No);
  child<QAction>("New_Project_Act")->trigger();
  open(QStringLiteral("a.prj"));
  EXPECT_EQ(form().windowTitle(), QStringLiteral("a.prj - ") + CAPTION);
  open(QStringLiteral("a.prj"));  // its components join those present
  EXPECT_EQ(form().windowTitle(), QStringLiteral("a.prj* - ") + CAPTION);
}

TEST_F(Project_Title_Test, RecentProjectsKeepTheLastEightOpenedOrSavedPerUser) {
  EXPECT_FALSE(child<QMenu>("Recent_Menu")->isEnabled());
  import_samples({2});
  for (int i = 1; i <= 9; ++i) save_as(QStringLiteral("p%1.prj").arg(i));
  ui.answers.push_back(Answer::No);
  child<QAction>("New_Project_Act")->trigger();
  open(QStringLiteral("p3.prj"));

  const auto entry = [this](int n, const char* name) {
    return QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(path(QString::fromLatin1(name))));
  };
  EXPECT_EQ(recent_entries(),
            QStringList({entry(1, "p3.prj"), entry(2, "p9.prj"), entry(3, "p8.prj"), entry(4, "p7.prj"),
                         entry(5, "p6.prj"), entry(6, "p5.prj"), entry(7, "p4.prj"), entry(8, "p2.prj")}));
  // Kept in the user's settings, here in the test's folder.
  EXPECT_EQ(Recent_Projects().files().size(), 8);
  EXPECT_TRUE(
      QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RV820"), QStringLiteral("rv820"))
          .fileName()
          .startsWith(dir.path()));

  // An entry opens its project as Open does.
  ui.answers.push_back(Answer::No);
  child<QAction>("New_Project_Act")->trigger();
  child<QMenu>("Recent_Menu")->actions()[2]->trigger();
  EXPECT_EQ(form().windowTitle(), QStringLiteral("p8.prj - ") + CAPTION);
  EXPECT_EQ(form().project.component_count(), 1u);
  EXPECT_TRUE(recent_entries().first().endsWith(QStringLiteral("p8.prj")));
}
