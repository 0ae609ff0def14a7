// Undo and redo of the main window: every change to the project is a step on
// one undo stack (Ctrl+Z, Ctrl+Y, and the 编辑 menu whose entries name the
// step); after an undo or redo every view shows the project as it is then.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <algorithm>

#include "main_form_unit.h"

namespace {

constexpr int UNDO_STEPS = 100;

}  // namespace

void TMain_Form::create_undo() {
  Undo_Stack = new QUndoStack(this);
  Undo_Stack->setUndoLimit(UNDO_STEPS);
  Undo_Act = Undo_Stack->createUndoAction(ActionList1, QStringLiteral("撤销"));
  Undo_Act->setObjectName(QStringLiteral("Undo_Act"));
  Undo_Act->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Undone or redone back to the state last saved, the project has nothing
  // to save again, and the title loses its "*".
  connect(Undo_Stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
    if (!clean || file_state.file().empty()) return;
    file_state.saved(file_state.file());
    Show_File_State();
  });
  Redo_Act = Undo_Stack->createRedoAction(ActionList1, QStringLiteral("重做"));
  Redo_Act->setObjectName(QStringLiteral("Redo_Act"));
  Redo_Act->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {Undo_Act, Redo_Act}) {
    action->setProperty("category", QStringLiteral("Edit"));
    // The keys work wherever the focus is, except in a text field, which
    // undoes its own typing.
    addAction(action);
  }

  // The menu stands between the file menu and the operations.
  Edit_Menu = new QMenu(QStringLiteral("编辑(&E)"), MainMenu1);
  Edit_Menu->setObjectName(QStringLiteral("Edit_Menu"));
  Edit_Menu->addActions({Undo_Act, Redo_Act});
  const QMenu* operation = MainMenu1->findChild<QMenu*>(QStringLiteral("Operation_Menu"));
  MainMenu1->insertMenu(operation ? operation->menuAction() : nullptr, Edit_Menu);
}

void TMain_Form::Push_Step(std::unique_ptr<Project_Step> step) {
  if (step->take_after()) Undo_Stack->push(step.release());
}

void TMain_Form::Show_Step(const R_Component* changed) {
  const int keep = current_item;
  file_state.changed();
  Show_Project();
  const auto& all = project.components;
  const auto at = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == changed; });
  const int count = static_cast<int>(all.size());
  const int row = std::min(at != all.end() ? static_cast<int>(at - all.begin()) : keep, count - 1);
  if (row > 0) select_row(row);
  if (count == 0) Clear_Component_Panel();
}
