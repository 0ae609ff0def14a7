#include "export_tables.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "evaluation/batch_rules.h"
#include "evaluation/caculate2.h"
#include "evaluation/s_float_text.h"
#include "model/component_fields.h"
#include "model/rebound_project.h"

namespace {

Export_Cell text_cell(std::string text) { return {std::move(text), std::nullopt}; }
Export_Cell gbk_cell(const S_String& text) { return text_cell(text.utf8()); }
Export_Cell count_cell(uint32_t n) { return {std::to_string(n), static_cast<double>(n)}; }

// A float32 value as the window shows it: its figure where the window shows
// one (and it is finite), otherwise the text the window shows in its place.
Export_Cell value_cell(float x, bool shown_as_figure, const std::string& window_text) {
  if (!shown_as_figure || !std::isfinite(x)) return text_cell(window_text);
  std::string text = float_text(x);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return {std::move(text), number};
}

// The cell of a text that the window shows: a figure where the text is one.
Export_Cell shown_cell(float x, const std::string& window_text) {
  double shown = 0;
  const char* end = window_text.data() + window_text.size();
  const auto [at, error] = std::from_chars(window_text.data(), end, shown);
  return value_cell(x, error == std::errc() && at == end, window_text);
}

// One field of a component as the window shows it.
Export_Cell component_cell(const R_Component& c, const Component_Field& field) {
  switch (field.kind) {
    case Component_Field::Kind::text:
      return gbk_cell(c.*field.text);
    case Component_Field::Kind::grade:
      return text_cell(strength_grade_text(c.strength_grade));
    case Component_Field::Kind::result: {
      const float x = c.*field.result;
      return value_cell(x, field.bounded ? strength_shown_as_number(x) : shows_statistic_figure(x),
                        result_text(x, field.bounded, field.decimals));
    }
    case Component_Field::Kind::area_count:
      return count_cell(c.get_area_count());
    case Component_Field::Kind::tick:
      break;
  }
  return text_cell(c.is_checked() ? "是" : "否");
}

// An export asks nothing: it goes on where the window would ask, and keeps
// the message where the run ends.
class Export_Batch_Dialogue : public Batch_Dialogue {
 public:
  void inform(const std::string& message) override { shown = message; }
  bool ask_yes_no(const std::string&) override { return true; }
  std::string shown;
};

}  // namespace

Export_Table component_table(const Rebound_Project& project) {
  std::vector<Export_Column> columns = {{"序号", 0}};
  for (const Component_Field* field : component_fields_in_export_order())
    columns.push_back({field->export_header, field->decimals});
  return {"构件", std::move(columns), [&project](const std::function<bool(const Export_Table::Row&)>& sink) {
            Export_Table::Row row;
            for (uint32_t i = 0; i < project.component_count(); ++i) {
              const R_Component& c = *project.component(static_cast<int32_t>(i));
              row = {count_cell(i + 1)};
              for (const Component_Field* field : component_fields_in_export_order())
                row.push_back(component_cell(c, *field));
              if (!sink(row)) return false;
            }
            return true;
          }};
}

Export_Table area_table(const Rebound_Project& project) {
  std::vector<Export_Column> columns = {{"构件序号", 0}, {"构件名称", 0}, {"测区", 0}};
  for (int r = 1; r <= READINGS_PER_AREA; ++r) columns.push_back({std::to_string(r), 0});
  columns.push_back({"平均回弹", 1});
  columns.push_back({"换算强度", 1});
  return {"测区", std::move(columns), [&project](const std::function<bool(const Export_Table::Row&)>& sink) {
            Export_Table::Row row;
            for (uint32_t i = 0; i < project.component_count(); ++i) {
              const R_Component& c = *project.component(static_cast<int32_t>(i));
              const Export_Cell name = gbk_cell(c.component_name);
              for (uint32_t a = 0; a < c.get_area_count(); ++a) {
                const R_Area& area = c.areas[a];
                row = {count_cell(i + 1), name, count_cell(a + 1)};
                for (const uint8_t reading : area.readings) row.push_back(count_cell(reading));
                row.push_back(value_cell(area.avg_rebound, true, avg_rebound_text(area.avg_rebound)));
                row.push_back(value_cell(area.strength, strength_shown_as_number(area.strength),
                                         strength_text(area.strength)));
                if (!sink(row)) return false;
              }
            }
            return true;
          }};
}

Export_Table batch_table(const Rebound_Project& project) {
  return {"批处理",
          {{"构件数", 0},
           {"测区数", 0},
           {"测区强度平均值", 1},
           {"测区强度标准差", 2},
           {"测区强度最小值", 1},
           {"批构件强度推定值", 1},
           {"按批判定", 0}},
          [&project](const std::function<bool(const Export_Table::Row&)>& sink) {
            Export_Batch_Dialogue dialogue;
            const std::optional<Batch_Result> batch = batch_statistics(project, dialogue);
            const Export_Cell ticked = count_cell(project.checked_count());
            if (!batch)
              return sink({ticked, text_cell(""), text_cell(""), text_cell(""), text_cell(""), text_cell(""),
                           text_cell(dialogue.shown)});
            const Strength_Statistics& s = batch->statistics;
            const Statistics_Texts texts = batch_texts(*batch);
            return sink({ticked, count_cell(batch->n), shown_cell(s.mean, texts.avg),
                         shown_cell(s.sd, texts.sd), shown_cell(s.min, texts.min), shown_cell(s.e, texts.e),
                         text_cell(judge_batch(project, *batch).line)});
          }};
}
