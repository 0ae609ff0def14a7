// rv820-cli report IN.prj --pdf OUT.pdf [--kind component|area] [--template FILE] [--force]:
// the report that Print would print, written into one PDF file. The kind and
// the template default to the settings that the window finds from the current
// directory, as it uses them once it is shown; a test-area report of several ticked
// components puts each component's report on new pages with its own page
// numbers.
#include <QGuiApplication>
#include <filesystem>

#include "cli_arguments.h"
#include "cli_command.h"
#include "cli_console.h"
#include "cli_messages.h"
#include "cli_output.h"
#include "engine/qt_report_engine.h"
#include "engine/report_pdf_file.h"
#include "engine/s_qt_text.h"
#include "model/project_workflows.h"
#include "model/rebound_project.h"
#include "model/s_messages.h"
#include "report/installed_folders.h"
#include "report/report_data.h"
#include "report/report_printing.h"
#include "report/report_templates.h"
#include "settings/rebound_tester_config.h"

namespace {

const Cli_Option REPORT_OPTIONS[] = {
    {"--pdf", true}, {"--kind", true}, {"--template", true}, {"--force", false}};

// True when the path ends in ".pdf", in any letter case.
bool is_pdf_path(const std::string& path) {
  const QString extension = path_to_qstring(argument_path(path).extension());
  return extension.compare(QStringLiteral(".pdf"), Qt::CaseInsensitive) == 0;
}

// The kind named by --kind, or the one the settings choose.
Report_Kind chosen_kind(const Cli_Arguments& arguments) {
  const auto option = arguments.options.find("--kind");
  if (option == arguments.options.end()) return report_kind_of(Tester_Config().Get_Default_Print_Template());
  return option->second == "area" ? Report_Kind::Area : Report_Kind::Component;
}

// The file named by --template (named in messages as it was given), or the
// one the settings choose. As when the window is shown, a stored name that is
// not among the folder's files gives way to the first file listed there.
Report_Template_File chosen_template(const Cli_Arguments& arguments, Report_Kind kind) {
  const auto option = arguments.options.find("--template");
  if (option != arguments.options.end())
    return {argument_path(option->second), utf8_to_qstring(option->second)};
  settle_template(Tester_Config(), kind);
  return configured_template(Tester_Config(), kind);
}

Cli_Status run_report(const std::vector<std::string>& args) {
  Cli_Arguments arguments;
  if (!parse_arguments(args, {REPORT_OPTIONS, 1, 1}, arguments)) return Cli_Status::usage;
  const auto pdf_option = arguments.options.find("--pdf");
  if (pdf_option == arguments.options.end()) {
    write_error_line("rv820-cli: report needs --pdf OUT.pdf");
    return Cli_Status::usage;
  }
  // Only a .pdf file is written, so that a slip on the command line cannot
  // replace the project or an instrument file.
  const std::string& pdf_path = pdf_option->second;
  if (!is_pdf_path(pdf_path)) {
    write_error_line("rv820-cli: the output of report is a .pdf file, not " + pdf_path);
    return Cli_Status::usage;
  }
  const auto kind_option = arguments.options.find("--kind");
  if (kind_option != arguments.options.end() && kind_option->second != "component" &&
      kind_option->second != "area") {
    write_error_line("rv820-cli: --kind is component or area, not " + kind_option->second);
    return Cli_Status::usage;
  }
  Cli_Messages messages;
  if (!may_write_output(pdf_path, arguments.has("--force"), REPORT_EXPORT_FAILED_MSG, messages))
    return messages.status();

  // The settings and templates that the window would find from here.
  std::error_code ec;
  Use_Program_Folders(Tester_Config(), std::filesystem::current_path(ec), installed_folders());
  Tester_Config().Load();
  if (const std::optional<S_Failure>& failed = Tester_Config().Load_Failure())
    write_error_line(failure_text(*failed));
  const Report_Kind kind = chosen_kind(arguments);
  const Report_Template_File report_template = chosen_template(arguments, kind);

  Rebound_Project project;
  if (messages.report(open_project(project, argument_path(arguments.positional[0]))))
    return messages.status();

  // Laying out text needs the fonts of a Gui application; no display is used.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
  // There the offscreen platform reads the fonts of one folder only: let it
  // be Windows' own, which holds the Chinese faces.
  if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
    qputenv("QT_QPA_FONTDIR", qgetenv("SystemRoot") + "\\Fonts");
#endif
  int argc = 1;
  char name[] = "rv820-cli";
  char* argv[] = {name, nullptr};
  // Qt's notes about the environment (no runtime folder, no display) are no
  // messages of this program; its own go to standard error.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) write_error_line(qstring_to_utf8(text));
  });
  QGuiApplication application(argc, argv);

  Qt_Report_Engine engine(report_field_names());
  // The reports go to the file as they are painted; the file replaces one
  // already there only when the whole command succeeded.
  bool printed = false;
  const bool written = Report_Pdf_File::write(argument_path(pdf_path), [&](Report_Pdf_File& pdf) {
    Report_Print_Job job{project,
                         engine,
                         [] {},  // the project information is the file's
                         [&messages](const QString& text) { messages.report(qstring_to_utf8(text)); },
                         [&] {
                           if (pdf.add(engine)) return true;
                           messages.report("rv820-cli: the report could not be laid out");
                           return false;
                         },
                         [&messages](const QString& text) { messages.note(qstring_to_utf8(text)); }};
    printed = Run_Print_Command(job, kind, report_template);
    return printed;
  });
  // A write that failed is reported unless the printing already said why.
  if (!written && (printed || messages.status() == Cli_Status::ok))
    messages.report(message_text(REPORT_EXPORT_FAILED_MSG, path_text(argument_path(pdf_path))));
  return messages.status();
}

}  // namespace

const Cli_Command REPORT_COMMAND = {"report", "IN.prj --pdf OUT.pdf [--kind K] [--template FILE] [--force]",
                                    "the report that Print prints, as one PDF file (K: component or area);\n"
                                    "an existing OUT.pdf is replaced only with --force;\n"
                                    "the kind and the template default to the settings that rv820 uses when\n"
                                    "started here: those of the current directory when it holds Setting or\n"
                                    "Report, the user's own and the installed templates otherwise",
                                    run_report};
