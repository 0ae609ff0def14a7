// Undo and redo: each kind of change to the project, undone and redone
// through the 编辑 menu's actions, with the stored project and the views
// checked after each.
#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/s_qt_text.h"
#include "main_window_fixture.h"
#include "model/s_byte_stream.h"
#include "ui/main_form_columns.h"
#include "ui/project_info_form_unit.h"

class Undo_Test;

namespace {

struct Undo_Case {
  const char* name;
  const char* step;  // what the undo action names
  int steps;         // the steps the change takes (a reading typed first is one)
  void (*change)(Undo_Test& test);
};

void PrintTo(const Undo_Case& c, std::ostream* out) { *out << c.name; }

}  // namespace

class Undo_Test : public Main_Window_Test, public ::testing::WithParamInterface<Undo_Case> {
 public:
  using Main_Window_Test::child;
  using Main_Window_Test::form;
  using Main_Window_Test::grid;
  using Main_Window_Test::import_samples;
  using Main_Window_Test::panel;
  using Main_Window_Test::path;
  using Main_Window_Test::retype;
  using Main_Window_Test::select;
  using Main_Window_Test::tick;
  using Main_Window_Test::type_in_grid;
  using Main_Window_Test::ui;

  // The project as its file holds it.
  std::string stored() {
    S_Byte_Writer out;
    EXPECT_TRUE(form().project.write(out));
    return out.bytes();
  }
  // What the list shows of every row: number, tick, name, date, stale tint.
  QStringList listed() {
    QStringList rows;
    for (int row = 0; row < list_rows(); ++row) {
      QString text;
      for (int column = 0; column < LIST_COLUMNS; ++column)
        text += list_cell(row, column).data().toString() + u'|';
      text += list_cell(row, LIST_NUMBER).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u'x' : u'.';
      text += list_cell(row, LIST_NAME).data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush
                  ? u's'
                  : u'-';
      rows << text;
    }
    return rows;
  }
  // The panel and the grid show the component of the current row, with its
  // stale mark.
  void expect_current_component_shown() {
    const QModelIndexList rows = list().selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    const R_Component& c = *form().project.component(rows.first().row());
    EXPECT_EQ(panel().Component_Name->text(), to_qstring(c.component_name));
    EXPECT_EQ(panel().Areas_Number->text(), QString::number(c.get_area_count()));
    ASSERT_EQ(grid().row_count(), static_cast<int>(c.get_area_count()) + 1);
    for (uint32_t a = 0; a < c.get_area_count(); ++a) {
      for (int r = 0; r < READINGS_PER_AREA; ++r) {
        EXPECT_EQ(grid().cell(GRID_FIRST_READING_COL + r, static_cast<int>(a) + 1),
                  QString::number(c.areas[a].readings[r]));
      }
    }
    const bool tinted =
        list_cell(rows.first().row(), LIST_NAME).data(Qt::BackgroundRole).value<QBrush>().style() !=
        Qt::NoBrush;
    EXPECT_EQ(grid().col_greyed(GRID_AVG_REBOUND_COL), tinted);
  }
  QString project_name_in_dialog() {
    return windows.dialogs.project_info->findChild<QLineEdit*>(QStringLiteral("Project_Name"))->text();
  }
};

namespace {

const Undo_Case UNDO_CASES[] = {
    {"a typed reading", "输入回弹值", 1, [](Undo_Test& u) { u.type_in_grid(3, 2, QStringLiteral("77")); }},
    {"a component's name", "修改构件信息", 1,
     [](Undo_Test& u) { u.retype(*u.panel().Component_Name, QStringLiteral("梁-3")); }},
    {"the strength grade", "修改构件信息", 1,
     [](Undo_Test& u) { QTest::keyClick(u.panel().Strength_Grade_Cb, Qt::Key_End); }},
    {"the project information", "修改工程信息", 1,
     [](Undo_Test& u) {
       u.ui.dialog_steps.push_back([&u](QDialog& d) {
         u.retype(*d.findChild<QLineEdit*>(QStringLiteral("Project_Name")), QStringLiteral("大桥"));
         static_cast<TProject_Info_Form&>(d).sButton2->click();
       });
       u.child<QAction>("Project_Info_Act")->trigger();
     }},
    {"an added area", "新增测区", 1, [](Undo_Test& u) { u.child<QAction>("Create_Area_Act")->trigger(); }},
    {"a removed area", "移除测区", 1,
     [](Undo_Test& u) {
       u.grid().set_current(1, 2);
       u.child<QAction>("Remove_Area_Act")->trigger();
     }},
    {"an added component", "新增构件", 1,
     [](Undo_Test& u) { u.child<QAction>("Create_Component_Act")->trigger(); }},
    {"a removed stale component", "移除构件", 2,
     [](Undo_Test& u) {
       u.type_in_grid(1, 1, QStringLiteral("66"));
       u.child<QAction>("Remove_Component_Act")->trigger();
     }},
    {"an import", "导入构件", 1, [](Undo_Test& u) { u.import_samples({5}); }},
    {"a calculation of a stale component", "计算构件", 2,
     [](Undo_Test& u) {
       u.type_in_grid(1, 1, QStringLiteral("66"));
       u.child<QAction>("Caculate_Act")->trigger();
     }},
    {"calculating all", "计算全部构件", 1,
     [](Undo_Test& u) { u.child<QAction>("Caculate_All_Act")->trigger(); }},
    {"an opened project merged", "合并工程", 1,
     [](Undo_Test& u) {
       Rebound_Project saved;
       saved.project_name.assign("B");
       saved.new_component()->component_name.assign("A");
       const QString file = u.path(QStringLiteral("merged.prj"));
       ASSERT_TRUE(saved.save(file.toStdString()));
       u.ui.files_to_open = {{file}};
       u.child<QAction>("Open_Act")->trigger();
     }},
    {"a tick", "勾选构件", 1, [](Undo_Test& u) { u.tick(1, true); }},
};

}  // namespace

TEST_P(Undo_Test, UndoAndRedoRestoreTheProjectAndTheViews) {
  import_samples({3, 4});
  select(1);
  ui.asked.clear();
  const std::string stored_before = stored();
  const QStringList listed_before = listed();
  const QString info_before = project_name_in_dialog();

  GetParam().change(*this);
  const std::string stored_after = stored();
  const QStringList listed_after = listed();
  const QString info_after = project_name_in_dialog();
  ASSERT_NE(stored_after, stored_before);
  QAction& undo = *child<QAction>("Undo_Act");
  QAction& redo = *child<QAction>("Redo_Act");
  EXPECT_EQ(undo.text(), QStringLiteral("撤销 ") + QString::fromUtf8(GetParam().step));

  for (int i = 0; i < GetParam().steps; ++i) undo.trigger();
  // What is left to undo is the import that made the components.
  EXPECT_EQ(undo.text(), QStringLiteral("撤销 导入构件"));
  EXPECT_EQ(stored(), stored_before);
  EXPECT_EQ(listed(), listed_before);
  EXPECT_EQ(project_name_in_dialog(), info_before);
  expect_current_component_shown();

  while (redo.isEnabled()) redo.trigger();
  EXPECT_EQ(stored(), stored_after);
  EXPECT_EQ(listed(), listed_after);
  EXPECT_EQ(project_name_in_dialog(), info_after);
  expect_current_component_shown();
  EXPECT_TRUE(ui.informations().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each_Change, Undo_Test, ::testing::ValuesIn(UNDO_CASES), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST_F(Main_Window_Test, ANewOrAnOpenedProjectStartsWithNothingToUndo) {
  QAction& undo = *child<QAction>("Undo_Act");
  import_samples({2});
  ui.files_to_save = {path(QStringLiteral("saved"))};
  child<QAction>("Save_Act")->trigger();
  EXPECT_TRUE(undo.isEnabled());
  ui.answers = {UI_Services::Answer::No};
  child<QAction>("New_Project_Act")->trigger();
  EXPECT_FALSE(undo.isEnabled());

  // Opened into the empty project, the file is the new start.
  ui.files_to_open = {{path(QStringLiteral("saved.prj"))}};
  child<QAction>("Open_Act")->trigger();
  EXPECT_EQ(list_rows(), 1);
  EXPECT_FALSE(undo.isEnabled());
}

TEST_F(Main_Window_Test, UndoneBackToTheSavedStateTheTitleLosesItsMarkAndTheCountsFollow) {
  const QString saved_title = QStringLiteral("u.prj - RV820 数显回弹仪 V1.0a");
  const QString unsaved_title = QStringLiteral("u.prj* - RV820 数显回弹仪 V1.0a");
  import_samples({2, 2});
  ui.files_to_save = {path(QStringLiteral("u"))};
  child<QAction>("Save_Act")->trigger();
  ASSERT_EQ(form().windowTitle(), saved_title);
  const QLabel& status = *child<QLabel>("File_State_Lbl");

  tick(1, true);
  EXPECT_EQ(form().windowTitle(), unsaved_title);
  EXPECT_TRUE(status.toolTip().endsWith(QStringLiteral("2个构件，已勾选1个")));
  child<QAction>("Undo_Act")->trigger();
  EXPECT_EQ(form().windowTitle(), saved_title);
  EXPECT_TRUE(status.toolTip().endsWith(QStringLiteral("2个构件，已勾选0个")));
  child<QAction>("Redo_Act")->trigger();
  EXPECT_EQ(form().windowTitle(), unsaved_title);
  EXPECT_TRUE(status.toolTip().endsWith(QStringLiteral("2个构件，已勾选1个")));
}
