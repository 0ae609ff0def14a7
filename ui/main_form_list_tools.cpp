// The component list's tools: a filter box above it that shows only the
// components whose name holds its text (the project's order and ticks stay),
// a tick box in its header, and tick all / none / invert in its pop-up menu.
// The tick commands act on the rows shown, so that a filtered list ticks
// what it shows.
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "component_list_model.h"
#include "engine/s_qt_text.h"
#include "main_form_columns.h"
#include "main_form_unit.h"

namespace {

constexpr int TICK_BOX_MARGIN = 3;

struct Shown_Ticks {
  int shown = 0;
  int ticked = 0;
};

Shown_Ticks shown_ticks(const Rebound_Project& project, const QTableView& list) {
  Shown_Ticks counts;
  for (int row = 0; row < list.model()->rowCount(); ++row) {
    const R_Component* component = project.component(row);
    if (!component || list.isRowHidden(row)) continue;
    ++counts.shown;
    if (component->is_checked()) ++counts.ticked;
  }
  return counts;
}

}  // namespace

void TMain_Form::create_list_tools() {
  Component_Filter->setObjectName(QStringLiteral("Component_Filter"));
  Component_Filter->setPlaceholderText(QStringLiteral("按构件名称筛选"));
  Component_Filter->setClearButtonEnabled(true);
  // Reached by a click; Tab keeps its round through the panel, the list,
  // the grid and the batch panel.
  Component_Filter->setFocusPolicy(Qt::ClickFocus);
  connect(Component_Filter, &QLineEdit::textChanged, this, &TMain_Form::Apply_Filter);

  QHeaderView* header = Component_List->horizontalHeader();
  List_Tick_Box = new QCheckBox(header);
  List_Tick_Box->setObjectName(QStringLiteral("List_Tick_Box"));
  List_Tick_Box->setToolTip(QStringLiteral("勾选或取消勾选列出的全部构件"));
  List_Tick_Box->setFocusPolicy(Qt::NoFocus);
  // The box is the context of these connections, not the window: the header
  // still changes its geometry while the window's widgets are destroyed.
  QCheckBox* const box = List_Tick_Box;
  const auto place_tick_box = [box, header] {
    const QSize size = box->sizeHint();
    box->setGeometry(header->sectionViewportPosition(LIST_NUMBER) + header->sectionSize(LIST_NUMBER) -
                         size.width() - TICK_BOX_MARGIN,
                     (header->height() - size.height()) / 2, size.width(), size.height());
  };
  connect(header, &QHeaderView::sectionResized, box, place_tick_box);
  connect(header, &QHeaderView::geometriesChanged, box, place_tick_box);
  connect(List_Tick_Box, &QCheckBox::clicked, this, [this] {
    // Everything shown ticked: the click clears; otherwise it ticks all.
    const Shown_Ticks counts = shown_ticks(project, *Component_List);
    if (counts.shown > 0 && counts.ticked == counts.shown) {
      Set_Ticks([](bool) { return false; });
    } else {
      Set_Ticks([](bool) { return true; });
    }
  });

  const std::pair<QAction * TMain_Form::*, const char*> commands[] = {
      {&TMain_Form::Tick_All_Act, "全部勾选"},
      {&TMain_Form::Tick_None_Act, "全部不勾选"},
      {&TMain_Form::Tick_Invert_Act, "反向勾选"},
  };
  Component_View_Menu->addSeparator();
  for (const auto& [member, caption] : commands) {
    auto* action = new QAction(utf8_to_qstring(caption), ActionList1);
    this->*member = action;
    Component_View_Menu->addAction(action);
  }
  Tick_All_Act->setObjectName(QStringLiteral("Tick_All_Act"));
  Tick_None_Act->setObjectName(QStringLiteral("Tick_None_Act"));
  Tick_Invert_Act->setObjectName(QStringLiteral("Tick_Invert_Act"));
  connect(Tick_All_Act, &QAction::triggered, this, [this] { Set_Ticks([](bool) { return true; }); });
  connect(Tick_None_Act, &QAction::triggered, this, [this] { Set_Ticks([](bool) { return false; }); });
  connect(Tick_Invert_Act, &QAction::triggered, this, [this] { Set_Ticks([](bool was) { return !was; }); });
}

void TMain_Form::Apply_Filter() {
  const QString text = Component_Filter->text();
  const int count = list_model_->rowCount();
  for (int row = 0; row < count; ++row) {
    const R_Component* component = project.component(row);
    if (!component) continue;
    // Without a filter every row shows, and no name need be read.
    const bool hidden =
        !text.isEmpty() && !to_qstring(component->component_name).contains(text, Qt::CaseInsensitive);
    if (hidden != Component_List->isRowHidden(row)) Component_List->setRowHidden(row, hidden);
  }
  Show_Tick_Box();
}

void TMain_Form::Set_Ticks(bool (*tick)(bool was_ticked)) {
  auto step = std::make_unique<Ticks_Step>(step_target_);
  bool changed = false;
  for (int row = 0; row < list_model_->rowCount(); ++row) {
    R_Component* component = project.component(row);
    if (!component || Component_List->isRowHidden(row)) continue;
    const bool now = tick(component->is_checked());
    if (now == component->is_checked()) continue;
    component->set_checked(now ? 1 : 0);
    changed = true;
  }
  list_model_->ticks_changed();
  Push_Step(std::move(step));
  if (changed) file_state.changed();
  Show_Checked_Count();
}

void TMain_Form::Show_Tick_Box() {
  const auto [shown, ticked] = shown_ticks(project, *Component_List);
  List_Tick_Box->setCheckState(ticked == 0       ? Qt::Unchecked
                               : ticked == shown ? Qt::Checked
                                                 : Qt::PartiallyChecked);
}
