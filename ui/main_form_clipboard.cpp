// Copy and paste in the test-area grid. Ctrl+V pastes a block copied from a
// spreadsheet or a text (cells between tabs, commas or blanks, rows on their
// own lines) from the current cell on: each line of the block goes into one
// area, from the current column on, and areas are added as the block needs,
// up to 50. Each value passes the rule of a typed reading; the first that
// does not stops the paste there and is named. Values that fall on the two
// derived columns are passed over, so that a copied row pastes back. One
// paste is one undo step. Ctrl+C copies the selected cells as they are shown,
// tab-separated.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>

#include "area_grid_model.h"
#include "component_panel.h"
#include "engine/s_qt_text.h"
#include "evaluation/s_typed_reading.h"
#include "main_form_columns.h"
#include "main_form_unit.h"
#include "s_string_grid.h"
#include "ui/ui_services.h"

namespace {

// The block's lines, each split into its cells; blank lines are passed over.
std::vector<QStringList> pasted_lines(const QString& text) {
  static const QRegularExpression line_end(QStringLiteral("\r\n|\r|\n"));
  static const QRegularExpression separator(QStringLiteral("\\s*[\t,]\\s*| +"));
  std::vector<QStringList> lines;
  for (const QString& line : text.split(line_end)) {
    const QString cells = line.trimmed();
    if (!cells.isEmpty()) lines.push_back(cells.split(separator));
  }
  return lines;
}

QString refused_reading(int area, int reading, const QString& value) {
  return QStringLiteral("粘贴在第%1测区第%2个回弹值处停止：“%3”不是有效的回弹值（10～98，其他数值后加n）")
      .arg(area)
      .arg(reading)
      .arg(value);
}

QString refused_past_readings(int area, const QString& value) {
  return QStringLiteral("粘贴在第%1测区处停止：“%2”超出了%3个回弹值")
      .arg(area)
      .arg(value)
      .arg(READINGS_PER_AREA);
}

QString refused_past_areas(int area) {
  return QStringLiteral("粘贴在第%1测区处停止：测区最多只能有%2个").arg(area).arg(MAX_AREAS);
}

}  // namespace

void TMain_Form::create_grid_clipboard() {
  Copy_Act = new QAction(QStringLiteral("复制(&C)"), ActionList1);
  Copy_Act->setObjectName(QStringLiteral("Copy_Act"));
  Copy_Act->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Paste_Act = new QAction(QStringLiteral("粘贴(&P)"), ActionList1);
  Paste_Act->setObjectName(QStringLiteral("Paste_Act"));
  Paste_Act->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  for (QAction* action : {Copy_Act, Paste_Act}) {
    action->setProperty("category", QStringLiteral("Edit"));
    // The keys belong to the grid; an open cell editor copies and pastes
    // its own text.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Areas_Grid->addAction(action);
  }
  connect(Copy_Act, &QAction::triggered, this, &TMain_Form::Areas_GridCopy);
  connect(Paste_Act, &QAction::triggered, this, &TMain_Form::Areas_GridPaste);
  Edit_Menu->addSeparator();
  Edit_Menu->addActions({Copy_Act, Paste_Act});
}

void TMain_Form::Areas_GridCopy() {
  QItemSelectionModel* selection = Areas_Grid->selectionModel();
  QModelIndexList cells = selection->selectedIndexes();
  if (cells.isEmpty() && Areas_Grid->currentIndex().isValid()) cells << Areas_Grid->currentIndex();
  if (cells.isEmpty()) return;
  int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
  for (const QModelIndex& at : cells) {
    top = std::min(top, at.row());
    bottom = std::max(bottom, at.row());
    left = std::min(left, at.column());
    right = std::max(right, at.column());
  }
  QStringList lines;
  for (int row = top; row <= bottom; ++row) {
    QStringList line;
    for (int column = left; column <= right; ++column) line << Areas_Grid->cell(column + 1, row + 1);
    lines << line.join(u'\t');
  }
  QApplication::clipboard()->setText(lines.join(u'\n'));
}

void TMain_Form::Areas_GridPaste() {
  R_Component* component = current_component();
  if (!component) return;
  const std::vector<QStringList> lines = pasted_lines(QApplication::clipboard()->text());
  if (lines.empty()) return;
  const int first_col = std::max(Areas_Grid->col(), GRID_FIRST_READING_COL);
  const int first_row = std::max(Areas_Grid->row(), 1);

  auto step = std::make_unique<Areas_Step>(QStringLiteral("粘贴回弹值"), step_target_);
  step->keep(*component);
  QString refused;
  bool changed = false;
  for (size_t i = 0; i < lines.size() && refused.isEmpty(); ++i) {
    const int row = first_row + static_cast<int>(i);
    for (qsizetype j = 0; j < lines[i].size(); ++j) {
      const int col = first_col + static_cast<int>(j);
      if (col == GRID_AVG_REBOUND_COL || col == GRID_STRENGTH_COL) continue;
      const QString& value = lines[i][j];
      const S_Typed_Reading typed = typed_reading(qstring_to_utf8(value));
      if (col > GRID_STRENGTH_COL) {
        refused = refused_past_readings(row, value);
        break;
      }
      if (typed.verdict != S_Typed_Reading::Verdict::Accepted) {
        refused = refused_reading(row, col - GRID_NUMBER_COL, value);
        break;
      }
      while (static_cast<int>(component->get_area_count()) < row && component->add_area()) changed = true;
      if (static_cast<int>(component->get_area_count()) < row) {
        refused = refused_past_areas(row);
        break;
      }
      uint8_t& reading =
          component->areas[static_cast<size_t>(row - 1)].readings[col - GRID_FIRST_READING_COL];
      changed = changed || reading != typed.value;
      reading = typed.value;
    }
  }
  if (changed) {
    Mark_Stale(*component);
    Show_Component_Areas(component);
    Component_Panel->Areas_Number->setText(QString::number(component->get_area_count()));
    Push_Step(std::move(step));
  }
  if (!refused.isEmpty()) services.information(refused);
}
