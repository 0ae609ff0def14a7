#include "engine/report_records.h"

std::vector<Report_Row> report_rows(const Report_Records& records, const QStringList& field_names) {
  std::vector<Report_Row> rows;
  rows.reserve(records.size());
  for (const Report_Record& record : records) {
    Report_Row& row = rows.emplace_back(field_names.size());
    for (qsizetype i = 0; i < field_names.size(); ++i) {
      const auto value = record.find(field_names[i]);
      if (value != record.end()) row[i] = value->second;
    }
  }
  return rows;
}
