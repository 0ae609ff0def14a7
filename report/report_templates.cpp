#include "report_templates.h"

#include <QStringDecoder>
#include <algorithm>
#include <system_error>
#include <type_traits>

#include "engine/s_qt_text.h"
#include "model/s_messages.h"
#include "settings/rebound_tester_config.h"

namespace {

bool is_hidden(const std::filesystem::path& name) { return name.native().starts_with('.'); }

// A report template is an XML file; any other file in the folders (a note,
// a backup) is none.
bool is_template_file(const std::filesystem::path& name) {
  return path_to_qstring(name.extension()).compare(QStringLiteral(".xml"), Qt::CaseInsensitive) == 0;
}

// The name of the kind's template that the settings store.
const S_String& stored_template(const Rebound_Tester_Config& config, Report_Kind kind) {
  return kind == Report_Kind::Area ? config.Get_Area_Template() : config.Get_Component_Template();
}

// The name a file has in the settings, which hold GBK: a name the system
// gives in UTF-8 (or in UTF-16) through the GBK codec. Where names are bytes,
// a name that is no UTF-8 came from a system that names files in GBK (an
// unpacked archive) and is its very bytes, so that the settings reach it.
// (A template, so that only the branch of this system's paths is compiled.)
template <typename Path>
S_String settings_name(const Path& name) {
  if constexpr (std::is_same_v<typename Path::value_type, char>) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(name.native()));
    if (utf8.hasError()) return S_String(name.native());
    return to_s_string(text);
  } else {
    return to_s_string(path_to_qstring(name));
  }
}

// Calls take(file name) for each regular file of the folder that is not
// hidden, in the order the listing gives them, until take returns true.
template <typename Take>
bool for_each_file(const std::filesystem::path& folder, Take take) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path name = it->path().filename();
    std::error_code status_ec;
    if (is_hidden(name) || !it->is_regular_file(status_ec)) continue;
    if (take(name)) return true;
  }
  return false;
}

}  // namespace

Report_Kind report_kind_of(int32_t default_print_template) {
  return default_print_template == 0 ? Report_Kind::Component : Report_Kind::Area;
}

std::vector<std::filesystem::path> template_folders(const Rebound_Tester_Config& config, Report_Kind kind) {
  const std::filesystem::path sub(kind == Report_Kind::Area ? u8"测区" : u8"构件");
  std::vector<std::filesystem::path> folders;
  for (const std::filesystem::path& dir : config.Get_Report_Dirs()) folders.push_back(dir / sub);
  return folders;
}

Report_Template_File configured_template(const Rebound_Tester_Config& config, Report_Kind kind) {
  const S_String& stored = stored_template(config, kind);
  const QString name = to_qstring(stored);
  const std::vector<std::filesystem::path> folders = template_folders(config, kind);
  for (const std::filesystem::path& folder : folders) {
    std::filesystem::path found;
    if (for_each_file(folder, [&](const std::filesystem::path& file) {
          found = file;
          return settings_name(file) == stored.bytes();
        }))
      return {folder / found, name};
  }
  // An empty name leads to the folder itself, which is no template either.
  const std::filesystem::path file = qstring_to_path(name);
  return {folders.empty() ? file : folders.front() / file, name};
}

QStringList list_template_files(const std::vector<std::filesystem::path>& folders) {
  QStringList names;
  for (const std::filesystem::path& folder : folders) {
    for_each_file(folder, [&](const std::filesystem::path& file) {
      if (is_template_file(file)) names << to_qstring(settings_name(file));
      return false;
    });
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

int find_template(const QStringList& names, const S_String& wanted) {
  for (int i = 0; i < names.size(); ++i) {
    if (to_s_string(names[i]) == wanted) return i;
  }
  return -1;
}

Template_Choice settle_template(Rebound_Tester_Config& config, Report_Kind kind) {
  const S_String& wanted = stored_template(config, kind);
  Template_Choice choice;
  choice.files = list_template_files(template_folders(config, kind));
  if (choice.files.isEmpty()) {
    choice.note = NO_TEMPLATE_FILE_MSG;
    return choice;
  }
  choice.chosen = find_template(choice.files, wanted);
  if (choice.chosen < 0) {
    choice.chosen = 0;
    choice.note = FIRST_TEMPLATE_CHOSEN_MSG;
    (kind == Report_Kind::Area ? config.area_template : config.component_template) =
        to_s_string(choice.files[choice.chosen]);
  }
  return choice;
}
