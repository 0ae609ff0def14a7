// The project commands of the main window: new project, open, save, import
// from the instrument, exit, and the commands that show a dialog or the
// manual.
#include <QCloseEvent>
#include <filesystem>
#include <optional>
#include <vector>

#include "about_form_unit.h"
#include "engine/s_qt_text.h"
#include "main_form_unit.h"
#include "manual_form.h"
#include "model/project_workflows.h"
#include "model/s_messages.h"
#include "permission_setting_form_unit.h"
#include "project_info_form_unit.h"
#include "report/installed_folders.h"
#include "settings/rebound_tester_config.h"
#include "ui/ui_services.h"

void TMain_Form::New_Project_ActExecute() {
  switch (services.ask_yes_no_cancel(utf8_to_qstring(message_text(SAVE_PROJECT_QUESTION)))) {
    case UI_Services::Answer::Cancel:
      return;
    case UI_Services::Answer::Yes:
      // A project that was to be saved but was not is kept.
      if (Save_Project() == Save_Result::Not_Saved) return;
      break;
    case UI_Services::Answer::No:
      break;
  }
  // A new project starts with nothing to undo.
  Undo_Stack->clear();
  project.clear();
  file_state.cleared();
  Show_Project();
  Clear_Component_Panel();
}

void TMain_Form::Open_ActExecute() {
  const QStringList paths = services.open_files(PROJECT_FILE_FILTER, true);
  if (paths.isEmpty()) return;
  Open_Project_File(qstring_to_path(paths.first()));
}

void TMain_Form::Open_Project_File(const std::filesystem::path& file) {
  // The file's components join those present: then the project holds more
  // than the file, and there is something to save.
  const bool merged = project.component_count() > 0 || file_state.modified();
  // Merged, the opened file is one step that can be undone; into an empty
  // project it starts afresh, with nothing to undo.
  auto step = std::make_unique<Appended_Step>(QStringLiteral("合并工程"), step_target_);
  if (!merged) Undo_Stack->clear();
  const std::optional<S_Failure> failed = open_project(project, file);
  if (merged) Push_Step(std::move(step));
  // The project equals the file only when it was read whole into an empty
  // one: then no step leads back to a state saved in the file.
  if (merged || failed) Undo_Stack->resetClean();
  if (failed) {
    services.information(utf8_to_qstring(failure_text(*failed)));
    file_state.changed();
  } else {
    file_state.opened(file, merged);
    Remember_Recent(file);
  }
  // What a failed load read stays in the project; the views show it, so that
  // nothing is saved later that the user has not seen.
  Show_Project();
}

void TMain_Form::Save_ActExecute() { Save_Project(); }

TMain_Form::Save_Result TMain_Form::Save_Project() {
  if (const std::optional<S_Failure> nothing = check_something_to_save(project)) {
    services.information(utf8_to_qstring(failure_text(*nothing)));
    return Save_Result::Nothing_To_Save;
  }
  // The project's own file is proposed, so that saving again is one Enter.
  const QString chosen = services.save_file(
      PROJECT_FILE_FILTER, file_state.file().empty() ? QString() : path_to_qstring(file_state.file()));
  if (chosen.isEmpty()) return Save_Result::Not_Saved;
  Store_Project_Info();
  const std::filesystem::path file = project_file_path(qstring_to_path(chosen));
  if (!Confirm_Replacing(file)) return Save_Result::Not_Saved;
  if (const std::optional<S_Failure> failed = save_project(project, file)) {
    services.information(utf8_to_qstring(failure_text(*failed)));
    return Save_Result::Not_Saved;
  }
  file_state.saved(file);
  Undo_Stack->setClean();
  Remember_Recent(file);
  Show_File_State();
  return Save_Result::Saved;
}

bool TMain_Form::Confirm_Replacing(const std::filesystem::path& file) {
  std::error_code ec;
  return !std::filesystem::exists(file, ec) ||
         services.ask_yes_no(utf8_to_qstring(message_text(FILE_EXISTS_QUESTION, path_text(file)))) ==
             UI_Services::Answer::Yes;
}

void TMain_Form::Import_Data_From_Dev_ActExecute() {
  const QStringList paths = services.open_files(DEVICE_FILE_FILTER, true);
  std::vector<std::filesystem::path> files;
  for (const QString& path : paths) files.push_back(qstring_to_path(path));
  if (!files.empty()) Import_Device_Files(files);
}

void TMain_Form::Import_Device_Files(const std::vector<std::filesystem::path>& files) {
  auto step = std::make_unique<Appended_Step>(QStringLiteral("导入构件"), step_target_);
  std::unique_ptr<S_Progress_Display> shown = services.start_progress(QStringLiteral("正在导入构件……"));
  const std::vector<S_Failure> failures = import_device_files(project, files, shown->progress());
  shown.reset();
  Push_Step(std::move(step));
  // One box for the whole import, a line per message (each names its file),
  // however many files went wrong.
  QStringList lines;
  for (const S_Failure& failed : failures) lines << utf8_to_qstring(failure_text(failed));
  if (!lines.isEmpty()) services.information(lines.join(u'\n'));
  // When no component could be made the import ended there, and the views
  // are not rebuilt.
  file_state.changed();
  if (!failures.empty() && failures.back().message == NEW_COMPONENT_FAILED_MSG) {
    Show_File_State();
    return;
  }
  Show_Project();
}

void TMain_Form::Exit_ActExecute() { close(); }

void TMain_Form::closeEvent(QCloseEvent* event) { FormClose(event); }

void TMain_Form::FormClose(QCloseEvent* event) {
  if (services.ask_yes_no(utf8_to_qstring(message_text(SAVE_BEFORE_EXIT_QUESTION))) ==
          UI_Services::Answer::Yes &&
      Save_Project() == Save_Result::Not_Saved) {
    // The user wanted the project saved and it was not: the window stays.
    event->ignore();
    return;
  }
  closing = true;
  event->accept();
}

void TMain_Form::About_ActExecute() {
  if (dialogs_.about) services.show_modal(*dialogs_.about);
}

void TMain_Form::Manual_ActExecute() {
  const std::vector<std::filesystem::path> places = manual_places(Tester_Config(), installed_folders());
  const std::optional<std::filesystem::path> file = find_manual(places);
  if (!file) {
    QString text = QStringLiteral("找不到使用手册，查找过：");
    for (const std::filesystem::path& place : places) text += u'\n' + path_to_qstring(place);
    services.information(text);
    return;
  }
  if (!Manual_Form) Manual_Form = new TManual_Form(this);
  Manual_Form->Show_Manual(*file);
}

void TMain_Form::Project_Info_ActExecute() {
  if (!dialogs_.project_info) return;
  auto step = std::make_unique<Texts_Step>(step_target_);
  services.show_modal(*dialogs_.project_info);
  // OK has written the dialog's texts into the project.
  if (step->take_after()) {
    Undo_Stack->push(step.release());
    Project_Changed();
  }
}

void TMain_Form::Permission_ActExecute() {
  if (dialogs_.permission) services.show_modal(*dialogs_.permission);
}
