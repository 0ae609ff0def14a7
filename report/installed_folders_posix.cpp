#include "report/installed_folders.h"

// The data folder of the install prefix, where the package puts Config.ini
// and the Report templates.
std::filesystem::path installed_data_folder(bool& installed) {
  installed = true;
  return RV820_DATA_DIR;
}
