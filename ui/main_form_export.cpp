// The export commands of the main window: the project's figures in one of
// the export formats that the menu offers, in a file the user names.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/s_qt_text.h"
#include "export/project_export.h"
#include "main_form_unit.h"
#include "model/project_workflows.h"
#include "ui/ui_services.h"

void TMain_Form::Export_Project(Export_Kind kind) {
  if (const std::optional<S_Failure> nothing = check_something_to_export(project)) {
    services.information(utf8_to_qstring(failure_text(*nothing)));
    return;
  }
  if (!Calculate_Stale_Ticked()) return;
  const Export_Format& format = export_format(kind);
  const QString chosen = services.save_file(utf8_to_qstring(format.filter), QString());
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = path_with_extension(qstring_to_path(chosen), format.extension);
  if (!Confirm_Replacing(file)) return;
  std::unique_ptr<S_Progress_Display> shown = services.start_progress(QStringLiteral("正在导出……"));
  const std::optional<S_Failure> failed = export_project(project, kind, file, shown->progress());
  const bool cancelled = shown->cancelled();
  shown.reset();
  // A cancelled export left the old file as it was; the user knows why.
  if (failed && !cancelled) services.information(utf8_to_qstring(failure_text(*failed)));
}
