#include "project_json.h"

#include "cli_json.h"
#include "cli_output.h"
#include "evaluation/caculate2.h"
#include "model/component_fields.h"
#include "model/rebound_project.h"

namespace {

Cli_Json area_json(const R_Area& area) {
  Cli_Json readings = Cli_Json::array();
  for (uint8_t reading : area.readings) readings.push_back(static_cast<unsigned>(reading));
  Cli_Json json;
  json["readings"] = std::move(readings);
  json["avg_rebound"] = area.avg_rebound;
  json["strength"] = area.strength;
  // The texts of the grid's columns 17 and 18.
  json["texts"] = {{"avg_rebound", avg_rebound_text(area.avg_rebound)},
                   {"strength", strength_text(area.strength)}};
  return json;
}

Cli_Json component_json(const R_Component& component) {
  Cli_Json json;
  Cli_Json texts;  // the texts of the component panel's results
  for (const Component_Field& field : COMPONENT_FIELDS) {
    switch (field.kind) {
      case Component_Field::Kind::text:
        json[field.key] = (component.*field.text).utf8();
        break;
      case Component_Field::Kind::grade:
        json[field.key] = component.strength_grade;
        break;
      case Component_Field::Kind::result:
        json[field.key] = component.*field.result;
        texts[field.key] = result_text(component.*field.result, field.bounded, field.decimals);
        break;
      case Component_Field::Kind::area_count:
        json[field.key] = component.get_area_count();
        break;
      case Component_Field::Kind::tick:
        json[field.key] = static_cast<unsigned>(component.checked);
        break;
    }
  }
  Cli_Json areas = Cli_Json::array();
  for (const R_Area& area : component.areas) areas.push_back(area_json(area));
  json["areas"] = std::move(areas);
  json["texts"] = std::move(texts);
  return json;
}

}  // namespace

void print_project_json(const Rebound_Project& project) {
  Cli_Json texts = Cli_Json::object();
  for (const Project_Text& text : PROJECT_TEXTS) texts[text.name] = (project.*text.text).utf8();
  // The document {"project":{...},"components":[{...},...]}, written in pieces.
  write_output(R"({"project":)" + json_text(texts) + R"(,"components":[)");
  for (size_t i = 0; i < project.components.size(); ++i)
    write_output((i > 0 ? "," : "") + json_text(component_json(*project.components[i])));
  write_output("]}\n");
}
