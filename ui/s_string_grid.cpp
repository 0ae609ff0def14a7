#include "s_string_grid.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

QString S_Grid_Model::cell(int col, int row) const {
  if (col < 0 || col >= col_count() || row < 0 || row >= row_count()) return QString();
  if (typed_shown_ && col == typed_col_ && row == typed_row_) return typed_;
  return stored_cell(col, row);
}

void S_Grid_Model::show_typed(int col, int row, const QString& text) {
  if (typed_shown_ && (col != typed_col_ || row != typed_row_)) show_stored(typed_col_, typed_row_);
  if (typed_shown_ && typed_ == text) return;
  typed_shown_ = true;
  typed_col_ = col;
  typed_row_ = row;
  typed_ = text;
  cell_changed(col, row);
}

void S_Grid_Model::show_stored(int col, int row) {
  if (!typed_shown_ || col != typed_col_ || row != typed_row_) return;
  typed_shown_ = false;
  typed_.clear();
  cell_changed(col, row);
}

void S_Grid_Model::show_all_stored() {
  typed_shown_ = false;
  typed_.clear();
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::ForegroundRole});
  emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
}

void S_Grid_Model::cell_changed(int col, int row) {
  if (row < 1 || col < 1 || row >= row_count() || col >= col_count()) return;
  const QModelIndex at = index(row - 1, col - 1);
  emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

QVariant S_Grid_Model::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return cell(index.column() + 1, index.row() + 1);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::ForegroundRole && col_greyed(index.column() + 1)) return QColor(Qt::gray);
  return {};
}

bool S_Grid_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  show_typed(index.column() + 1, index.row() + 1, value.toString());
  return true;
}

QVariant S_Grid_Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole) {
    return orientation == Qt::Horizontal ? stored_cell(section + 1, 0) : stored_cell(0, section + 1);
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

Qt::ItemFlags S_Grid_Model::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

S_Grid_Cell_Delegate::S_Grid_Cell_Delegate(S_String_Grid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* S_Grid_Cell_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor->setAlignment(Qt::AlignCenter);
  grid_.editor_opened(index);
  const QPersistentModelIndex at(index);
  connect(editor, &QLineEdit::textEdited, &grid_, [this, at](const QString& text) {
    if (at.isValid()) grid_.editor_text(at, text);
  });
  return editor;
}

void S_Grid_Cell_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The cell's text changes under an open editor when a change handler
  // rewrites it; an equal text is left alone so that the caret stays.
  auto* line = static_cast<QLineEdit*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  if (line->text() != text) line->setText(text);
}

void S_Grid_Cell_Delegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                        const QModelIndex& index) const {
  grid_.editor_text(index, static_cast<QLineEdit*>(editor)->text());
}

bool S_Grid_Cell_Delegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        grid_.enter_in_editor(editor);
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        // The arrows move between the cells, not the caret in the text.
        QCoreApplication::sendEvent(&grid_, event);
        return true;
      default:
        break;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

S_String_Grid::S_String_Grid(S_Grid_Model& model, QWidget* parent) : QTableView(parent), model_(model) {
  setModel(&model_);
  setItemDelegate(new S_Grid_Cell_Delegate(*this));
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setWordWrap(false);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Narrow columns of two or three digits keep the widths they are given.
  horizontalHeader()->setMinimumSectionSize(16);
  // Below the last row and right of the last column the grid shows its
  // background, not the heading colour.
  for (QHeaderView* header : {verticalHeader(), horizontalHeader()}) {
    QPalette empty_area = header->palette();
    empty_area.setColor(QPalette::Window, empty_area.color(QPalette::Base));
    header->setPalette(empty_area);
  }
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
}

void S_String_Grid::set_col_width(int col, int width) {
  if (col == 0) {
    verticalHeader()->setFixedWidth(width);
  } else {
    setColumnWidth(col - 1, width);
  }
}

void S_String_Grid::set_default_row_height(int height) {
  verticalHeader()->setDefaultSectionSize(height);
  verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
}

int S_String_Grid::col() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? at.column() + 1 : 0;
}

int S_String_Grid::row() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? at.row() + 1 : 0;
}

void S_String_Grid::set_current(int col, int row) {
  const QModelIndex at = model_.index(row - 1, col - 1);
  if (at.isValid() && at != currentIndex()) setCurrentIndex(at);
}

QLineEdit* S_String_Grid::cell_editor() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? qobject_cast<QLineEdit*>(indexWidget(at)) : nullptr;
}

void S_String_Grid::editor_opened(const QModelIndex& index) { edited_ = index; }

void S_String_Grid::enter_in_editor(QWidget* editor) {
  const QPersistentModelIndex at = edited_;
  emit itemDelegate()->commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (at.isValid() && currentIndex() == at) emit enter_pressed(at.column() + 1, at.row() + 1);
}

void S_String_Grid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (currentIndex().isValid()) emit enter_pressed(col(), row());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void S_String_Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab and Shift+Tab in the editor leave the grid instead of editing the
  // next or previous cell.
  const bool to_next = hint == QAbstractItemDelegate::EditNextItem;
  const bool leaving = to_next || hint == QAbstractItemDelegate::EditPreviousItem;
  // The delegate takes the editor's text before it asks to close it (on Tab,
  // or when the editor loses the focus). Where the owner took that text as a
  // reading and moved the current cell on, the move has closed the editor
  // already; it is not closed twice.
  const QPersistentModelIndex at = edited_;
  if (at.isValid() && indexWidget(at) == editor) {
    edited_ = QPersistentModelIndex();
    QTableView::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    emit editor_closed(at.column() + 1, at.row() + 1);
  }
  if (leaving) focusNextPrevChild(to_next);
}

void S_String_Grid::editor_text(const QModelIndex& index, const QString& text) {
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  model_.show_typed(col, row, text);
  emit edit_text_set(col, row, text);
}

bool S_String_Grid::eventFilter(QObject* watched, QEvent* event) {
  // The corner button is the heading cell of the fixed column: it shows that
  // cell's text like the other heading cells.
  auto* corner = qobject_cast<QAbstractButton*>(watched);
  if (corner && event->type() == QEvent::Paint) {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = cell(0, 0);
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}
