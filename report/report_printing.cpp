#include "report_printing.h"

#include <exception>
#include <system_error>

#include "engine/s_qt_text.h"
#include "model/rebound_project.h"
#include "model/s_messages.h"
#include "report/report_data.h"

namespace {

// The message with the template's name in its placeholder.
QString named(const char* message, const Report_Template_File& report_template) {
  return utf8_to_qstring(message_text(message, qstring_to_utf8(report_template.name)));
}

void tell(Report_Print_Job& job, const char* message) {
  job.information(utf8_to_qstring(message_text(message)));
}

void warn(Report_Print_Job& job, const Report_Template_File& report_template, const QString& warning) {
  if (warning.isEmpty()) return;
  const QString text = QStringLiteral("模版文件[%1]：%2").arg(report_template.name, warning);
  job.warning ? job.warning(text) : job.information(text);
}

// Hands the report's records to the engine and puts the report out; what
// its layout had to cut short is then told.
bool put_out(Report_Print_Job& job, const Report_Template_File& report_template,
             const Report_Records& records) {
  job.engine.set_records(records);
  if (!job.output()) return false;
  warn(job, report_template, job.engine.layout_warning());
  return true;
}

bool load_template(Report_Print_Job& job, const Report_Template_File& report_template,
                   const char* missing_msg) {
  job.store_project_info();
  if (job.project.component_count() == 0) {
    tell(job, NO_DATA_TO_PRINT_MSG);
    return false;
  }
  // An empty name leads to the folder itself, which is no template either.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(report_template.path, ec)) {
    job.information(named(missing_msg, report_template));
    return false;
  }
  // A template that cannot be loaded would leave the previous definition in
  // the engine and print the wrong report: stop here instead.
  if (!job.engine.load_from_path(report_template.path)) {
    job.information(named(TEMPLATE_BROKEN_MSG, report_template) + u'\n' + job.engine.last_error());
    return false;
  }
  warn(job, report_template, job.engine.last_warning());
  return true;
}

}  // namespace

bool Load_Component_Template(Report_Print_Job& job, const Report_Template_File& report_template) {
  return load_template(job, report_template, COMPONENT_TEMPLATE_MISSING_MSG);
}

bool Load_Area_Template(Report_Print_Job& job, const Report_Template_File& report_template) {
  return load_template(job, report_template, AREA_TEMPLATE_MISSING_MSG);
}

namespace {

bool run_print_command(Report_Print_Job& job, Report_Kind kind, const Report_Template_File& report_template) {
  if (kind == Report_Kind::Component) {
    if (job.project.checked_count() == 0) {
      tell(job, NO_CHECKED_COMPONENT_MSG);
      return false;
    }
    if (!Load_Component_Template(job, report_template)) return false;
    return put_out(job, report_template, component_report_records(job.project));
  }
  if (!Load_Area_Template(job, report_template)) return false;
  if (job.project.checked_count() == 0) {
    tell(job, NO_CHECKED_COMPONENT_MSG);
    return false;
  }
  for (uint32_t i = 0; i < job.project.component_count(); ++i) {
    const R_Component* component = job.project.component(static_cast<int32_t>(i));
    if (!component->is_checked()) continue;
    if (!put_out(job, report_template, area_report_records(job.project, *component))) return false;
  }
  return true;
}

}  // namespace

bool Run_Print_Command(Report_Print_Job& job, Report_Kind kind, const Report_Template_File& report_template) {
  try {
    return run_print_command(job, kind, report_template);
  } catch (const std::exception&) {
    // Memory that ran out while a report was made, or any other error
    // thrown on the way, fails this command; the project is only read.
    tell(job, REPORT_PRINT_FAILED_MSG);
    return false;
  }
}
