#include "area_grid_model.h"

#include <algorithm>
#include <array>

#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "main_form_columns.h"
#include "model/r_component.h"

namespace {

// The heading row, prepared once.
const std::array<QString, GRID_COLUMNS>& headings() {
  static const std::array<QString, GRID_COLUMNS> h = [] {
    std::array<QString, GRID_COLUMNS> texts;
    for (int c = GRID_NUMBER_COL; c <= GRID_LAST_READING_COL; ++c)
      texts[static_cast<size_t>(c)] = QString::number(c);
    texts[GRID_AVG_REBOUND_COL] = QStringLiteral("平均\n回弹");
    texts[GRID_STRENGTH_COL] = QStringLiteral("换算\n强度");
    return texts;
  }();
  return h;
}

}  // namespace

Area_Grid_Model::Area_Grid_Model(QObject* parent) : S_Grid_Model(parent) {}

void Area_Grid_Model::show(const R_Component* component, bool stale) {
  component_ = component;
  stale_ = stale;
  refresh();
}

void Area_Grid_Model::refresh() {
  const int wanted = rows_wanted();
  if (wanted < rows_) {
    beginRemoveRows(QModelIndex(), wanted, rows_ - 1);
    rows_ = wanted;
    endRemoveRows();
  } else if (wanted > rows_) {
    beginInsertRows(QModelIndex(), rows_, wanted - 1);
    rows_ = wanted;
    endInsertRows();
  }
  show_all_stored();
}

void Area_Grid_Model::set_stale(bool stale) {
  if (stale_ == stale) return;
  stale_ = stale;
  for (int col : {GRID_AVG_REBOUND_COL, GRID_STRENGTH_COL})
    emit dataChanged(index(0, col - 1), index(rows_ - 1, col - 1), {Qt::ForegroundRole});
}

int Area_Grid_Model::rows_wanted() const {
  return component_ ? std::max(1, static_cast<int>(component_->get_area_count())) : 1;
}

int Area_Grid_Model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int Area_Grid_Model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : GRID_COLUMNS - 1;
}

bool Area_Grid_Model::col_greyed(int col) const {
  return stale_ && (col == GRID_AVG_REBOUND_COL || col == GRID_STRENGTH_COL);
}

QString Area_Grid_Model::stored_cell(int col, int row) const {
  if (row == 0) return col >= 0 && col < GRID_COLUMNS ? headings()[static_cast<size_t>(col)] : QString();
  if (!component_ || row > static_cast<int>(component_->get_area_count())) return QString();
  const R_Area& area = component_->areas[static_cast<size_t>(row - 1)];
  if (col == GRID_NUMBER_COL) return QString::number(row);
  if (col <= GRID_LAST_READING_COL) return QString::number(area.readings[col - GRID_FIRST_READING_COL]);
  if (col == GRID_AVG_REBOUND_COL) return utf8_to_qstring(avg_rebound_text(area.avg_rebound));
  if (col == GRID_STRENGTH_COL) return utf8_to_qstring(strength_text(area.strength));
  return QString();
}
