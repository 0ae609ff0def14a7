// The projects the user opened or saved last, newest first, kept in the
// user's settings (QSettings, the user's configuration folder), so that they
// are offered again in the next run.
#pragma once

#include <QStringList>
#include <filesystem>

class Recent_Projects {
 public:
  static constexpr qsizetype MAX_COUNT = 8;

  QStringList files() const;
  // Puts the file first; an entry of the same file further down goes.
  void add(const std::filesystem::path& file);
};
