// Entry at spreadsheet speed in the test-area grid: Ctrl+V pastes a block of
// readings (areas added as needed, a refused value stops the paste and is
// named, one undo step), Ctrl+C copies the selected cells as shown, Insert
// and Ctrl+Delete add and remove a test area.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "main_window_fixture.h"
#include "model/s_byte_stream.h"
#include "ui/component_panel.h"
#include "ui/main_form_columns.h"

class Grid_Clipboard_Test : public Main_Window_Test {
 protected:
  R_Component& first() { return *form().project.component(0); }
  // Presses the key in the grid, the window active as the user's is.
  void press_in_grid(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    grid().setFocus();
    QTest::keyClick(&grid(), key, modifiers);
  }
  // Puts the text on the clipboard and presses Ctrl+V in the grid at the cell.
  void paste_at(int col, int row, const QString& text) {
    QApplication::clipboard()->setText(text);
    grid().set_current(col, row);
    press_in_grid(Qt::Key_V, Qt::ControlModifier);
  }
  std::string stored() {
    S_Byte_Writer out;
    EXPECT_TRUE(form().project.write(out));
    return out.bytes();
  }
};

TEST_F(Grid_Clipboard_Test, PastesABlockOfFiftyAreasAsOneUndoStep) {
  import_samples({3});
  const std::string before = stored();
  const auto reading = [](int area, int r) { return 10 + (area * 16 + r) % 89; };
  QStringList lines;
  for (int area = 0; area < 50; ++area) {
    QStringList cells;
    for (int r = 0; r < READINGS_PER_AREA; ++r) cells << QString::number(reading(area, r));
    lines << cells.join(u'\t');
  }
  paste_at(1, 1, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

  ASSERT_EQ(first().get_area_count(), 50u);
  for (int area = 0; area < 50; ++area) {
    for (int r = 0; r < READINGS_PER_AREA; ++r) {
      ASSERT_EQ(first().areas[area].readings[r], reading(area, r)) << area << " " << r;
    }
  }
  EXPECT_EQ(grid().row_count(), 51);
  EXPECT_EQ(grid().cell(16, 50), QString::number(reading(49, 15)));
  EXPECT_EQ(panel().Areas_Number->text(), QStringLiteral("50"));
  EXPECT_TRUE(grid().col_greyed(GRID_AVG_REBOUND_COL));
  EXPECT_TRUE(ui.informations().isEmpty());

  QAction& undo = *child<QAction>("Undo_Act");
  EXPECT_EQ(undo.text(), QStringLiteral("撤销 粘贴回弹值"));
  undo.trigger();
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(grid().row_count(), 4);
  EXPECT_EQ(panel().Areas_Number->text(), QStringLiteral("3"));
}

namespace {

struct Refused_Case {
  const char* block;
  int col;                      // where the paste starts, in row 1
  std::vector<int> first_area;  // the first area's readings afterwards, from column 1
  uint32_t areas;               // the component's areas afterwards
  const char* message;
};

}  // namespace

TEST_F(Grid_Clipboard_Test, ARefusedValueStopsThePasteAndIsNamed) {
  std::string fifty_one;
  for (int i = 0; i < 51; ++i) fifty_one += "20\n";
  const Refused_Case cases[] = {
      {"30\tabc\t40",
       1,
       {30, 0, 0},
       3,
       "粘贴在第1测区第2个回弹值处停止：“abc”不是有效的回弹值（10～98，其他数值后加n）"},
      {"31,32 5",
       1,
       {31, 32, 0},
       3,
       "粘贴在第1测区第3个回弹值处停止：“5”不是有效的回弹值（10～98，其他数值后加n）"},
      {"33  9n\n300n",
       1,
       {33, 9},
       3,
       "粘贴在第2测区第1个回弹值处停止：“300n”不是有效的回弹值（10～98，其他数值后加n）"},
      {fifty_one.c_str(), 1, {20}, 50, "粘贴在第51测区处停止：测区最多只能有50个"},
      {"41 42\t43 44 45", 15, {0, 0, 0}, 3, "粘贴在第1测区处停止：“45”超出了16个回弹值"},
  };
  import_samples({3});
  for (const Refused_Case& c : cases) {
    SCOPED_TRACE(c.block);
    R_Component& component = first();
    component.set_area_count(3);
    std::fill(std::begin(component.areas[0].readings), std::end(component.areas[0].readings), 0);
    component.areas[1].readings[0] = 0;
    form().Show_Component_Areas(&component);
    ui.asked.clear();
    paste_at(c.col, 1, QString::fromUtf8(c.block));
    for (size_t r = 0; r < c.first_area.size(); ++r) {
      EXPECT_EQ(component.areas[0].readings[r], c.first_area[r]) << r;
      EXPECT_EQ(grid().cell(static_cast<int>(r) + 1, 1), QString::number(c.first_area[r])) << r;
    }
    EXPECT_EQ(component.get_area_count(), c.areas);
    EXPECT_EQ(ui.informations(), QStringList{QString::fromUtf8(c.message)});
  }
  // Pasted from column 15 the last case stored two readings; the two values
  // that fell on the derived columns were passed over.
  EXPECT_EQ(first().areas[0].readings[14], 41);
  EXPECT_EQ(first().areas[0].readings[15], 42);
}

TEST_F(Grid_Clipboard_Test, CopiesTheSelectedCellsAsShownAndARowPastesBack) {
  import_samples({2});
  child<QAction>("Caculate_Act")->trigger();
  const R_Area& area = first().areas[0];
  QItemSelectionModel& selection = *grid().selectionModel();
  selection.select(
      QItemSelection(grid().model()->index(0, 0), grid().model()->index(0, GRID_STRENGTH_COL - 1)),
      QItemSelectionModel::ClearAndSelect);
  press_in_grid(Qt::Key_C, Qt::ControlModifier);

  QStringList cells;
  for (const uint8_t r : area.readings) cells << QString::number(r);
  cells << utf8_to_qstring(avg_rebound_text(area.avg_rebound))
        << utf8_to_qstring(strength_text(area.strength));
  EXPECT_EQ(QApplication::clipboard()->text(), cells.join(u'\t'));

  // Pasted into the second area, the readings come over and the derived
  // columns are left to the calculation.
  paste_at(1, 2, QApplication::clipboard()->text());
  EXPECT_TRUE(std::equal(std::begin(area.readings), std::end(area.readings), first().areas[1].readings));
  EXPECT_TRUE(ui.informations().isEmpty());
}

TEST_F(Grid_Clipboard_Test, InsertAddsAnAreaAndCtrlDeleteRemovesTheCurrentOne) {
  import_samples({3});
  first().areas[1].readings[0] = 77;
  press_in_grid(Qt::Key_Insert);
  EXPECT_EQ(first().get_area_count(), 4u);
  grid().set_current(1, 1);
  press_in_grid(Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(first().get_area_count(), 3u);
  EXPECT_EQ(first().areas[0].readings[0], 77);
}
