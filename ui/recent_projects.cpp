#include "recent_projects.h"

#include <QSettings>
#include <memory>

#include "engine/s_qt_text.h"

namespace {

const QString KEY = QStringLiteral("recent_projects");

// The user's own settings file of this program, apart from the program's
// folder settings, which live beside the program.
std::unique_ptr<QSettings> user_settings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RV820"),
                                     QStringLiteral("rv820"));
}

}  // namespace

QStringList Recent_Projects::files() const {
  QStringList stored = user_settings()->value(KEY).toStringList();
  stored.removeAll(QString());
  if (stored.size() > MAX_COUNT) stored.resize(MAX_COUNT);
  return stored;
}

void Recent_Projects::add(const std::filesystem::path& file) {
  const QString entry = path_to_qstring(file);
  QStringList list = files();
  list.removeAll(entry);
  list.prepend(entry);
  if (list.size() > MAX_COUNT) list.resize(MAX_COUNT);
  user_settings()->setValue(KEY, list);
}
