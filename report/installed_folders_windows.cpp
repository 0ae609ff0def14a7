#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QSettings>
#include <string>
#include <system_error>

#include "engine/s_qt_text.h"
#include "report/installed_folders.h"

namespace {

// The folder of the running program file.
std::filesystem::path program_file_folder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

// The program's own folder holds Config.ini and Report beside the program
// files. The installer names that folder in the program's entry among the
// installed programs; a copied folder is named nowhere.
std::filesystem::path installed_data_folder(bool& installed) {
  const std::filesystem::path folder = program_file_folder();
  const QSettings entry(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\rv820"),
                        QSettings::NativeFormat);
  const QString location = entry.value(QStringLiteral("InstallLocation")).toString();
  std::error_code ec;
  installed = !location.isEmpty() && std::filesystem::equivalent(qstring_to_path(location), folder, ec);
  return folder;
}
