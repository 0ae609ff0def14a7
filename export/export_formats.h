// The export formats, one record each: the window's export menu, its save
// dialog and rv820-cli export all read this one list, so that a new format is
// one record here beside its writer.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "model/s_failure.h"
#include "model/s_progress.h"

class Rebound_Project;

enum class Export_Kind {
  workbook,       // .xlsx, the sheets "构件", "测区" and "批处理"
  component_csv,  // .csv, the "构件" table
  area_csv,       // .csv, the "测区" table
  batch_csv,      // .csv, the "批处理" table
};

struct Export_Format {
  Export_Kind kind;
  // The window's export menu entry: its action's object name and its caption
  // (UTF-8); null for a format that only the command line offers.
  const char* action_name;
  const char* caption;
  // The save dialog's filter ("描述(*.x)|*.x") and the extension given to a
  // chosen name that does not end in it.
  const char* filter;
  const char* extension;
  // The command-line switch that picks this format among those of its
  // extension; null for the one picked without a switch.
  const char* cli_switch;
  // Writes the file through the safe replacing write: on failure, and when
  // the progress stops it, an existing file is left as it was; the failure
  // names the file.
  std::optional<S_Failure> (*write)(const Rebound_Project& project, const std::filesystem::path& file,
                                    const S_Progress& progress);
};

// Every format, in the order of the export menu.
std::span<const Export_Format> export_formats();

const Export_Format& export_format(Export_Kind kind);
