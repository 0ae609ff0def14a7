// The main window's layout as it grows and shrinks: maximised, the component
// list and the test-area grid take the room (the grid's columns widen
// evenly); on a screen as small as a full-HD screen at a scale factor of 2
// (the offscreen desktop's second screen, or every screen when the suite runs
// with QT_SCALE_FACTOR=2) the window fits; and at every size no control of
// the component panel or the batch panel overlaps another or is cut by its
// panel, with a batch line of three lines and the file's line in sight.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <array>
#include <climits>

#include "main_window_fixture.h"
#include "ui/main_form_columns.h"

namespace {

const std::string LONG_LINE =
    "平均值36.6MPa不大于50.0MPa，标准差4.59MPa不大于5.50MPa，该批构件可按批推定强度（JGJ/T 294-2013 "
    "第6.0.5条）；抽检构件2个，少于按批检测的最少10个";
// A file deep in folders of long names, with the counts after it.
const QString LONG_FILE = QStringLiteral("工程资料/2024年/某某大厦主体结构回弹检测/第三标段/sample.prj");

// The controls that the panel places itself, shown.
std::vector<QWidget*> shown_controls(QWidget& panel) {
  std::vector<QWidget*> controls;
  for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && !child->isWindow()) controls.push_back(child);
  }
  return controls;
}

// A label's text needs no more room than the label has.
void expect_text_fits(const QLabel& label) {
  const QStringList lines = label.text().split(u'\n');
  for (const QString& line : lines)
    EXPECT_LE(label.fontMetrics().horizontalAdvance(line), label.contentsRect().width())
        << line.toStdString();
  EXPECT_LE(static_cast<int>(lines.size()) * label.fontMetrics().lineSpacing(),
            label.contentsRect().height() + label.fontMetrics().leading())
      << label.objectName().toStdString();
}

void expect_laid_out_cleanly(QWidget& panel) {
  SCOPED_TRACE(panel.objectName().toStdString());
  const std::vector<QWidget*> controls = shown_controls(panel);
  ASSERT_GT(controls.size(), 5u);
  for (size_t i = 0; i < controls.size(); ++i) {
    const QWidget& a = *controls[i];
    const std::string name =
        a.objectName().isEmpty() ? a.metaObject()->className() : a.objectName().toStdString();
    EXPECT_TRUE(panel.rect().contains(a.geometry())) << name << " is cut by its panel";
    if (const auto* label = qobject_cast<const QLabel*>(&a)) {
      SCOPED_TRACE(name);
      expect_text_fits(*label);
    }
    for (size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(a.geometry().intersects(controls[j]->geometry()))
          << name << " overlaps " << controls[j]->objectName().toStdString();
    }
  }
}

}  // namespace

class Layout_Test : public Main_Window_Test {
 protected:
  void SetUp() override {
    Main_Window_Test::SetUp();
    import_samples({10, 10});
    batch().show_judgement(LONG_LINE);
    batch().show_file_state(long_path());
  }

  QString long_path() const { return path(LONG_FILE) + QStringLiteral("　4个构件，已勾选2个"); }

  // The window's panels, with the batch line and the file's line both in sight.
  void expect_panels_clean(TMain_Form& window) {
    auto& box = *window.findChild<S_Component_Panel*>(QStringLiteral("Component_Panel"));
    auto& bar = *window.findChild<S_Batch_Panel*>(QStringLiteral("Batch_Panel"));
    expect_laid_out_cleanly(box);
    expect_laid_out_cleanly(bar);
    EXPECT_TRUE(bar.rect().contains(bar.File_State_Lbl->geometry()));
    EXPECT_TRUE(bar.File_State_Lbl->isVisible());
    EXPECT_TRUE(bar.Batch_Judgement_Lbl->isVisible());
    EXPECT_EQ(bar.size(), bar.parentWidget()->size()) << "the batch panel covers its bar";
  }
};

TEST_F(Layout_Test, MaximisedTheListAndTheGridTakeTheRoomAndTheColumnsWidenEvenly) {
  const QSize list_at_start = list().size();
  const QSize grid_at_start = grid().size();
  std::array<int, GRID_COLUMNS> start_widths{};
  for (int c = 1; c < GRID_COLUMNS; ++c) start_widths[static_cast<size_t>(c)] = grid().columnWidth(c - 1);
  expect_panels_clean(form());

  const QSize room = form().screen()->availableGeometry().size();
  if (room.width() <= 992 || room.height() <= 646)
    GTEST_SKIP() << "the screen has no room beyond the window's start size of 992 × 646";
  form().showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list().size() != list_at_start; }));
  // The platform maximises it; at a fractional scale its frame may round a
  // pixel past the screen.
  EXPECT_TRUE(form().screen()->availableGeometry().adjusted(-1, -1, 1, 1).contains(form().frameGeometry()));
  EXPECT_GT(list().width(), list_at_start.width());
  EXPECT_GT(list().height(), list_at_start.height());
  EXPECT_GT(grid().width(), grid_at_start.width());
  EXPECT_GT(grid().height(), grid_at_start.height());
  int gained_min = INT_MAX, gained_max = 0, columns_width = grid().verticalHeader()->width();
  for (int c = 1; c < GRID_COLUMNS; ++c) {
    const int gained = grid().columnWidth(c - 1) - start_widths[static_cast<size_t>(c)];
    gained_min = std::min(gained_min, gained);
    gained_max = std::max(gained_max, gained);
    columns_width += grid().columnWidth(c - 1);
  }
  EXPECT_GT(gained_min, 0);
  EXPECT_LE(gained_max - gained_min, 1) << "the columns widen evenly";
  EXPECT_LE(columns_width, grid().viewport()->width() + grid().verticalHeader()->width());
  expect_panels_clean(form());

  form().showNormal();
}

// On a small screen the window is fitted to the screen, and its panels still
// show every control whole.
TEST_F(Layout_Test, OnEveryScreenTheWindowFitsAndItsPanelsAreClean) {
  for (QScreen* screen : QGuiApplication::screens()) {
    SCOPED_TRACE(screen->name().toStdString());
    // The least the window is made for: a 1280 × 800 screen at a scale of 2.
    if (screen->availableGeometry().width() < 640 || screen->availableGeometry().height() < 400) continue;
    const Program_Windows opened = create_program_windows(ui);
    TMain_Form& window = *opened.main_form;
    window.setScreen(screen);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto& bar = *window.findChild<S_Batch_Panel*>(QStringLiteral("Batch_Panel"));
    bar.show_judgement(LONG_LINE);
    bar.show_file_state(long_path());
    QTest::qWait(0);
    EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()));
    expect_panels_clean(window);
    // The list and the grid keep room to show rows.
    const auto& window_list = *window.findChild<QTableView*>(QStringLiteral("Component_List"));
    EXPECT_GT(window_list.viewport()->height(), 2 * 30);
  }
  ui.asked.clear();
}
