// Where the user is: the window's title names the project's file and shows
// "*" while changes are not saved there, the status bar shows its path and
// the counts, and the file menu offers the projects opened or saved last.
#include <QAction>
#include <QMenu>

#include "batch_panel.h"
#include "engine/s_qt_text.h"
#include "main_form_unit.h"

namespace {

const QString PROGRAM_CAPTION = QStringLiteral("RV820 数显回弹仪 V1.0a");

}  // namespace

void TMain_Form::Project_Changed() {
  file_state.changed();
  Show_File_State();
}

void TMain_Form::Show_File_State() {
  setWindowTitle(file_state.title(PROGRAM_CAPTION));
  const QString counts =
      QStringLiteral("%1个构件，已勾选%2个").arg(project.component_count()).arg(project.checked_count());
  Batch_Panel->show_file_state(
      file_state.file().empty() ? counts
                                : QStringLiteral("%1    %2").arg(path_to_qstring(file_state.file()), counts));
}

void TMain_Form::Remember_Recent(const std::filesystem::path& file) {
  recent.add(file);
  Show_Recent_Projects();
}

void TMain_Form::Show_Recent_Projects() {
  Recent_Menu->clear();
  const QStringList files = recent.files();
  Recent_Menu->setEnabled(!files.isEmpty());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString file = files[i];
    QAction* entry = Recent_Menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(file));
    connect(entry, &QAction::triggered, this, [this, file] { Open_Project_File(qstring_to_path(file)); });
  }
}
