#include "main_form_unit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>

#include "area_grid_model.h"
#include "batch_panel.h"
#include "component_list_model.h"
#include "component_panel.h"
#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "main_form_columns.h"
#include "model/project_workflows.h"
#include "project_info_form_unit.h"
#include "s_date_edit.h"
#include "s_icons.h"
#include "s_skin.h"
#include "s_string_grid.h"
#include "settings/rebound_tester_config.h"
#include "ui/ui_services.h"

namespace {

constexpr int CLIENT_WIDTH = 992;
constexpr int CLIENT_HEIGHT = 646;
constexpr int TOOL_BAR_HEIGHT = 35;
constexpr int TOOL_BUTTON_WIDTH = 31;
constexpr int ICON_SIZE = 24;
constexpr int PANEL_BOX_HEIGHT = 134;
constexpr int SPLITTER_WIDTH = 6;
constexpr int LIST_WIDTH = 257;
constexpr int STATUS_BAR_HEIGHT = 57;

constexpr int GRID_ROW_HEIGHT = 30;
constexpr int GRID_FONT_PIXELS = 12;
constexpr std::array<int, GRID_COLUMNS> GRID_COLUMN_WIDTHS = {40, 32, 30, 31, 31, 31, 31, 31, 32, 32,
                                                              31, 32, 32, 32, 31, 33, 32, 40, 40};

// The grid's width at the window's start size; the room it gains beyond it
// widens its columns evenly.
constexpr int GRID_START_WIDTH = CLIENT_WIDTH - LIST_WIDTH - SPLITTER_WIDTH;

// Gives each column of the test-area grid its own width and an equal share of
// the room the grid has gained beyond its start width.
class Grid_Column_Fit : public QObject {
 public:
  explicit Grid_Column_Fit(S_String_Grid& grid) : QObject(&grid), grid_(grid) {
    grid.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &grid_ && event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  void fit() {
    const int gained = std::max(0, grid_.width() - GRID_START_WIDTH);
    for (int c = 0; c < GRID_COLUMNS; ++c) {
      // The first columns take what is left of an uneven share.
      const int share = gained / GRID_COLUMNS + (c < gained % GRID_COLUMNS ? 1 : 0);
      grid_.set_col_width(c, GRID_COLUMN_WIDTHS[static_cast<size_t>(c)] + share);
    }
  }

  S_String_Grid& grid_;
};

}  // namespace

const QString TMain_Form::PROJECT_FILE_FILTER = QStringLiteral("工程文件(*.prj)|*.prj|所有文件(*.*)|*.*");
const QString TMain_Form::DEVICE_FILE_FILTER = QStringLiteral("构件文件(*.R82)|*.R82|所有文件(*.*)|*.*");

TMain_Form::TMain_Form(UI_Services& ui_services) : services(ui_services) {
  setObjectName(QStringLiteral("TMain_Form"));
  setWindowIcon(tool_icon(Tool_Icon::Program));
  create_actions();
  create_menus();
  create_undo();
  create_tool_bar();
  create_views();
  create_grid_clipboard();
  connect_panel();
  setAcceptDrops(true);
  Show_File_State();
  Show_Recent_Projects();

  // The client area below the menu bar is 992 × 646; the window is placed
  // on its screen when it is shown.
  resize(CLIENT_WIDTH, CLIENT_HEIGHT + MainMenu1->sizeHint().height());

  Tester_Config().Load();
  if (const std::optional<S_Failure>& failed = Tester_Config().Load_Failure())
    services.information(utf8_to_qstring(failure_text(*failed)));
}

TMain_Form::~TMain_Form() {
  // The children go after the project: nothing they signal while they are
  // torn down may reach the handlers.
  closing = true;
  disconnect(Component_List, nullptr, this, nullptr);
  disconnect(Component_List->selectionModel(), nullptr, this, nullptr);
  disconnect(list_model_, nullptr, this, nullptr);
  // The undo stack signals as it is destroyed; it goes while the window is whole.
  disconnect(Undo_Stack, nullptr, this, nullptr);
  delete Undo_Stack;
  // The views let go of the models, which read the project that goes first.
  Component_List->setModel(nullptr);
  Areas_Grid->setModel(nullptr);
  disconnect(Areas_Grid, nullptr, this, nullptr);
}

void TMain_Form::Set_Dialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

void TMain_Form::Place_On_Screen() {
  const QScreen* on = screen();
  if (!on) return;
  const QRect desktop = on->availableGeometry();
  // The frame is known where the platform draws it before the window shows;
  // elsewhere the window manager adds it and keeps it on the screen itself.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const int start_height = height();
  resize(size().boundedTo(desktop.marginsRemoved(frame).size()));
  // On a screen lower than the window the panel's box gives up its share of
  // the height, so that the list and the grid keep rows in sight.
  const int views_height = sSplitter1->height() - (start_height - height());
  if (views_height < sSplitter1->height()) {
    const int box =
        std::max(PANEL_BOX_HEIGHT / 2, PANEL_BOX_HEIGHT * views_height / std::max(1, sSplitter1->height()));
    sSplitter1->setSizes({box, views_height - box - SPLITTER_WIDTH});
  }
  QRect outer = QRect(QPoint(0, 0), size()).marginsAdded(frame);
  outer.moveCenter(desktop.center());
  move(std::max(outer.left(), desktop.left()), std::max(outer.top(), desktop.top()));
}

void TMain_Form::create_actions() {
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));

  // Every action once: its member, name, category, caption, hint, tool icon
  // and handler. An action without a handler is disabled, as save-as is.
  struct Action_Entry {
    QAction* TMain_Form::*action;
    const char* name;
    const char* category;
    const char* caption;
    const char* hint;
    std::optional<Tool_Icon> icon;
    void (TMain_Form::*handler)();
  };
  using T = TMain_Form;
  static const Action_Entry actions[] = {
      {&T::New_Project_Act, "New_Project_Act", "File", "新建工程(&N)", "新建工程", Tool_Icon::New_Project,
       &T::New_Project_ActExecute},
      {&T::Open_Act, "Open_Act", "File", "打开(&O)", "打开", Tool_Icon::Open, &T::Open_ActExecute},
      {&T::Save_Act, "Save_Act", "File", "保存(&S)", "保存", Tool_Icon::Save, &T::Save_ActExecute},
      {&T::Saveas_Act, "Saveas_Act", "File", "另存为(&A)", "另存为...", std::nullopt, nullptr},
      {&T::Print_Act, "Print_Act", "File", "打印(&P)", "打印", Tool_Icon::Print, &T::Print_ActExecute},
      {&T::Print_Preview_Act, "Print_Preview_Act", "File", "打印预览(&V)", "打印预览",
       Tool_Icon::Print_Preview, &T::Print_Preview_ActExecute},
      {&T::Report_Setting_Act, "Report_Setting_Act", "File", "报表设置(&T)", nullptr, std::nullopt,
       &T::Report_Setting_ActExecute},
      {&T::Exit_Act, "Exit_Act", "File", "退出(&X)", "退出", Tool_Icon::Exit, &T::Exit_ActExecute},
      {&T::Import_Data_From_Dev_Act, "Import_Data_From_Dev_Act", "Edit", "导入构件(&I)", "导入数据",
       Tool_Icon::Import, &T::Import_Data_From_Dev_ActExecute},
      {&T::Create_Component_Act, "Create_Component_Act", "Edit", "新增构件(&A)", "新增构件",
       Tool_Icon::Create_Component, &T::Create_Component_ActExecute},
      {&T::Remove_Component_Act, "Remove_Component_Act", "Edit", "移除构件(&D)", "移除构件",
       Tool_Icon::Remove_Component, &T::Remove_Component_ActExecute},
      {&T::Create_Area_Act, "Create_Area_Act", "Edit", "新增测区(&C)", "新增测区", Tool_Icon::Create_Area,
       &T::Create_Area_ActExecute},
      {&T::Remove_Area_Act, "Remove_Area_Act", "Edit", "移除测区(&R)", "移除测区", Tool_Icon::Remove_Area,
       &T::Remove_Area_ActExecute},
      {&T::Caculate_Act, "Caculate_Act", "Edit", "计算构件(&U)", "计算构件", Tool_Icon::Caculate,
       &T::Caculate_ActExecute},
      {&T::Caculate_All_Act, "Caculate_All_Act", "Edit", "计算全部构件(&L)", "计算全部构件", std::nullopt,
       &T::Caculate_All_ActExecute},
      {&T::Project_Info_Act, "Project_Info_Act", "Edit", "工程信息(&I)", nullptr, std::nullopt,
       &T::Project_Info_ActExecute},
      {&T::Permission_Act, "Permission_Act", "Edit", "权限设置(&P)", nullptr, std::nullopt,
       &T::Permission_ActExecute},
      {&T::About_Act, "About_Act", "About", "关于(&A)...", "关于...", std::nullopt, &T::About_ActExecute},
      {&T::Manual_Act, "Manual_Act", "About", "使用手册(&M)", "使用手册", std::nullopt,
       &T::Manual_ActExecute},
  };
  for (const Action_Entry& entry : actions) {
    auto* action = new QAction(utf8_to_qstring(entry.caption), ActionList1);
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setProperty("category", QString::fromLatin1(entry.category));
    if (entry.hint) action->setToolTip(utf8_to_qstring(entry.hint));
    if (entry.icon) action->setIcon(tool_icon(*entry.icon));
    if (entry.handler) {
      connect(action, &QAction::triggered, this, entry.handler);
    } else {
      action->setEnabled(false);
    }
    this->*entry.action = action;
  }

  // The keys of the frequent commands; the tool bar's hints name them too.
  const std::pair<QAction*, QKeySequence> keys[] = {
      {New_Project_Act, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {Open_Act, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {Save_Act, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {Print_Act, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {Caculate_Act, QKeySequence(Qt::Key_F9)},
      {Caculate_All_Act, QKeySequence(Qt::CTRL | Qt::Key_F9)},
      {Create_Area_Act, QKeySequence(Qt::Key_Insert)},
      {Remove_Area_Act, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
      {Import_Data_From_Dev_Act, QKeySequence(Qt::CTRL | Qt::Key_I)},
      {Manual_Act, QKeySequence(Qt::Key_F1)},
  };
  for (const auto& [action, key] : keys) {
    action->setShortcut(key);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(action->toolTip(), key.toString(QKeySequence::NativeText)));
    // The keys work wherever the focus is in the window, also for commands
    // that are on no tool bar.
    addAction(action);
  }

  for (const Export_Format& format : export_formats()) {
    if (!format.action_name) continue;
    auto* action = new QAction(utf8_to_qstring(format.caption), ActionList1);
    action->setObjectName(QString::fromLatin1(format.action_name));
    action->setProperty("category", QStringLiteral("File"));
    connect(action, &QAction::triggered, this, [this, kind = format.kind] { Export_Project(kind); });
    Export_Acts.append(action);
  }

  // The permission entry is hidden and cannot be reached.
  Permission_Act->setVisible(false);
  Permission_Act->setEnabled(false);
}

void TMain_Form::create_menus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* file = MainMenu1->addMenu(QStringLiteral("文件(&F)"));
  file->setObjectName(QStringLiteral("File_Menu"));
  file->addActions({New_Project_Act, Open_Act, Import_Data_From_Dev_Act});
  QMenu* export_menu = file->addMenu(QStringLiteral("导出(&E)"));
  export_menu->setObjectName(QStringLiteral("Export_Menu"));
  export_menu->addActions(Export_Acts);
  file->addSeparator();
  file->addActions({Save_Act, Saveas_Act});
  file->addSeparator();
  file->addActions({Print_Act, Print_Preview_Act, Report_Setting_Act});
  file->addSeparator();
  Recent_Menu = file->addMenu(QStringLiteral("最近的工程(&R)"));
  Recent_Menu->setObjectName(QStringLiteral("Recent_Menu"));
  file->addSeparator();
  file->addAction(Exit_Act);

  QMenu* operation = MainMenu1->addMenu(QStringLiteral("操作(&O)"));
  operation->setObjectName(QStringLiteral("Operation_Menu"));
  operation->addActions({Create_Component_Act, Remove_Component_Act});
  operation->addSeparator();
  operation->addActions({Create_Area_Act, Remove_Area_Act, Permission_Act});
  operation->addSeparator();
  operation->addActions({Caculate_Act, Caculate_All_Act});

  // Commands on the menu bar itself: a menu bar shows only the icon of an
  // action that has one, so each gets an entry of its own that shows the
  // caption and runs the action.
  for (QAction* action : {Project_Info_Act, Caculate_Act}) {
    auto* entry = new QAction(action->text(), MainMenu1);
    entry->setObjectName(action->objectName() + QStringLiteral("_Entry"));
    connect(entry, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::changed, entry, [entry, action] { entry->setEnabled(action->isEnabled()); });
    MainMenu1->addAction(entry);
  }

  QMenu* help = MainMenu1->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("Help_Menu"));
  help->addActions({Manual_Act, About_Act});

  Component_View_Menu = new QMenu(this);
  Component_View_Menu->setObjectName(QStringLiteral("Component_View_Menu"));
  Component_View_Menu->addAction(Import_Data_From_Dev_Act);
  Component_View_Menu->addSeparator();
  Component_View_Menu->addActions({Create_Component_Act, Remove_Component_Act});
  Component_View_Menu->addSeparator();
  Component_View_Menu->addAction(Caculate_All_Act);

  Area_View_Menu = new QMenu(this);
  Area_View_Menu->setObjectName(QStringLiteral("Area_View_Menu"));
  Area_View_Menu->addActions({Create_Area_Act, Remove_Area_Act});
}

void TMain_Form::create_tool_bar() {
  sToolBar1 = addToolBar(QString());
  sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
  sToolBar1->setMovable(false);
  sToolBar1->setFloatable(false);
  sToolBar1->toggleViewAction()->setVisible(false);
  sToolBar1->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
  sToolBar1->setFixedHeight(TOOL_BAR_HEIGHT);
  // The buttons fill the bar's whole height, with no margin around them.
  sToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
  sToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  const std::initializer_list<std::initializer_list<QAction*>> groups = {
      {New_Project_Act, Open_Act, Save_Act},
      {Print_Act, Print_Preview_Act},
      {Create_Component_Act, Remove_Component_Act, Create_Area_Act, Remove_Area_Act},
      {Import_Data_From_Dev_Act},
      {Caculate_Act},
      {Exit_Act},
  };
  bool first = true;
  for (const auto& group : groups) {
    if (!first) sToolBar1->addSeparator();
    first = false;
    for (QAction* action : group) {
      sToolBar1->addAction(action);
      if (auto* button = qobject_cast<QToolButton*>(sToolBar1->widgetForAction(action))) {
        button->setFixedSize(TOOL_BUTTON_WIDTH, TOOL_BAR_HEIGHT);
      }
    }
  }
}

void TMain_Form::create_views() {
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  sSplitter1 = new QSplitter(Qt::Vertical, client);
  sSplitter1->setObjectName(QStringLiteral("sSplitter1"));
  sSplitter1->setHandleWidth(SPLITTER_WIDTH);
  sSplitter1->setChildrenCollapsible(false);
  layout->addWidget(sSplitter1);

  Project_Info_Box = new QScrollArea(sSplitter1);
  Project_Info_Box->setObjectName(QStringLiteral("Project_Info_Box"));
  Project_Info_Box->setWidgetResizable(false);
  Project_Info_Box->setMinimumHeight(40);
  // The box only scrolls; Tab passes through it to the panel's fields.
  Project_Info_Box->setFocusPolicy(Qt::NoFocus);
  Component_Panel = new S_Component_Panel;
  Project_Info_Box->setWidget(Component_Panel);
  Component_Panel->move(0, 0);

  sSplitter2 = new QSplitter(Qt::Horizontal, sSplitter1);
  sSplitter2->setObjectName(QStringLiteral("sSplitter2"));
  sSplitter2->setHandleWidth(SPLITTER_WIDTH);
  sSplitter2->setChildrenCollapsible(false);

  // The list with its filter box above it.
  auto* list_box = new QWidget(sSplitter2);
  // Narrower, the list would cut its names and dates; the grid scrolls.
  list_box->setMinimumWidth(LIST_WIDTH);
  auto* list_layout = new QVBoxLayout(list_box);
  list_layout->setContentsMargins(0, 0, 0, 0);
  list_layout->setSpacing(2);
  Component_Filter = new QLineEdit(list_box);
  list_layout->addWidget(Component_Filter);
  Component_List = new QTableView(list_box);
  list_model_ = new Component_List_Model(project, stale, Component_List);
  Component_List->setModel(list_model_);
  list_layout->addWidget(Component_List);
  Component_List->setObjectName(QStringLiteral("Component_List"));
  Component_List->setColumnWidth(LIST_NUMBER, 55);
  Component_List->setColumnWidth(LIST_NAME, 100);
  Component_List->setColumnWidth(LIST_DATE, 100);
  // The name takes the room the list gains.
  Component_List->horizontalHeader()->setSectionResizeMode(LIST_NAME, QHeaderView::Stretch);
  Component_List->horizontalHeader()->setHighlightSections(false);
  Component_List->verticalHeader()->hide();
  Component_List->setShowGrid(true);
  Component_List->setSelectionBehavior(QAbstractItemView::SelectRows);
  Component_List->setSelectionMode(QAbstractItemView::SingleSelection);
  Component_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the next control; the arrow keys choose the row.
  Component_List->setTabKeyNavigation(false);
  style_focus_frame(*Component_List);
  Component_List->setWordWrap(false);
  Component_List->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Component_List, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    Component_View_Menu->popup(Component_List->viewport()->mapToGlobal(at));
  });
  connect(list_model_, &Component_List_Model::tick_set, this, &TMain_Form::Component_ListChange);
  connect(Component_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { Component_ListSelectItem(); });

  create_list_tools();

  sPanel1 = new QFrame(sSplitter2);
  sPanel1->setObjectName(QStringLiteral("sPanel1"));
  auto* grid_layout = new QVBoxLayout(sPanel1);
  grid_layout->setContentsMargins(0, 0, 0, 0);
  grid_model_ = new Area_Grid_Model(this);
  Areas_Grid = new S_String_Grid(*grid_model_, sPanel1);
  Areas_Grid->setObjectName(QStringLiteral("Areas_Grid"));
  style_focus_frame(*Areas_Grid);
  QFont grid_font = Areas_Grid->font();
  grid_font.setPixelSize(GRID_FONT_PIXELS);
  Areas_Grid->setFont(grid_font);
  Areas_Grid->set_default_row_height(GRID_ROW_HEIGHT);
  for (int c = 0; c < GRID_COLUMNS; ++c)
    Areas_Grid->set_col_width(c, GRID_COLUMN_WIDTHS[static_cast<size_t>(c)]);
  Areas_Grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Areas_Grid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { Area_View_Menu->popup(Areas_Grid->viewport()->mapToGlobal(at)); });
  connect(Areas_Grid, &S_String_Grid::edit_text_set, this, &TMain_Form::Areas_GridSetEditText);
  connect(Areas_Grid, &S_String_Grid::editor_closed, this, &TMain_Form::Areas_GridEditorClosed);
  connect(Areas_Grid, &S_String_Grid::enter_pressed, this, &TMain_Form::Areas_GridEnter);
  grid_layout->addWidget(Areas_Grid);
  new Grid_Column_Fit(*Areas_Grid);

  sSplitter1->setSizes({PANEL_BOX_HEIGHT, CLIENT_HEIGHT - TOOL_BAR_HEIGHT - PANEL_BOX_HEIGHT -
                                              SPLITTER_WIDTH - STATUS_BAR_HEIGHT});
  sSplitter1->setStretchFactor(0, 0);
  sSplitter1->setStretchFactor(1, 1);
  // The list and the grid share the room the window gains, the grid with
  // the larger part.
  sSplitter2->setSizes({LIST_WIDTH, GRID_START_WIDTH});
  sSplitter2->setStretchFactor(0, 1);
  sSplitter2->setStretchFactor(1, 3);
  setCentralWidget(client);

  sStatusBar1 = new QStatusBar(this);
  sStatusBar1->setObjectName(QStringLiteral("sStatusBar1"));
  sStatusBar1->setFixedHeight(STATUS_BAR_HEIGHT);
  sStatusBar1->setSizeGripEnabled(false);
  // The batch panel covers the whole status bar, so that its controls stand
  // at their places in the bar itself.
  Batch_Panel = new S_Batch_Panel(sStatusBar1);
  Batch_Panel->setObjectName(QStringLiteral("Batch_Panel"));
  setStatusBar(sStatusBar1);
  connect(Batch_Panel->Group_Caculate_Btn, &QCheckBox::clicked, this, &TMain_Form::Group_Caculate_BtnClick);

  // Tab leads from the panel's last field through the list, the grid and
  // the batch panel, and from there round to the panel's first field.
  QWidget* const tab_chain[] = {Component_Panel->Bak_Info, Component_List, Areas_Grid,
                                Batch_Panel->Group_Caculate_Btn, Batch_Panel->Group_Strength_Grade_Cb};
  for (size_t i = 1; i < std::size(tab_chain); ++i) setTabOrder(tab_chain[i - 1], tab_chain[i]);
}

void TMain_Form::connect_panel() {
  // The handlers run on the user's edits only, so filling the panel from a
  // component never writes into it.
  S_Component_Panel* p = Component_Panel;
  const std::pair<QLineEdit*, void (TMain_Form::*)()> texts[] = {
      {p->Component_Name, &TMain_Form::Component_NameChange},
      {p->Bak_Info, &TMain_Form::Bak_InfoChange},
      {p->Examine_Basis, &TMain_Form::Examine_BasisChange},
      {p->Device_Type, &TMain_Form::Device_TypeChange},
      {p->Device_num, &TMain_Form::Device_numChange},
      {p->Tester, &TMain_Form::TesterChange},
      {p->Certificate_Serial, &TMain_Form::Certificate_SerialChange},
  };
  for (const auto& [edit, handler] : texts) connect(edit, &QLineEdit::textEdited, this, handler);
  connect(p->Component_Date, &S_Date_Edit::date_edited, this, &TMain_Form::Component_DateChange);
  connect(p->Produced_Date, &S_Date_Edit::date_edited, this, &TMain_Form::Produced_DateChange);
  connect(p->Strength_Grade_Cb, &QComboBox::activated, this, &TMain_Form::Strength_Grade_CbChange);
}

R_Component* TMain_Form::current_component() const {
  return current_item >= 0 ? project.component(current_item) : nullptr;
}

void TMain_Form::Show_Project() {
  if (dialogs_.project_info) dialogs_.project_info->Show_Project_Info();
  Rebuild_Component_List();
  if (project.component_count() > 0) select_row(0);
}

void TMain_Form::Show_Project_Keeping_Current() {
  const int row = current_item;
  Show_Project();
  if (row > 0 && row < list_model_->rowCount()) select_row(row);
}

void TMain_Form::Rebuild_Component_List() {
  current_item = -1;
  stale.keep_only(project);
  // The grid lets go of the shown component, which the project may no
  // longer hold; selecting a row shows one again.
  grid_model_->show(nullptr, false);
  list_model_->reset();
  Apply_Filter();
  Show_Checked_Count();
}

void TMain_Form::select_row(int row) {
  Component_List->selectRow(row);
  const QModelIndex at = list_model_->index(row, LIST_NUMBER);
  if (at.isValid()) Component_List->scrollTo(at);
}

void TMain_Form::Store_Project_Info() {
  if (!dialogs_.project_info) return;
  auto step = std::make_unique<Texts_Step>(step_target_);
  dialogs_.project_info->Store_Project_Info();
  if (step->take_after()) {
    Undo_Stack->push(step.release());
    Project_Changed();
  }
}

void TMain_Form::Clear_Component_Panel() {
  Component_Panel->clear_panel();
  // The grid shows what a new component holds.
  static const R_Component blank;
  grid_model_->show(&blank, false);
}

void TMain_Form::Show_Component_Areas(const R_Component* component) {
  if (component) grid_model_->show(component, stale.contains(*component));
}
