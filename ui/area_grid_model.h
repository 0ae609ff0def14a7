// Area_Grid_Model: the test-area grid of the main window over the shown
// component itself: a row per test area with its number, its 16 readings and
// its two derived values, read from the component whenever they are painted.
// A component without areas, or none, shows one row of empty cells.
#pragma once

#include "s_string_grid.h"

class R_Component;

class Area_Grid_Model : public S_Grid_Model {
  Q_OBJECT

 public:
  explicit Area_Grid_Model(QObject* parent);

  // Shows the component (none: one empty row); stale greys the derived
  // columns. The component must outlive the showing, or be replaced first.
  void show(const R_Component* component, bool stale);
  // The shown component's areas or readings changed: the rows follow its
  // area count and every cell shows what it holds.
  void refresh();
  void set_stale(bool stale);
  const R_Component* component() const { return component_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool col_greyed(int col) const override;

 protected:
  QString stored_cell(int col, int row) const override;

 private:
  // The rows of cells for the shown component: its areas, at least one.
  int rows_wanted() const;

  const R_Component* component_ = nullptr;
  bool stale_ = false;
  int rows_ = 1;
};
