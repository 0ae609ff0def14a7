#include "project_file_state.h"

#include "engine/s_qt_text.h"

void Project_File_State::saved(const std::filesystem::path& file) {
  file_ = file;
  modified_ = false;
}

void Project_File_State::opened(const std::filesystem::path& file, bool merged) {
  file_ = file;
  modified_ = merged;
}

void Project_File_State::cleared() {
  file_.clear();
  modified_ = false;
}

QString Project_File_State::title(const QString& caption) const {
  if (file_.empty()) return caption;
  return QStringLiteral("%1%2 - %3")
      .arg(path_to_qstring(file_.filename()), modified_ ? QStringLiteral("*") : QString(), caption);
}
