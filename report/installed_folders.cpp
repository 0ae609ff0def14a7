#include "report/installed_folders.h"

#include <QStandardPaths>

#include "report/s_qt_text.h"

Installed_Folders installed_folders() {
  const std::filesystem::path config =
      qstring_to_path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  const std::filesystem::path data =
      qstring_to_path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  return {config / "rv820", data / "rv820" / "Report", std::filesystem::path(RV820_DATA_DIR)};
}
