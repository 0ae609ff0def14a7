#include "component_list_model.h"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "engine/s_qt_text.h"
#include "main_form_columns.h"
#include "model/rebound_project.h"
#include "stale_components.h"

namespace {

const QColor STALE_ROW_COLOUR(255, 228, 181);
const QColor STALE_MARK_COLOUR(230, 120, 0);
constexpr int STALE_MARK_SIZE = 10;

// A dot before the name, seen also in the selected row, whose colour hides
// the tint.
const QIcon& stale_mark() {
  static const QIcon mark = [] {
    QPixmap dot(STALE_MARK_SIZE, STALE_MARK_SIZE);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(STALE_MARK_COLOUR);
    painter.drawEllipse(1, 1, STALE_MARK_SIZE - 2, STALE_MARK_SIZE - 2);
    return QIcon(dot);
  }();
  return mark;
}

}  // namespace

Component_List_Model::Component_List_Model(const Rebound_Project& project, const Stale_Components& stale,
                                           QObject* parent)
    : QAbstractTableModel(parent), project_(project), stale_(stale) {}

void Component_List_Model::reset() {
  beginResetModel();
  rows_ = static_cast<int>(project_.component_count());
  endResetModel();
}

void Component_List_Model::row_changed(int row) {
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, LIST_COLUMNS - 1));
}

void Component_List_Model::ticks_changed() {
  if (rowCount() > 0) emit dataChanged(index(0, LIST_NUMBER), index(rowCount() - 1, LIST_NUMBER));
}

int Component_List_Model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int Component_List_Model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : LIST_COLUMNS;
}

QVariant Component_List_Model::data(const QModelIndex& index, int role) const {
  const R_Component* component = index.isValid() ? project_.component(index.row()) : nullptr;
  if (!component) return {};
  const int column = index.column();
  const bool stale = stale_.contains(*component);
  switch (role) {
    case Qt::DisplayRole:
      if (column == LIST_NUMBER) return QString::number(index.row() + 1);
      return to_qstring(column == LIST_NAME ? component->component_name : component->component_date);
    case Qt::CheckStateRole:
      if (column == LIST_NUMBER) return component->is_checked() ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole:
      if (column != LIST_NUMBER) return int(Qt::AlignCenter);
      return {};
    case Qt::BackgroundRole:
      if (stale) return QBrush(STALE_ROW_COLOUR);
      return {};
    case Qt::ToolTipRole:
      if (stale) return QStringLiteral("测区数据已修改，尚未重新计算");
      return {};
    case Qt::DecorationRole:
      if (stale && column == LIST_NAME) return stale_mark();
      return {};
    default:
      return {};
  }
}

bool Component_List_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != LIST_NUMBER || role != Qt::CheckStateRole) return false;
  emit tick_set(index.row(), value.toInt() == Qt::Checked);
  return true;
}

QVariant Component_List_Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    switch (section) {
      case LIST_NUMBER:
        return QStringLiteral("序号");
      case LIST_NAME:
        return QStringLiteral("构件名称");
      case LIST_DATE:
        return QStringLiteral("日期");
      default:
        return {};
    }
  }
  if (role == Qt::TextAlignmentRole && section == LIST_NUMBER) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags Component_List_Model::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == LIST_NUMBER) f |= Qt::ItemIsUserCheckable;
  return f;
}
