// Where the program finds its settings, templates and manual. A start
// directory that holds a Setting or a Report folder and may be written is used
// as it stands (a copied or unpacked program folder). Started anywhere else,
// as an installed program is from the menu, the settings are the user's own
// and the templates are looked up in the user's data folder first, then in
// the installed ones.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

class Rebound_Tester_Config;

struct Installed_Folders {
  std::filesystem::path user_settings;  // holds the user's Config.ini
  std::filesystem::path user_reports;   // the user's Report folder (测区, 构件)
  std::filesystem::path shared;         // the installed data: Config.ini, Report
  // True when an installer put shared there: it is then never a start
  // directory, even where the user may write to it (an administrator, Wine).
  bool installed = true;
};

// True when the directory holds a Setting or a Report folder, the process
// may create files in it, and it is not the installed data folder.
bool is_start_dir(const std::filesystem::path& dir, const Installed_Folders& installed);

// Hands the folders to the settings: the current directory when it is a
// start directory, the installed folders otherwise. A user's first start
// begins with a copy of the installed Config.ini, which names the installed
// templates.
void Use_Program_Folders(Rebound_Tester_Config& config, const std::filesystem::path& current_dir,
                         const Installed_Folders& installed);

// The places of the user manual (manual.md), in lookup order: beside the
// template folders, in their lookup order (the start directory; the user's
// data folder, the installed data folder), then the installed data folder,
// where a start directory without a manual of its own finds it.
std::vector<std::filesystem::path> manual_places(const Rebound_Tester_Config& config,
                                                 const Installed_Folders& installed);
// The first of those places that holds the manual; none when none does.
std::optional<std::filesystem::path> find_manual(const std::vector<std::filesystem::path>& places);
