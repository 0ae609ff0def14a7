#include "project_export.h"

#include "model/rebound_project.h"
#include "model/s_messages.h"

std::optional<S_Failure> check_something_to_export(const Rebound_Project& project) {
  if (project.component_count() > 0) return std::nullopt;
  return make_failure(NOTHING_TO_EXPORT_MSG);
}

std::optional<S_Failure> export_project(const Rebound_Project& project, Export_Kind kind,
                                        const std::filesystem::path& file, const S_Progress& progress) {
  return export_format(kind).write(project, file, progress);
}
