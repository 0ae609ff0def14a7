// TMain_Form: the main window. It owns the one project of the run and shows
// it: the component panel in its scroll box, the component list, the
// test-area grid and the batch panel in the status bar, with the main menu,
// the tool bar, the two pop-up menus and the actions.
//
// Handlers stay thin: they call the model and the evaluation and then
// rebuild the views. Everything modal goes through UI_Services.
#pragma once

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <vector>

#include "export/project_export.h"
#include "model/rebound_project.h"
#include "project_file_state.h"
#include "project_steps.h"
#include "recent_projects.h"
#include "stale_components.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QShowEvent;
class QFrame;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTableView;
class Area_Grid_Model;
class Component_List_Model;
class QToolBar;
class QUndoStack;
class S_Batch_Panel;
class S_Component_Panel;
class S_String_Grid;
class TAbout_Form;
class TManual_Form;
class TPermission_Setting_Form;
class TProject_Info_Form;
class TReport_Print_Preview;
class TReport_Setting_Form;
class UI_Services;

class TMain_Form : public QMainWindow {
  Q_OBJECT

 public:
  // The dialogs that the main window shows. They are created after it, in
  // the start-up order, and handed over with Set_Dialogs.
  struct Dialogs {
    TAbout_Form* about = nullptr;
    TReport_Print_Preview* print_preview = nullptr;
    TProject_Info_Form* project_info = nullptr;
    TPermission_Setting_Form* permission = nullptr;
    TReport_Setting_Form* report_setting = nullptr;
  };

  static const QString PROJECT_FILE_FILTER;
  static const QString DEVICE_FILE_FILTER;

  explicit TMain_Form(UI_Services& services);
  ~TMain_Form() override;

  void Set_Dialogs(const Dialogs& dialogs);

  // The view operations.
  void Show_Project();
  // Show_Project, then the row that was current is made current again (when
  // the list still has it), so that the same component stays shown.
  void Show_Project_Keeping_Current();
  // The project information dialog's controls go into the project's texts.
  void Store_Project_Info();
  void Clear_Component_Panel();
  void Show_Component_Areas(const R_Component* component);

  // The component of the current list row, or none.
  R_Component* current_component() const;

  // The open project; constructed with the window, never replaced.
  Rebound_Project project;
  UI_Services& services;

  // The project commands.
  void New_Project_ActExecute();
  // Open and import with paths chosen elsewhere: the project file is opened,
  // and the instrument files imported, as Open and Import do with them.
  void Open_Project_File(const std::filesystem::path& file);
  void Import_Device_Files(const std::vector<std::filesystem::path>& files);
  // Files given on the command line or dropped onto the window: each *.prj
  // (any letter case) is opened in turn, the others are imported together.
  // A relative path is taken from the current directory.
  void Open_Files(const std::vector<std::filesystem::path>& paths);
  void Open_ActExecute();
  void Save_ActExecute();
  void Import_Data_From_Dev_ActExecute();
  void Exit_ActExecute();
  void About_ActExecute();
  // Shows the user manual (F1), or says where it was looked for.
  void Manual_ActExecute();
  void Project_Info_ActExecute();
  void Permission_ActExecute();

  // The report commands.
  void Print_ActExecute();
  void Print_Preview_ActExecute();
  void Report_Setting_ActExecute();

  // The component list, the panel and the component commands.
  void Component_ListSelectItem();
  // The user set the tick of the list row.
  void Component_ListChange(int row, bool ticked);
  void Component_NameChange();
  void Component_DateChange();
  void Produced_DateChange();
  void Strength_Grade_CbChange(int index);
  void Bak_InfoChange();
  void Examine_BasisChange();
  void Device_TypeChange();
  void Device_numChange();
  void TesterChange();
  void Certificate_SerialChange();
  void Create_Component_ActExecute();
  void Remove_Component_ActExecute();
  void Caculate_ActExecute();
  // Calculates every ticked component, or every component when none is
  // ticked, and names those that could not be calculated in one message.
  void Caculate_All_ActExecute();

  // The test-area grid.
  void Areas_GridSetEditText(int ACol, int ARow, const QString& Value);
  // The cell editor closed: the cell shows what is stored again, so that a
  // text that was not taken never stays on screen.
  void Areas_GridEditorClosed(int ACol, int ARow);
  // Enter moves on from the cell as an accepted reading does.
  void Areas_GridEnter(int ACol, int ARow);
  void Create_Area_ActExecute();
  void Remove_Area_ActExecute();
  // Ctrl+C and Ctrl+V in the grid: the selected cells out, a block of
  // readings in.
  void Areas_GridCopy();
  void Areas_GridPaste();

  // The batch panel.
  void Group_Caculate_BtnClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum class Save_Result { Saved, Nothing_To_Save, Not_Saved };

  void create_actions();
  void create_menus();
  void create_tool_bar();
  void create_views();
  // The undo stack, its actions and the 编辑 menu that holds them.
  void create_undo();
  // Copy and paste of the grid's cells, in the 编辑 menu.
  void create_grid_clipboard();
  void connect_panel();

  // The steps of Save_ActExecute; New_Project_ActExecute and FormClose go
  // on only when the project was saved or there was nothing to save.
  Save_Result Save_Project();
  // True when no file of that name exists or the user agreed to replace it.
  bool Confirm_Replacing(const std::filesystem::path& file);
  // Writes the project's figures to a file the user names.
  void Export_Project(Export_Kind kind);
  void FormClose(QCloseEvent* event);
  // Lists the template folders in the report settings and saves them.
  void FormShow();
  // Centres the window in the free area of its screen (the desktop without
  // task bars), made smaller where it would not fit, so that its menu bar is
  // never off the screen.
  void Place_On_Screen();

  // Marks the component's figures stale and shows the mark.
  void Mark_Stale(const R_Component& component);
  // Shows in the list row and, for the current component, in the grid
  // whether the component's figures are stale.
  void Show_Stale_Mark(int row);
  // Before a command that puts out figures of the ticked components: when
  // some of them are stale, asks whether to calculate them first. False when
  // the user cancelled, and the command stops.
  bool Calculate_Stale_Ticked();
  // Calculates the components, names in one message those without areas,
  // and shows the project again; one undo step of that caption.
  void Calculate_Components(const std::vector<R_Component*>& components, const QString& step_text);

  // Keeps the step on the undo stack when it changed something.
  void Push_Step(std::unique_ptr<Project_Step> step);
  // A step was undone or redone: the views show the project again, the
  // component it changed current (or the current row where it can stay).
  void Show_Step(const R_Component* changed);

  // The project changed: it has something to save, and the title says so.
  void Project_Changed();
  // The title and the status bar show the file, whether it is saved, and
  // the counts of components and ticked ones.
  void Show_File_State();
  // The file was opened or saved: it goes first in the recent projects.
  void Remember_Recent(const std::filesystem::path& file);
  // Fills "最近的工程" from the user's settings.
  void Show_Recent_Projects();

  // The list's tools: the filter box, the tick box in its header and the
  // tick commands of its pop-up menu.
  void create_list_tools();
  // Shows only the rows whose component name holds the filter's text.
  void Apply_Filter();
  // Ticks the components of the shown rows: the new tick from the old.
  void Set_Ticks(bool (*tick)(bool was_ticked));
  // The header's tick box: ticked when every shown row is, partly when some are.
  void Show_Tick_Box();

  // Makes the row current as a selection by the user does.
  void select_row(int row);
  // Rebuilds the rows and the count of ticked components beside them.
  void Rebuild_Component_List();
  void Show_Checked_Count();
  void Store_Component_Text(S_String R_Component::*field, const QString& text);
  // Makes the cell after (ACol, ARow) current: the next reading, or from the
  // last reading and the two derived columns column 1 of the next row; on
  // the last row these stay.
  void Move_Past_Cell(int ACol, int ARow);

  // Controls and actions, named as their objectName: the tests find them
  // by that name.
  QMenuBar* MainMenu1;
  QObject* ActionList1;
  QToolBar* sToolBar1;
  QScrollArea* Project_Info_Box;
  S_Component_Panel* Component_Panel;
  QSplitter* sSplitter1;
  QSplitter* sSplitter2;
  QTableView* Component_List;
  QLineEdit* Component_Filter;
  QCheckBox* List_Tick_Box;
  QFrame* sPanel1;
  S_String_Grid* Areas_Grid;
  QStatusBar* sStatusBar1;
  S_Batch_Panel* Batch_Panel;
  QMenu* Component_View_Menu;
  QMenu* Area_View_Menu;
  QMenu* Recent_Menu;
  QMenu* Edit_Menu;

  QAction* New_Project_Act;
  QAction* Open_Act;
  QAction* Save_Act;
  QAction* Saveas_Act;
  QAction* Print_Act;
  QAction* Print_Preview_Act;
  QAction* Report_Setting_Act;
  QAction* Exit_Act;
  QAction* Import_Data_From_Dev_Act;
  QAction* Create_Component_Act;
  QAction* Remove_Component_Act;
  QAction* Create_Area_Act;
  QAction* Remove_Area_Act;
  QAction* Caculate_Act;
  QAction* Caculate_All_Act;
  QAction* Project_Info_Act;
  QAction* Permission_Act;
  QAction* About_Act;
  QAction* Manual_Act;
  // The export menu's entries, one per format it offers (Export_Excel_Act,
  // Export_Csv_Act).
  QList<QAction*> Export_Acts;
  QAction* Tick_All_Act;
  QAction* Tick_None_Act;
  QAction* Tick_Invert_Act;
  // Undo and redo, named after the step they undo or redo.
  QAction* Undo_Act;
  QAction* Redo_Act;
  QAction* Copy_Act;
  QAction* Paste_Act;

  Dialogs dialogs_;
  // The models behind the component list and the test-area grid.
  Component_List_Model* list_model_;
  Area_Grid_Model* grid_model_;
  // The components whose figures went stale in this run.
  Stale_Components stale;
  // The changes to the project that can be undone, the last 100 at least.
  QUndoStack* Undo_Stack;
  Step_Target step_target_{project, stale, [this](const R_Component* changed) { Show_Step(changed); }};
  Project_File_State file_state;
  Recent_Projects recent;
  // Made when the manual is first shown; a child of the window.
  TManual_Form* Manual_Form = nullptr;
  // The row of Component_List whose component the panel shows, or -1.
  int current_item = -1;
  // Set once the window closes; the list's change events are then ignored.
  bool closing = false;
};
