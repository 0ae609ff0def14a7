#include "report/installed_folders.h"

#include <QStandardPaths>

#include "engine/s_qt_text.h"

Installed_Folders installed_folders() {
  // ~/.config and ~/.local/share on Linux; both are the user's
  // AppData\Local on Windows.
  const std::filesystem::path config =
      qstring_to_path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  const std::filesystem::path data =
      qstring_to_path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  Installed_Folders folders{config / "rv820", data / "rv820" / "Report", {}};
  folders.shared = installed_data_folder(folders.installed);
  return folders;
}
