#include "component_fields.h"

#include <algorithm>

namespace {

using Kind = Component_Field::Kind;

constexpr Component_Field text(S_String R_Component::*member, const char* key, const char* report,
                               const char* header, int file, int column) {
  return {Kind::text, member, nullptr, key, report, header, file, column, false, 0};
}

constexpr Component_Field result(float R_Component::*member, const char* key, const char* name, int file,
                                 int column, bool bounded, int decimals) {
  return {Kind::result, nullptr, member, key, name, name, file, column, bounded, decimals};
}

constexpr Component_Field other(Kind kind, const char* key, const char* report, const char* header, int file,
                                int column) {
  return {kind, nullptr, nullptr, key, report, header, file, column, false, 0};
}

Component_Field_Order ordered_by(int Component_Field::*place) {
  Component_Field_Order order;
  for (int i = 0; i < COMPONENT_FIELD_COUNT; ++i) order[i] = &COMPONENT_FIELDS[i];
  std::sort(order.begin(), order.end(),
            [place](const Component_Field* a, const Component_Field* b) { return a->*place < b->*place; });
  return order;
}

}  // namespace

const Component_Field COMPONENT_FIELDS[COMPONENT_FIELD_COUNT] = {
    text(&R_Component::component_name, "component_name", "构件名称", "构件名称", 0, 0),
    text(&R_Component::component_date, "component_date", "检测日期", "检测日期", 1, 2),
    text(&R_Component::produced_date, "produced_date", "生产日期", "生产日期", 2, 3),
    text(&R_Component::bak_info, "bak_info", "备注信息", "备注", 3, 14),
    other(Kind::grade, "strength_grade", "强度等级", "强度等级", 13, 1),
    result(&R_Component::strength_avg, "strength_avg", "强度平均值", 9, 5, false, 1),
    result(&R_Component::strength_min, "strength_min", "强度最小值", 12, 7, true, 1),
    result(&R_Component::strength_sd, "strength_sd", "强度标准差", 10, 6, false, 2),
    result(&R_Component::strength_e, "strength_e", "强度推定值", 11, 8, true, 1),
    text(&R_Component::device_type, "device_type", "仪器型号", "仪器型号", 4, 9),
    text(&R_Component::device_num, "device_num", "仪器编号", "仪器编号", 5, 10),
    text(&R_Component::tester, "tester", "测试人员", "测试人员", 6, 11),
    text(&R_Component::certificate_serial, "certificate_serial", "上岗证号", "上岗证号", 7, 12),
    text(&R_Component::examine_basis, "examine_basis", "检测依据", "检测依据", 8, 13),
    other(Kind::area_count, "area_count", "测区数", "测区数", 14, 4),
    other(Kind::tick, "checked", nullptr, "批处理", 15, 15),
};

const Component_Field_Order& component_fields_in_file_order() {
  static const Component_Field_Order order = ordered_by(&Component_Field::file_place);
  return order;
}

const Component_Field_Order& component_fields_in_export_order() {
  static const Component_Field_Order order = ordered_by(&Component_Field::export_place);
  return order;
}
