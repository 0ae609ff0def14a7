// The test-area grid: the typing rules at every keystroke, adding and
// removing test areas.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "main_window_fixture.h"
#include "ui/component_panel.h"
#include "ui/s_string_grid.h"

namespace {

struct Typing_Case {
  const char* text;
  bool pasted;       // put into the editor at once instead of typed key by key
  int stored;        // the reading afterwards; it was 0 before
  const char* cell;  // the cell's text afterwards
  bool moved;        // the next column became current
};

}  // namespace

TEST_F(Main_Window_Test, TypingAReadingFollowsTheRulesAtEveryKeystroke) {
  const Typing_Case cases[] = {
      {"3", false, 0, "3", false},      {"35", false, 35, "35", true},  {"10", false, 10, "10", true},
      {"98", false, 98, "98", true},    {"9", false, 0, "9", false},    {"9n", false, 9, "9", true},
      {"99", false, 0, "99", false},    {"99N", false, 99, "99", true}, {"5n", false, 5, "5", true},
      {"a", false, 0, "0", false},      {"12x", true, 0, "0", false},   {"+4n", true, 4, "4", true},
      {"255n", true, 255, "255", true}, {"300", true, 0, "0", false},   {"256n", true, 0, "0", false},
      {"-5n", true, 0, "0", false},
  };
  import_samples({3});
  R_Component& c = *form().project.component(0);
  for (const Typing_Case& t : cases) {
    SCOPED_TRACE(t.text);
    grid().setCurrentIndex(QModelIndex());  // the user leaves the grid
    c.areas[1].readings[3] = 0;
    form().Show_Component_Areas(&c);
    const QString text = QString::fromLatin1(t.text);
    if (t.pasted) {
      paste_in_grid(4, 2, text);
    } else {
      type_in_grid(4, 2, text);
    }
    EXPECT_EQ(c.areas[1].readings[3], t.stored);
    EXPECT_EQ(grid().cell(4, 2), QString::fromLatin1(t.cell));
    EXPECT_EQ(grid().col(), t.moved ? 5 : 4);
    EXPECT_EQ(grid().row(), 2);
  }
}

TEST_F(Main_Window_Test, ANumberThatIsNotAcceptedChangesNoOtherReading) {
  import_samples({2});
  R_Component& c = *form().project.component(0);
  uint8_t before[16];
  std::copy(std::begin(c.areas[0].readings), std::end(c.areas[0].readings), before);
  type_in_grid(1, 1, QStringLiteral("7"));
  type_in_grid(2, 1, QStringLiteral("-"));
  type_in_grid(3, 1, QStringLiteral("99"));
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), c.areas[0].readings));
}

TEST_F(Main_Window_Test, ALetterTracesAndShowsTheStoredReading) {
  import_samples({2});
  const uint8_t stored = form().project.component(0)->areas[0].readings[6];
  testing::internal::CaptureStderr();
  type_in_grid(7, 1, QStringLiteral("a"));
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_NE(trace.find("Areas grid data 2 int convert error.\n"), std::string::npos);
  EXPECT_EQ(grid().cell(7, 1), QString::number(stored));
  EXPECT_EQ(form().project.component(0)->areas[0].readings[6], stored);
}

TEST_F(Main_Window_Test, ColumnSixteenMovesToTheNextRowOrStaysOnTheLast) {
  import_samples({3});
  type_in_grid(16, 2, QStringLiteral("44"));
  EXPECT_EQ(form().project.component(0)->areas[1].readings[15], 44);
  EXPECT_EQ(grid().col(), 1);
  EXPECT_EQ(grid().row(), 3);

  type_in_grid(16, 3, QStringLiteral("45"));
  EXPECT_EQ(form().project.component(0)->areas[2].readings[15], 45);
  EXPECT_EQ(grid().col(), 16);
  EXPECT_EQ(grid().row(), 3);
}

TEST_F(Main_Window_Test, TypingInTheDerivedColumnsRestoresThem) {
  import_samples({2});
  child<QAction>("Caculate_Act")->trigger();
  const QString avg = grid().cell(17, 1);
  const QString strength = grid().cell(18, 2);
  type_in_grid(17, 1, QStringLiteral("7"));
  EXPECT_EQ(grid().cell(17, 1), avg);
  type_in_grid(18, 2, QStringLiteral("x"));
  EXPECT_EQ(grid().cell(18, 2), strength);
}

TEST_F(Main_Window_Test, NewReadingsKeepTheOldDerivedValuesUntilCalculated) {
  import_samples({2});
  child<QAction>("Caculate_Act")->trigger();
  const QString avg = grid().cell(17, 1);
  for (int col = 1; col <= 16; ++col) {
    type_in_grid(col, 1, QStringLiteral("20"));
  }
  EXPECT_EQ(grid().cell(17, 1), avg);
  child<QAction>("Caculate_Act")->trigger();
  EXPECT_EQ(grid().cell(17, 1), QStringLiteral("20.0"));
}

TEST_F(Main_Window_Test, EmptyingACellStoresNothing) {
  import_samples({2});
  const uint8_t stored = form().project.component(0)->areas[0].readings[1];
  testing::internal::CaptureStderr();
  type_in_grid(2, 1, QString());
  QTest::keyClick(grid().cell_editor(), Qt::Key_Backspace);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
  EXPECT_EQ(grid().cell(2, 1), QString());
  EXPECT_EQ(form().project.component(0)->areas[0].readings[1], stored);
}

TEST_F(Main_Window_Test, AddingAreasStopsAtFifty) {
  import_samples({49});
  child<QAction>("Create_Area_Act")->trigger();
  EXPECT_EQ(form().project.component(0)->get_area_count(), 50u);
  EXPECT_EQ(grid().row_count(), 51);
  EXPECT_EQ(grid().cell(0, 50), QStringLiteral("50"));
  EXPECT_EQ(grid().cell(1, 50), QStringLiteral("0"));
  EXPECT_EQ(grid().cell(17, 50), QStringLiteral("0.0"));
  EXPECT_EQ(grid().cell(18, 50), QStringLiteral("0.0"));
  EXPECT_EQ(panel().Areas_Number->text(), QStringLiteral("50"));
  EXPECT_TRUE(ui.informations().isEmpty());

  child<QAction>("Create_Area_Act")->trigger();
  EXPECT_EQ(ui.informations(), QStringList({QStringLiteral("构件创建失败！构件最多只能创建50个")}));
  EXPECT_EQ(form().project.component(0)->get_area_count(), 50u);
}

TEST_F(Main_Window_Test, RemoveAreaRemovesTheAreaOfTheCurrentGridRow) {
  import_samples({2, 3});
  select(1);
  R_Component& c = *form().project.component(1);
  const uint8_t first = c.areas[0].readings[0];
  const uint8_t second = c.areas[1].readings[0];
  c.areas[2].readings[0] = 77;
  grid().set_current(5, 2);
  child<QAction>("Remove_Area_Act")->trigger();
  ASSERT_EQ(c.get_area_count(), 2u);
  EXPECT_EQ(c.areas[0].readings[0], first);
  EXPECT_EQ(c.areas[1].readings[0], 77);
  EXPECT_NE(second, 77);
  // The same component stays current and shown.
  EXPECT_EQ(panel().Component_Name->text(), QStringLiteral("C2"));
  EXPECT_EQ(panel().Areas_Number->text(), QStringLiteral("2"));
  EXPECT_EQ(grid().row_count(), 3);
  EXPECT_EQ(grid().cell(1, 2), QStringLiteral("77"));
  EXPECT_TRUE(ui.informations().isEmpty());
}

TEST_F(Main_Window_Test, RemoveAreaKeepsTheLastArea) {
  import_samples({1});
  grid().set_current(1, 1);
  child<QAction>("Remove_Area_Act")->trigger();
  EXPECT_EQ(ui.informations(), QStringList({QStringLiteral("测区删除失败！测区不能少于1个")}));
  EXPECT_EQ(form().project.component(0)->get_area_count(), 1u);
}

TEST_F(Main_Window_Test, RemoveAreaWithoutACurrentGridRowRemovesNothing) {
  import_samples({3});
  grid().setCurrentIndex(QModelIndex());
  child<QAction>("Remove_Area_Act")->trigger();
  EXPECT_EQ(form().project.component(0)->get_area_count(), 3u);
  EXPECT_TRUE(ui.informations().isEmpty());
}

namespace {

// The ways of leaving a cell editor, and the cell that is current afterwards
// (0, 0: the focus has left the grid).
struct Leaving {
  const char* name;
  void (*leave)(S_String_Grid& grid, QLineEdit& editor);
  int col, row;
};

void press(QLineEdit& editor, Qt::Key key) { QTest::keyClick(&editor, key); }

const Leaving LEAVINGS[] = {
    {"Tab", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Tab); }, 0, 0},
    {"Shift+Tab", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Backtab); }, 0, 0},
    {"Enter", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Return); }, 5, 2},
    {"Right", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Right); }, 5, 2},
    {"Left", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Left); }, 3, 2},
    {"Down", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Down); }, 4, 3},
    {"Up", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Up); }, 4, 1},
    {"Escape", [](S_String_Grid&, QLineEdit& e) { press(e, Qt::Key_Escape); }, 4, 2},
    {"a click on another cell",
     [](S_String_Grid& g, QLineEdit&) {
       QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 6)).center());
     },
     7, 1},
};

}  // namespace

TEST_F(Main_Window_Test, ALeftEditorShowsTheStoredReadingAgain) {
  struct Text {
    const char* text;
    bool pasted;
  };
  const Text texts[] = {{"9", false}, {"5", false}, {"99", false}, {"150", true}, {"0", false}};
  import_samples({3});
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  const R_Component& c = *form().project.component(0);
  const uint8_t stored = c.areas[1].readings[3];
  for (const Leaving& l : LEAVINGS) {
    for (const Text& t : texts) {
      SCOPED_TRACE(std::string(l.name) + " with \"" + t.text + "\"");
      grid().setFocus();
      if (t.pasted) {
        paste_in_grid(4, 2, QString::fromLatin1(t.text));
      } else {
        type_in_grid(4, 2, QString::fromLatin1(t.text));
      }
      QLineEdit* editor = grid().cell_editor();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(grid().cell(4, 2), QString::fromLatin1(t.text));  // shown while typed
      l.leave(grid(), *editor);
      EXPECT_EQ(grid().cell_editor(), nullptr);
      EXPECT_EQ(grid().cell(4, 2), QString::number(stored));
      EXPECT_EQ(c.areas[1].readings[3], stored);
      if (l.col == 0) {
        EXPECT_FALSE(grid().hasFocus());
      } else {
        EXPECT_EQ(grid().col(), l.col);
        EXPECT_EQ(grid().row(), l.row);
      }
    }
  }
  EXPECT_TRUE(ui.informations().isEmpty());
}

TEST_F(Main_Window_Test, EnterMovesOnAsAnAcceptedReadingDoes) {
  import_samples({2});
  const struct {
    int col, row;
    int to_col, to_row;
  } moves[] = {{3, 1, 4, 1}, {16, 1, 1, 2}, {16, 2, 16, 2}, {17, 1, 1, 2}, {18, 1, 1, 2}, {18, 2, 18, 2}};
  for (const auto& m : moves) {
    SCOPED_TRACE(testing::Message() << m.col << "," << m.row);
    grid().set_current(m.col, m.row);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(grid().col(), m.to_col);
    EXPECT_EQ(grid().row(), m.to_row);
  }
  // Arrows move too, without an editor open.
  grid().set_current(3, 1);
  QTest::keyClick(&grid(), Qt::Key_Down);
  EXPECT_EQ(std::pair(grid().col(), grid().row()), std::pair(3, 2));
}

TEST_F(Main_Window_Test, AComponentWithoutAreasShowsAnEmptyRowThatTakesNothing) {
  import(
      {device_file("KZ-1", sample_device("KZ-1", 3, 40)), device_file("KZ-0", sample_device("KZ-0", 0, 40))});
  select(1);
  const R_Component& empty = *form().project.component(1);
  ASSERT_EQ(empty.get_area_count(), 0u);
  ASSERT_EQ(grid().row_count(), 2);
  for (int col = 0; col < grid().col_count(); ++col) EXPECT_EQ(grid().cell(col, 1), QString()) << col;

  uint8_t before[READINGS_PER_AREA];
  std::copy(std::begin(empty.areas[0].readings), std::end(empty.areas[0].readings), before);
  testing::internal::CaptureStderr();
  for (const char* keys : {"35", "9n", "a"}) {
    type_in_grid(4, 1, QString::fromLatin1(keys));
    grid().setCurrentIndex(QModelIndex());
  }
  type_in_grid(17, 1, QStringLiteral("5"));
  grid().setCurrentIndex(QModelIndex());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), empty.areas[0].readings));
  EXPECT_EQ(empty.get_area_count(), 0u);
  for (int col = 0; col < grid().col_count(); ++col) EXPECT_EQ(grid().cell(col, 1), QString()) << col;
  EXPECT_TRUE(ui.informations().isEmpty());
}

namespace {

// The warnings that Qt writes while one of these lives.
class Qt_Warnings {
 public:
  Qt_Warnings() : previous_(qInstallMessageHandler(&collect)) { current_ = this; }
  ~Qt_Warnings() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  QStringList texts;

 private:
  static void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && current_) current_->texts << text;
  }
  static inline Qt_Warnings* current_ = nullptr;
  QtMessageHandler previous_;
};

}  // namespace

// A letter typed over an instrument's reading brings the reading back into
// the editor; leaving the cell then takes that reading, which moves the
// current cell on and closes the editor. The editor is closed once, without
// Qt's warning about closing an editor that is not the view's, and Tab still
// leaves the grid.
TEST_F(Main_Window_Test, LeavingAnEditorThatHoldsAReadingClosesItOnce) {
  import_samples({3});
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  R_Component& c = *form().project.component(0);
  const uint8_t reading = c.areas[1].readings[3];
  ASSERT_GE(reading, 10);
  ASSERT_LE(reading, 98);
  Qt_Warnings warnings;

  type_in_grid(4, 2, QStringLiteral("a"));
  ASSERT_EQ(grid().cell_editor()->text(), QString::number(reading));
  QTest::keyClick(grid().cell_editor(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Group_Caculate_Btn"));
  EXPECT_EQ(grid().col(), 5);

  type_in_grid(4, 2, QStringLiteral("a"));
  list().setFocus();
  EXPECT_EQ(grid().cell_editor(), nullptr);
  EXPECT_EQ(grid().col(), 5);

  EXPECT_EQ(c.areas[1].readings[3], reading);
  EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join(u'\n').toStdString();
}
