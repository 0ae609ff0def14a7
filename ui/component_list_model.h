// Component_List_Model: the component list of the main window over the
// project itself: a row per component with its number and tick, its name
// and its date, tinted and marked while its figures are stale. The rows read
// the project when they are painted; nothing is copied to keep in step.
#pragma once

#include <QAbstractTableModel>

class Rebound_Project;
class Stale_Components;

class Component_List_Model : public QAbstractTableModel {
  Q_OBJECT

 public:
  Component_List_Model(const Rebound_Project& project, const Stale_Components& stale, QObject* parent);

  // The project's components changed in number or order: the rows are read
  // anew. Until then the list keeps its number of rows, so that the view and
  // the model never disagree about it.
  void reset();
  // The component of the row is shown again (its texts, tick and mark).
  void row_changed(int row);
  // Every row's tick is shown again.
  void ticks_changed();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The user set the row's tick; the window stores it.
  void tick_set(int row, bool ticked);

 private:
  const Rebound_Project& project_;
  const Stale_Components& stale_;
  int rows_ = 0;
};
