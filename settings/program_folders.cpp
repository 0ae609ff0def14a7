#include "program_folders.h"

#include <algorithm>
#include <system_error>

#include "model/s_platform.h"
#include "settings/rebound_tester_config.h"

namespace {

// Whether the process may create a file in the folder, asked of the system
// by trying (a permission bit does not tell on Windows): a temporary file
// is made for a file of a fresh name, and removed again uncommitted.
bool may_write(const std::filesystem::path& dir) {
  s_platform::Replacement probe;
  return probe.begin(dir / s_platform::temporary_name());
}

}  // namespace

bool is_start_dir(const std::filesystem::path& dir, const Installed_Folders& installed) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir / "Setting", ec) && !std::filesystem::is_directory(dir / "Report", ec))
    return false;
  if (installed.installed && std::filesystem::equivalent(dir, installed.shared, ec)) return false;
  return may_write(dir);
}

void Use_Program_Folders(Rebound_Tester_Config& config, const std::filesystem::path& current_dir,
                         const Installed_Folders& installed) {
  if (is_start_dir(current_dir, installed)) {
    config.Set_Start_Dir(current_dir);
    return;
  }
  config.Set_Folders(installed.user_settings, {installed.user_reports, installed.shared / "Report"});
  std::error_code ec;
  if (!std::filesystem::exists(config.config_file, ec))
    std::filesystem::copy_file(installed.shared / "Config.ini", config.config_file, ec);
}

std::vector<std::filesystem::path> manual_places(const Rebound_Tester_Config& config,
                                                 const Installed_Folders& installed) {
  std::vector<std::filesystem::path> places;
  for (const std::filesystem::path& reports : config.Get_Report_Dirs())
    places.push_back(reports.parent_path() / "manual.md");
  const std::filesystem::path shared = installed.shared / "manual.md";
  if (std::find(places.begin(), places.end(), shared) == places.end()) places.push_back(shared);
  return places;
}

std::optional<std::filesystem::path> find_manual(const std::vector<std::filesystem::path>& places) {
  std::error_code ec;
  for (const std::filesystem::path& place : places) {
    if (std::filesystem::is_regular_file(place, ec)) return place;
  }
  return std::nullopt;
}
