#include "report_data.h"

#include <QLatin1StringView>
#include <cstdio>
#include <string>

#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "model/component_fields.h"
#include "model/rebound_project.h"

const char* const REPORT_FIELD_NAMES[REPORT_FIELD_COUNT] = {
    "工程名称",     "工程地址", "施工单位", "施工日期",   "委托单位",   "委托日期",       "设计单位",
    "报告日期",     "监理单位", "报告编号", "监督单位",   "检测编号",   "混凝土生产单位", "检测单位",
    "检测单位地址", "资质证号", "测试人员", "检测环境",   "上岗证号",   "检测原因",       "邮编",
    "检测依据",     "电话",     "仪器型号", "仪器编号",   "传真",       "序号",           "构件名称",
    "强度等级",     "检测日期", "生产日期", "强度平均值", "强度最小值", "强度标准差",     "强度推定值",
    "备注信息",     "测区数",   "测区值",   "平均回弹值", "修正后强度",
};

namespace {

QString name(const char* utf8) { return utf8_to_qstring(utf8); }

Report_Value text_value(const QString& text) { return {text, std::nullopt}; }

Report_Value integer_value(int64_t value) { return {QString::number(value), static_cast<double>(value)}; }

// A number as the report shows it (with its decimals), followed by unit;
// the number held is the one shown.
Report_Value number_value(int decimals, double value, const char* unit = "") {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  const QString shown = QString::fromLatin1(buffer);
  return {shown + QLatin1StringView(unit), shown.toDouble()};
}

// A minimum, estimated value or area strength: the bounded text of the grid,
// with the unit where it is a number.
Report_Value bounded_strength_value(float value) {
  if (strength_shown_as_number(value)) return number_value(1, value, " MPa");
  return text_value(utf8_to_qstring(strength_text(value)));
}

// A component's stored result: bounded as an area's strength, or a mean
// (exactly 0 is "-.-"), with its decimals and the unit. Not display-rounded:
// a report shows the value stored.
Report_Value result_value(const Component_Field& field, float value) {
  if (field.bounded) return bounded_strength_value(value);
  if (value == 0.0f) return text_value(QStringLiteral("-.-"));
  return number_value(field.decimals, value, " MPa");
}

// The readings, each preceded by one blank.
QString readings_text(const uint8_t (&readings)[READINGS_PER_AREA]) {
  QString text;
  for (uint8_t reading : readings) text += QLatin1Char(' ') + QString::number(reading);
  return text;
}

}  // namespace

QStringList report_field_names() {
  QStringList names;
  for (const char* field : REPORT_FIELD_NAMES) names.append(name(field));
  return names;
}

Report_Record Fill_Project_Fields(const Rebound_Project& project) {
  Report_Record record;
  for (const Project_Text& field : PROJECT_TEXTS) {
    if (field.report_field) record[name(field.report_field)] = text_value(to_qstring(project.*field.text));
  }
  return record;
}

Report_Record Fill_Component_Fields(const R_Component& c, int32_t serial) {
  Report_Record record;
  record[name("序号")] = integer_value(serial);
  for (const Component_Field& field : COMPONENT_FIELDS) {
    if (!field.report_field) continue;
    Report_Value& value = record[name(field.report_field)];
    switch (field.kind) {
      case Component_Field::Kind::text:
        value = text_value(to_qstring(c.*field.text));
        break;
      case Component_Field::Kind::grade:
        value = text_value(utf8_to_qstring(strength_grade_text(c.strength_grade)));
        break;
      case Component_Field::Kind::result:
        value = result_value(field, c.*field.result);
        break;
      case Component_Field::Kind::area_count:
        value = integer_value(c.get_area_count());
        break;
      case Component_Field::Kind::tick:
        break;
    }
  }
  return record;
}

Report_Record Fill_Area_Fields(const R_Area& area, int32_t serial) {
  Report_Record record;
  record[name("序号")] = integer_value(serial);
  record[name("测区值")] = text_value(readings_text(area.readings));
  record[name("平均回弹值")] = number_value(1, area.avg_rebound);
  record[name("修正后强度")] = bounded_strength_value(area.strength);
  return record;
}

Report_Records component_report_records(const Rebound_Project& project) {
  Report_Records records;
  for (uint32_t n = 0; n < project.component_count(); ++n) {
    const R_Component& component = *project.component(static_cast<int32_t>(n));
    if (component.is_checked())
      records.push_back(Fill_Component_Fields(component, static_cast<int32_t>(n + 1)));
  }
  if (!records.empty()) records.front().merge(Fill_Project_Fields(project));
  return records;
}

Report_Records area_report_records(const Rebound_Project& project, const R_Component& component) {
  Report_Records records;
  for (uint32_t n = 0; n < component.get_area_count(); ++n)
    records.push_back(Fill_Area_Fields(component.areas[n], static_cast<int32_t>(n + 1)));
  // The first record carries the component and the project, for the
  // report's header.
  if (!records.empty()) {
    records.front().merge(Fill_Component_Fields(component, 1));
    records.front().merge(Fill_Project_Fields(project));
  }
  return records;
}
