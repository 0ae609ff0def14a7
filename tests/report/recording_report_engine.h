// A report engine for the tests: a load can be told to fail, and the records
// of every report it is given are kept.
#pragma once

#include <QString>
#include <vector>

#include "engine/report_engine.h"

class Recording_Report_Engine : public Report_Engine {
 public:
  using Value = Report_Value;
  using Record = Report_Record;
  using Report = Report_Records;

  // A value that shows a whole number.
  static Value integer(int32_t n) { return {QString::number(n), static_cast<double>(n)}; }
  // A value that is only a text.
  static Value text(const QString& text) { return {text, std::nullopt}; }

  // When set, every load fails.
  bool fail_load = false;
  // The warning of every successful load.
  QString warning;

  std::vector<QString> loaded_paths;
  std::vector<Report> reports;

  bool load_from_file(const QString& path) override {
    loaded_paths.push_back(path);
    if (fail_load) {
      error_ = QStringLiteral("line 1: not a template");
      return false;
    }
    error_.clear();
    return true;
  }
  QString last_error() const override { return error_; }
  QString last_warning() const override { return warning; }

  void set_records(const Report_Records& records) override { reports.push_back(records); }

  bool paint(QPainter&, QPagedPaintDevice&) override { return true; }
  int page_count() const override { return 1; }

 private:
  QString error_;
};
