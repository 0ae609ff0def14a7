// The batch evaluation panel in the status bar: the check box "按批处理",
// the count of ticked components, a strength grade choice and the four boxes
// of the batch statistics, and the line that says whether the batch may be
// judged as a batch by its standard, and the project's file. It covers its
// parent whole, at every size; where the parent is too narrow for the lines
// beside the boxes, they go below them and the parent is made taller.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
struct Statistics_Texts;

class S_Batch_Panel : public QWidget {
  Q_OBJECT

 public:
  explicit S_Batch_Panel(QWidget* parent = nullptr);

  void show_texts(const Statistics_Texts& texts);
  // The batch line, in the room right of the boxes, or below them where the
  // panel is narrow; the whole line is the label's tool tip.
  void show_judgement(const std::string& line);
  // Empties the four boxes and the batch line.
  void clear_texts();
  // Shows "checked/total" beside the check box, the label as wide as the text.
  void show_checked_count(uint32_t checked, uint32_t total);
  // The project's file and counts, on the bottom line right of the boxes.
  void show_file_state(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The batch line and the file's line in the room right of the boxes.
  void place_right_lines();

 public:
  QCheckBox* Group_Caculate_Btn;
  QLabel* Bat_Hint_Lbl;
  QComboBox* Group_Strength_Grade_Cb;
  QLineEdit* Group_Strength_Avg;
  QLineEdit* Group_Strength_Sd;
  QLineEdit* Group_Strength_Min;
  QLineEdit* Group_Strength_E;
  QLabel* Batch_Judgement_Lbl;
  QLabel* File_State_Lbl;
};
