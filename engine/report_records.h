// The records a report is built from, as the report's data hands them to the
// engine: per record, each field's text and, where that text shows a number,
// the number (which a chart draws).
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

struct Report_Value {
  QString text;
  std::optional<double> number;
  bool operator==(const Report_Value&) const = default;
};

// One record: its fields' values by field name; a field it lacks is empty.
using Report_Record = std::map<QString, Report_Value>;
using Report_Records = std::vector<Report_Record>;

// A record as the layout reads it: the values by the template's field index.
using Report_Row = std::vector<Report_Value>;

// The records by the field names of a template (its field indices); a value
// of a field the template does not use is left out.
std::vector<Report_Row> report_rows(const Report_Records& records, const QStringList& field_names);
