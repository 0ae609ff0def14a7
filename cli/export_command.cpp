// rv820-cli export IN.prj OUT.xlsx | OUT.csv [--areas|--batch] [--force]: the
// project's figures as the window's export menu writes them: a workbook with
// the sheets "构件", "测区" and "批处理", or a CSV file of the "构件" table (of
// the "测区" table with --areas, of the "批处理" table with --batch), replacing
// an existing file only with --force. The format is the export format of the
// file's extension and of the switch given.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "cli_arguments.h"
#include "cli_command.h"
#include "cli_console.h"
#include "cli_messages.h"
#include "cli_output.h"
#include "export/project_export.h"
#include "model/project_workflows.h"
#include "model/rebound_project.h"
#include "model/s_messages.h"

namespace {

// The switches of the export formats, and --force (all flags).
const std::vector<Cli_Option>& export_options() {
  static const std::vector<Cli_Option> options = [] {
    std::vector<Cli_Option> flags;
    for (const Export_Format& format : export_formats())
      if (format.cli_switch) flags.push_back({format.cli_switch, false});
    flags.push_back({"--force", false});
    return flags;
  }();
  return options;
}

// True when the path ends in the extension, in any letter case, after a name.
bool ends_in(std::string_view path, std::string_view extension) {
  return path.size() > extension.size() &&
         std::equal(extension.begin(), extension.end(),
                    path.end() - static_cast<std::ptrdiff_t>(extension.size()), [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// The export format of the path's extension: the one picked by its switch
// where that is given, else the one without a switch; null when no format
// has that extension.
const Export_Format* format_of(std::string_view path, const Cli_Arguments& arguments) {
  const Export_Format* plain = nullptr;
  for (const Export_Format& format : export_formats()) {
    if (!ends_in(path, format.extension)) continue;
    if (format.cli_switch && arguments.has(format.cli_switch)) return &format;
    if (!format.cli_switch && !plain) plain = &format;
  }
  return plain;
}

// The extensions of the formats as the usage message lists them: "a .xlsx or
// a .csv".
std::string extension_list() {
  std::vector<std::string> extensions;
  for (const Export_Format& format : export_formats())
    if (std::find(extensions.begin(), extensions.end(), format.extension) == extensions.end())
      extensions.emplace_back(format.extension);
  std::string list;
  for (const std::string& extension : extensions) list += (list.empty() ? "a " : " or a ") + extension;
  return list;
}

Cli_Status run_export(const std::vector<std::string>& args) {
  Cli_Arguments arguments;
  if (!parse_arguments(args, {export_options(), 2, 2}, arguments)) return Cli_Status::usage;
  const std::string& out_path = arguments.positional[1];
  // Only a file of an export format is written, so that a slip on the
  // command line cannot replace the project or an instrument file.
  const Export_Format* format = format_of(out_path, arguments);
  if (!format) {
    write_error_line("rv820-cli: the output of export is " + extension_list() + " file, not " + out_path);
    return Cli_Status::usage;
  }
  // One switch at most, and only one that picks a format of the extension.
  const auto switches = std::count_if(export_formats().begin(), export_formats().end(),
                                      [&arguments](const Export_Format& format) {
                                        return format.cli_switch && arguments.has(format.cli_switch);
                                      });
  if (switches > (format->cli_switch ? 1 : 0)) {
    write_error_line(
        "rv820-cli: --areas or --batch chooses the one table of a .csv file; a workbook holds them all");
    return Cli_Status::usage;
  }

  Cli_Messages messages;
  if (!may_write_output(out_path, arguments.has("--force"), EXPORT_FAILED_MSG, messages))
    return messages.status();
  Rebound_Project project;
  if (messages.report(open_project(project, argument_path(arguments.positional[0]))) ||
      messages.report(check_something_to_export(project)))
    return messages.status();
  messages.report(export_project(project, format->kind, argument_path(out_path)));
  return messages.status();
}

}  // namespace

const Cli_Command EXPORT_COMMAND = {"export", "IN.prj OUT.xlsx|OUT.csv [--areas|--batch] [--force]",
                                    "the figures as the window exports them: a workbook with the sheets\n"
                                    "构件, 测区 and 批处理, or the 构件 table as CSV (the 测区 table with\n"
                                    "--areas, the 批处理 table with --batch); an existing OUT is replaced\n"
                                    "only with --force",
                                    run_export};
