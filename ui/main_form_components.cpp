// The component list, the component panel and the component commands of
// the main window.
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "batch_panel.h"
#include "component_list_model.h"
#include "component_panel.h"
#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "main_form_columns.h"
#include "main_form_unit.h"
#include "model/s_messages.h"
#include "s_date_edit.h"
#include "ui/ui_services.h"

void TMain_Form::Component_ListSelectItem() {
  const QModelIndexList rows = Component_List->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  current_item = rows.first().row();
  const R_Component* component = project.component(current_item);
  if (!component) return;
  Component_Panel->show_component(*component);
  Show_Component_Areas(component);
}

void TMain_Form::Component_ListChange(int row, bool ticked) {
  if (closing || current_item < 0) return;
  R_Component* component = project.component(row);
  if (!component) return;
  if (ticked != component->is_checked()) {
    auto step = std::make_unique<Ticks_Step>(step_target_);
    component->set_checked(ticked ? 1 : 0);
    Push_Step(std::move(step));
    file_state.changed();
    list_model_->row_changed(row);
  }
  Show_Checked_Count();
}

void TMain_Form::Show_Checked_Count() {
  Batch_Panel->show_checked_count(project.checked_count(), project.component_count());
  Show_Tick_Box();
  Show_File_State();
}

void TMain_Form::Store_Component_Text(S_String R_Component::*field, const QString& text) {
  if (R_Component* component = current_component()) {
    auto step = std::make_unique<Field_Step>(step_target_, *component, field);
    (component->*field) = to_s_string(text);
    Push_Step(std::move(step));
    Project_Changed();
  }
}

void TMain_Form::Component_NameChange() {
  R_Component* component = current_component();
  if (!component) return;
  auto step = std::make_unique<Field_Step>(step_target_, *component, &R_Component::component_name);
  component->component_name = to_s_string(Component_Panel->Component_Name->text());
  Push_Step(std::move(step));
  list_model_->row_changed(current_item);
  Project_Changed();
}

void TMain_Form::Component_DateChange() {
  R_Component* component = current_component();
  if (!component) return;
  auto step = std::make_unique<Field_Step>(step_target_, *component, &R_Component::component_date);
  component->component_date.assign(Component_Panel->Component_Date->date_text());
  Push_Step(std::move(step));
  list_model_->row_changed(current_item);
  Project_Changed();
}

void TMain_Form::Produced_DateChange() {
  if (R_Component* component = current_component()) {
    auto step = std::make_unique<Field_Step>(step_target_, *component, &R_Component::produced_date);
    component->produced_date.assign(Component_Panel->Produced_Date->date_text());
    Push_Step(std::move(step));
    Project_Changed();
  }
}

void TMain_Form::Strength_Grade_CbChange(int index) {
  if (R_Component* component = current_component()) {
    auto step = std::make_unique<Field_Step>(step_target_, *component, &R_Component::strength_grade);
    component->strength_grade = index;
    Push_Step(std::move(step));
    Project_Changed();
  }
}

void TMain_Form::Bak_InfoChange() {
  Store_Component_Text(&R_Component::bak_info, Component_Panel->Bak_Info->text());
}

void TMain_Form::Examine_BasisChange() {
  Store_Component_Text(&R_Component::examine_basis, Component_Panel->Examine_Basis->text());
}

void TMain_Form::Device_TypeChange() {
  Store_Component_Text(&R_Component::device_type, Component_Panel->Device_Type->text());
}

void TMain_Form::Device_numChange() {
  Store_Component_Text(&R_Component::device_num, Component_Panel->Device_num->text());
}

void TMain_Form::TesterChange() {
  Store_Component_Text(&R_Component::tester, Component_Panel->Tester->text());
}

void TMain_Form::Certificate_SerialChange() {
  Store_Component_Text(&R_Component::certificate_serial, Component_Panel->Certificate_Serial->text());
}

void TMain_Form::Create_Component_ActExecute() {
  auto step = std::make_unique<Appended_Step>(QStringLiteral("新增构件"), step_target_);
  if (!project.new_component()) return;
  Push_Step(std::move(step));
  file_state.changed();
  Show_Project();
  // The new component, the last row, becomes the current one, and the
  // typing goes to its name (not to the list's search by the first letters).
  select_row(static_cast<int>(project.component_count()) - 1);
  Component_Panel->Component_Name->setFocus();
  Component_Panel->Component_Name->selectAll();
}

void TMain_Form::Remove_Component_ActExecute() {
  if (current_item < 0) return;
  Store_Project_Info();
  const int index = current_item;
  if (std::unique_ptr<R_Component> removed = take_component(project, index)) {
    Push_Step(std::make_unique<Removed_Step>(step_target_, index, std::move(removed)));
    file_state.changed();
    Show_Project();
  } else {
    services.information(utf8_to_qstring(message_text(COMPONENT_REMOVE_FAILED_MSG, index + 1)));
  }
}

void TMain_Form::Caculate_ActExecute() {
  if (current_item < 0) {
    services.information(utf8_to_qstring(message_text(NO_COMPONENT_CHOSEN_MSG)));
    return;
  }
  const int index = current_item;
  R_Component* component = project.component(index);
  if (!component) {
    services.information(utf8_to_qstring(message_text(NO_VALID_AREA_DATA_MSG)));
    return;
  }
  auto step = std::make_unique<Areas_Step>(QStringLiteral("计算构件"), step_target_);
  step->keep(*component);
  if (const char* message = calculate_component(*component)) {
    services.information(utf8_to_qstring(message_text(message)));
    return;
  }
  stale.clear(*component);
  Push_Step(std::move(step));
  file_state.changed();
  Show_Project_Keeping_Current();
}
