#include "export/row_progress.h"

#include <algorithm>
#include <utility>

#include "model/rebound_project.h"

size_t area_rows(const Rebound_Project& project) {
  size_t rows = 0;
  for (uint32_t i = 0; i < project.component_count(); ++i)
    rows += std::min<size_t>(project.component(static_cast<int32_t>(i))->get_area_count(), MAX_AREAS);
  return rows;
}

Export_Table Row_Progress::counted(Export_Table table) {
  if (!progress_) return table;
  table.for_each_row = [this, walk = std::move(table.for_each_row)](
                           const std::function<bool(const Export_Table::Row&)>& sink) {
    // Once stopped, every later walk stops at its first row.
    return walk([&](const Export_Table::Row& row) {
      if (stopped_ || !sink(row)) return false;
      done_ = std::min(done_ + 1, total_);
      stopped_ = !go_on(progress_, done_, total_);
      return !stopped_;
    });
  };
  return table;
}
