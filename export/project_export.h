// The export workflow that the window's export menu and rv820-cli export
// share: a project's figures written as a workbook or as a CSV file of one
// table, with the message that tells the user why it did not happen.
#pragma once

#include <filesystem>
#include <optional>

#include "export/export_formats.h"
#include "model/s_failure.h"
#include "model/s_progress.h"

class Rebound_Project;

// A project without components has no figures to export.
std::optional<S_Failure> check_something_to_export(const Rebound_Project& project);

// Writes the file in the kind's format through the safe replacing write: on
// failure, and when the progress stops it, an existing file is left as it was.
std::optional<S_Failure> export_project(const Rebound_Project& project, Export_Kind kind,
                                        const std::filesystem::path& file, const S_Progress& progress = {});
