#include "project_workflows.h"

#include <utility>

#include "device_file.h"
#include "rebound_project.h"
#include "s_file.h"
#include "s_messages.h"

std::vector<S_Failure> import_device_files(Rebound_Project& project,
                                           const std::vector<std::filesystem::path>& files,
                                           const S_Progress& progress) {
  std::vector<S_Failure> failures;
  for (size_t done = 0; done < files.size(); ++done) {
    if (!go_on(progress, done, files.size())) return failures;
    const std::filesystem::path& file = files[done];
    // An instrument file holds at most one record: nothing past it is read.
    std::string bytes;
    if (!read_file(file, bytes, DEVICE_FILE_MAX_BYTES)) {
      failures.push_back(make_failure(DEVICE_FILE_OPEN_FAILED_MSG, path_text(file)));
      continue;
    }
    R_Component* component = project.new_component();
    if (!component) {
      failures.push_back(make_failure(NEW_COMPONENT_FAILED_MSG));
      break;
    }
    if (std::optional<S_Failure> failed = import_device_bytes(*component, bytes, file)) {
      failures.push_back(std::move(*failed));
    }
  }
  go_on(progress, files.size(), files.size());
  return failures;
}

std::optional<S_Failure> open_project(Rebound_Project& project, const std::filesystem::path& file) {
  return project.load(file);
}

std::optional<S_Failure> check_something_to_save(const Rebound_Project& project) {
  if (project.component_count() > 0) return std::nullopt;
  return make_failure(NOTHING_TO_SAVE_MSG);
}

std::optional<S_Failure> save_project(const Rebound_Project& project, const std::filesystem::path& file) {
  return failure_unless(project.save(file), PROJECT_SAVE_FAILED_MSG, file);
}

namespace {

const std::string PROJECT_EXTENSION = ".prj";

}  // namespace

bool has_file_extension(const std::filesystem::path& path, std::string_view extension) {
  const std::string name = path.filename().string();
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && std::string_view(name).substr(dot) == extension;
}

std::filesystem::path path_with_extension(const std::filesystem::path& chosen, std::string_view extension) {
  if (has_file_extension(chosen, extension)) return chosen;
  std::filesystem::path with_extension = chosen;
  with_extension += extension;
  return with_extension;
}

bool is_project_file_name(const std::filesystem::path& path) {
  return has_file_extension(path, PROJECT_EXTENSION);
}

std::filesystem::path project_file_path(const std::filesystem::path& chosen) {
  return path_with_extension(chosen, PROJECT_EXTENSION);
}
