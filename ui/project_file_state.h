// Which file the open project belongs to and whether it holds changes that
// are not saved there: the window's title and status bar show it.
#pragma once

#include <QString>
#include <filesystem>

class Project_File_State {
 public:
  const std::filesystem::path& file() const { return file_; }
  bool modified() const { return modified_; }

  void changed() { modified_ = true; }
  // The project was saved to the file, or read from it; reading into a
  // project that held something already leaves changes the file lacks.
  void saved(const std::filesystem::path& file);
  void opened(const std::filesystem::path& file, bool merged);
  // A new, empty project: no file, nothing to save.
  void cleared();

  // "工程.prj* - caption" ("*" while modified); the caption alone without a file.
  QString title(const QString& caption) const;

 private:
  std::filesystem::path file_;
  bool modified_ = false;
};
