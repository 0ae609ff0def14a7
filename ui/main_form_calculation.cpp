// Stale figures and calculating many components: a component whose readings
// or test areas changed since its last calculation is marked in the list and
// its derived grid columns are greyed; commands that put out the ticked
// components' figures offer to calculate the stale ones first; "计算全部构件"
// calculates the ticked components, or all of them.
#include <QStringList>
#include <algorithm>
#include <memory>

#include "area_grid_model.h"
#include "component_list_model.h"
#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "main_form_columns.h"
#include "main_form_unit.h"
#include "s_string_grid.h"
#include "ui/ui_services.h"

namespace {

QString stale_question(size_t count) {
  return QStringLiteral("有%1个构件的测区数据已修改，尚未重新计算，是否先计算？").arg(count);
}

// The component's number in the list, counted from 1.
qsizetype project_number(const Rebound_Project& project, const R_Component& component) {
  const auto& all = project.components;
  return std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == &component; }) -
         all.begin() + 1;
}

}  // namespace

void TMain_Form::Mark_Stale(const R_Component& component) {
  stale.mark(component);
  Project_Changed();
  if (&component == current_component()) Show_Stale_Mark(current_item);
}

void TMain_Form::Show_Stale_Mark(int row) {
  const R_Component* component = project.component(row);
  if (!component) return;
  list_model_->row_changed(row);
  if (row == current_item) grid_model_->set_stale(stale.contains(*component));
}

bool TMain_Form::Calculate_Stale_Ticked() {
  const std::vector<R_Component*> ticked = stale.ticked(project);
  if (ticked.empty()) return true;
  switch (services.ask_yes_no_cancel(stale_question(ticked.size()))) {
    case UI_Services::Answer::Cancel:
      return false;
    case UI_Services::Answer::No:
      return true;
    case UI_Services::Answer::Yes:
      Calculate_Components(ticked, QStringLiteral("计算构件"));
      return true;
  }
  return true;
}

void TMain_Form::Caculate_All_ActExecute() {
  std::vector<R_Component*> chosen;
  for (const auto& component : project.components) {
    if (component->is_checked()) chosen.push_back(component.get());
  }
  if (chosen.empty()) {
    for (const auto& component : project.components) chosen.push_back(component.get());
  }
  if (chosen.empty()) {
    services.information(QStringLiteral("没有可计算的构件"));
    return;
  }
  Calculate_Components(chosen, QStringLiteral("计算全部构件"));
}

void TMain_Form::Calculate_Components(const std::vector<R_Component*>& components, const QString& step_text) {
  auto step = std::make_unique<Areas_Step>(step_text, step_target_);
  for (R_Component* component : components) step->keep(*component);
  QStringList failed;
  std::unique_ptr<S_Progress_Display> shown = services.start_progress(QStringLiteral("正在计算构件……"));
  const S_Progress progress = shown->progress();
  // A cancelled run keeps the components calculated before it.
  size_t done = 0;
  for (; done < components.size() && go_on(progress, done, components.size()); ++done) {
    R_Component* component = components[done];
    if (calculate_component(*component)) {
      failed << QStringLiteral("%1（%2）")
                    .arg(project_number(project, *component))
                    .arg(to_qstring(component->component_name));
    } else {
      stale.clear(*component);
    }
  }
  go_on(progress, done, components.size());
  shown.reset();
  Push_Step(std::move(step));
  file_state.changed();
  Show_Project_Keeping_Current();
  if (!failed.isEmpty()) {
    services.information(QStringLiteral("以下%1个构件没有测区数据，未能计算：\n%2")
                             .arg(failed.size())
                             .arg(failed.join(QStringLiteral("、"))));
  }
}
