// The progress of an export, counted in table rows: the rows that the tables
// hand to a writer, against the rows they hold times the walks the writer
// makes over each. A walk stops as soon as the progress says so, which fails
// the write, so that the safe replacing write drops what it had written.
#pragma once

#include <cstddef>

#include "export/export_tables.h"
#include "model/s_progress.h"

class Rebound_Project;

// The rows of the "测区" table: one per test area in use.
size_t area_rows(const Rebound_Project& project);

class Row_Progress {
 public:
  // The progress must outlive the tables counted.
  Row_Progress(const S_Progress& progress, size_t total) : progress_(progress), total_(total) {}

  // The table, its walks counted.
  Export_Table counted(Export_Table table);

 private:
  const S_Progress& progress_;
  size_t total_;
  size_t done_ = 0;
  bool stopped_ = false;
};
