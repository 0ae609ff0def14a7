#include "batch_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

#include "engine/s_qt_text.h"
#include "evaluation/caculate2.h"
#include "model/r_component.h"
#include "s_skin.h"

namespace {

constexpr int PANEL_HEIGHT = 57;
constexpr int BOX_WIDTH = 67;
constexpr int BOX_HEIGHT = 21;
// The batch line and the file's line fill the panel right of the boxes; where
// that room is narrower than RIGHT_MIN_WIDTH they go below the boxes, and the
// panel asks its bar for the height.
constexpr int JUDGEMENT_LEFT = 620;
constexpr int RIGHT_MIN_WIDTH = 240;
constexpr int BELOW_LEFT = 19;
constexpr int BELOW_LINES = 2;
constexpr int JUDGEMENT_MARGIN = 2;

// The text in as many lines of that width as there are, the last one ended
// by "…" where the text goes on; each line ends with a line break of its own,
// so that the label shows the lines as they were measured.
QString fitted_lines(const QString& text, const QFont& font, int width, int lines) {
  if (text.isEmpty() || width <= 0 || lines <= 0) return {};
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList shown;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (static_cast<int>(shown.size()) == lines - 1) {
      shown << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    shown << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return shown.join(u'\n');
}

void set_label_look(QLabel& label, int pixels) {
  QFont font = label.font();
  font.setPixelSize(pixels);
  label.setFont(font);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, LABEL_COLOUR);
  label.setPalette(palette);
}

}  // namespace

S_Batch_Panel::S_Batch_Panel(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(PANEL_HEIGHT - 4);
  if (parent) {
    parent->installEventFilter(this);
    setGeometry(parent->rect());
  }
  auto label = [this](const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(utf8_to_qstring(text), this);
    l->setObjectName(QString::fromLatin1(name));
    set_label_look(*l, UI_FONT_PIXELS);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  auto box = [this](const char* name, int x, int y) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, BOX_WIDTH, BOX_HEIGHT);
    b->setAlignment(Qt::AlignCenter);
    style_display_box(*b);
    return b;
  };

  Group_Caculate_Btn = new QCheckBox(QStringLiteral("按批处理"), this);
  Group_Caculate_Btn->setObjectName(QStringLiteral("Group_Caculate_Btn"));
  Group_Caculate_Btn->setGeometry(19, 3, 73, 23);
  Bat_Hint_Lbl = label("Bat_Hint_Lbl", "1-1", 113, 3);
  label("sLabel13", "强度等级：", 20, 32);
  Group_Strength_Grade_Cb = new QComboBox(this);
  Group_Strength_Grade_Cb->setObjectName(QStringLiteral("Group_Strength_Grade_Cb"));
  for (const char* grade : STRENGTH_GRADES) Group_Strength_Grade_Cb->addItem(QString::fromLatin1(grade));
  Group_Strength_Grade_Cb->setCurrentIndex(-1);
  Group_Strength_Grade_Cb->setGeometry(80, 28, 67, 22);
  QPalette choice = Group_Strength_Grade_Cb->palette();
  choice.setColor(QPalette::Base, CHOICE_BOX_COLOUR);
  choice.setColor(QPalette::Button, CHOICE_BOX_COLOUR);
  Group_Strength_Grade_Cb->setPalette(choice);

  label("sLabel15", "测区强度平均值：", 210, 8);
  Group_Strength_Avg = box("Group_Strength_Avg", 306, 4);
  label("sLabel16", "测区强度标准差：", 438, 8);
  Group_Strength_Sd = box("Group_Strength_Sd", 534, 4);
  label("sLabel17", "测区强度最小值：", 210, 32);
  Group_Strength_Min = box("Group_Strength_Min", 307, 28);
  label("sLabel18", "批构件强度推定值：", 426, 32);
  Group_Strength_E = box("Group_Strength_E", 534, 28);

  Batch_Judgement_Lbl = new QLabel(this);
  Batch_Judgement_Lbl->setObjectName(QStringLiteral("Batch_Judgement_Lbl"));
  set_label_look(*Batch_Judgement_Lbl, UI_FONT_PIXELS);
  Batch_Judgement_Lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Batch_Judgement_Lbl->setTextInteractionFlags(Qt::TextSelectableByMouse);

  File_State_Lbl = new QLabel(this);
  File_State_Lbl->setObjectName(QStringLiteral("File_State_Lbl"));
  set_label_look(*File_State_Lbl, UI_FONT_PIXELS);
  File_State_Lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool S_Batch_Panel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void S_Batch_Panel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_right_lines();
}

void S_Batch_Panel::place_right_lines() {
  // Both lines are of the labels' font; the file's line has one line.
  const int line_height = Batch_Judgement_Lbl->fontMetrics().lineSpacing();
  const int right_width = width() - JUDGEMENT_LEFT - JUDGEMENT_MARGIN;
  const bool beside = right_width >= RIGHT_MIN_WIDTH;
  // Beside the boxes the batch line has the panel's height above the file's
  // line; below them it has lines of its own, and the bar grows to hold them.
  const QRect room = beside ? QRect(JUDGEMENT_LEFT, JUDGEMENT_MARGIN, right_width,
                                    PANEL_HEIGHT - 2 * JUDGEMENT_MARGIN - line_height)
                            : QRect(BELOW_LEFT, PANEL_HEIGHT, width() - BELOW_LEFT - JUDGEMENT_MARGIN,
                                    Batch_Judgement_Lbl->toolTip().isEmpty() ? 0 : BELOW_LINES * line_height);
  if (QWidget* bar = parentWidget()) {
    bar->setFixedHeight(beside ? PANEL_HEIGHT : room.bottom() + 1 + line_height + JUDGEMENT_MARGIN);
  }
  // The line wraps within its room; what does not fit ends in "…", and the
  // whole line is the label's tool tip.
  Batch_Judgement_Lbl->setGeometry(room);
  Batch_Judgement_Lbl->setText(fitted_lines(Batch_Judgement_Lbl->toolTip(), Batch_Judgement_Lbl->font(),
                                            room.width(), std::max(1, room.height() / line_height)));
  File_State_Lbl->setGeometry(room.left(), room.bottom() + 1, room.width(), line_height);
  // A long path gives way in its middle, so that the file's name and the
  // counts stay in sight.
  File_State_Lbl->setText(File_State_Lbl->fontMetrics().elidedText(File_State_Lbl->toolTip(), Qt::ElideMiddle,
                                                                   File_State_Lbl->width()));
}

void S_Batch_Panel::show_judgement(const std::string& line) {
  Batch_Judgement_Lbl->setToolTip(utf8_to_qstring(line));
  place_right_lines();
}

void S_Batch_Panel::show_texts(const Statistics_Texts& texts) {
  Group_Strength_Avg->setText(utf8_to_qstring(texts.avg));
  Group_Strength_Sd->setText(utf8_to_qstring(texts.sd));
  Group_Strength_Min->setText(utf8_to_qstring(texts.min));
  Group_Strength_E->setText(utf8_to_qstring(texts.e));
}

void S_Batch_Panel::show_checked_count(uint32_t checked, uint32_t total) {
  Bat_Hint_Lbl->setText(QStringLiteral("%1/%2").arg(checked).arg(total));
  Bat_Hint_Lbl->adjustSize();
}

void S_Batch_Panel::show_file_state(const QString& text) {
  File_State_Lbl->setToolTip(text);
  setToolTip(text);
  place_right_lines();
}

void S_Batch_Panel::clear_texts() {
  for (QLineEdit* b : {Group_Strength_Avg, Group_Strength_Min, Group_Strength_E, Group_Strength_Sd}) {
    b->clear();
  }
  show_judgement({});
}
