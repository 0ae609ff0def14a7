#include "report_printing.h"

#include <exception>
#include <system_error>

#include "engine/s_qt_text.h"
#include "model/rebound_project.h"
#include "model/s_messages.h"
#include "report/report_data.h"

namespace {

// The failure of the message with the template's name in its placeholder.
S_Failure named(const char* message, const Report_Template_File& report_template) {
  return make_failure(message, qstring_to_utf8(report_template.name));
}

// Tells why the command stops; false, to stop it.
bool stop(Report_Print_Job& job, const S_Failure& failure) {
  job.information(utf8_to_qstring(failure_text(failure)));
  return false;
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

std::optional<S_Failure> load_template(Report_Print_Job& job, const Report_Template_File& report_template,
                                       const char* missing_msg) {
  job.store_project_info();
  if (job.project.component_count() == 0) return make_failure(NO_DATA_TO_PRINT_MSG);
  // An empty name leads to the folder itself, which is no template either.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(report_template.path, ec)) return named(missing_msg, report_template);
  // A template that cannot be loaded would leave the previous definition in
  // the engine and print the wrong report: stop here instead.
  if (!job.engine.load_from_path(report_template.path)) {
    return with_reason(named(TEMPLATE_BROKEN_MSG, report_template),
                       plain_failure(qstring_to_utf8(job.engine.last_error())));
  }
  warn(job, report_template, job.engine.last_warning());
  return std::nullopt;
}

}  // namespace

std::optional<S_Failure> Load_Component_Template(Report_Print_Job& job,
                                                 const Report_Template_File& report_template) {
  return load_template(job, report_template, COMPONENT_TEMPLATE_MISSING_MSG);
}

std::optional<S_Failure> Load_Area_Template(Report_Print_Job& job,
                                            const Report_Template_File& report_template) {
  return load_template(job, report_template, AREA_TEMPLATE_MISSING_MSG);
}

namespace {

bool run_print_command(Report_Print_Job& job, Report_Kind kind, const Report_Template_File& report_template) {
  if (kind == Report_Kind::Component) {
    if (job.project.checked_count() == 0) return stop(job, make_failure(NO_CHECKED_COMPONENT_MSG));
    if (const std::optional<S_Failure> failed = Load_Component_Template(job, report_template))
      return stop(job, *failed);
    return put_out(job, report_template, component_report_records(job.project));
  }
  if (const std::optional<S_Failure> failed = Load_Area_Template(job, report_template))
    return stop(job, *failed);
  if (job.project.checked_count() == 0) return stop(job, make_failure(NO_CHECKED_COMPONENT_MSG));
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
    return stop(job, make_failure(REPORT_PRINT_FAILED_MSG));
  }
}
