#include "qt_ui_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "s_file_dialog.h"

namespace {

QString qt_patterns(const QString& patterns) {
  QStringList out;
  for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = p.trimmed();
    out << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
  }
  return out.join(u' ');
}

// The buttons carry the Chinese captions of the program's own language,
// whatever translations Qt finds on the machine.
void set_button_texts(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, QString> texts[] = {
      {QMessageBox::Ok, QStringLiteral("确定")},
      {QMessageBox::Yes, QStringLiteral("是(&Y)")},
      {QMessageBox::No, QStringLiteral("否(&N)")},
      {QMessageBox::Cancel, QStringLiteral("取消")},
  };
  for (const auto& [which, caption] : texts) {
    if (QAbstractButton* button = box.button(which)) button->setText(caption);
  }
}

UI_Services::Answer ask(const QString& text, QMessageBox::StandardButtons buttons,
                        QMessageBox::StandardButton escape) {
  QMessageBox box(QMessageBox::NoIcon, QUESTION_CAPTION, text, buttons, QApplication::activeWindow());
  box.setEscapeButton(escape);
  set_button_texts(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return UI_Services::Answer::Yes;
    case QMessageBox::No:
      return UI_Services::Answer::No;
    default:
      return UI_Services::Answer::Cancel;
  }
}

// The most lines an information box shows as its text; a longer text (the
// messages of an import of hundreds of damaged files) would make a box
// taller than the screen, and is shown as a list that scrolls.
constexpr qsizetype BOX_LINES_LIMIT = 15;

// The information box of a long text: the information icon, the text's lines
// in a list that scrolls, one line each, and OK.
void show_long_information(const QString& text) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(APPLICATION_TITLE);
  auto* icon = new QLabel;
  const int icon_size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon_size));
  icon->setAlignment(Qt::AlignTop);
  auto* lines = new QPlainTextEdit(text);
  lines->setReadOnly(true);
  lines->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(lines, 1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // Wide enough for the longest line and tall enough for 20, as far as the
  // screen allows.
  const QFontMetrics metrics(lines->font());
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = qMax(widest, metrics.horizontalAdvance(line));
  const QRect screen = dialog.screen()->availableGeometry();
  dialog.resize(qMin(widest + icon_size + 80, screen.width() * 9 / 10),
                qMin(metrics.lineSpacing() * 20 + 100, screen.height() * 9 / 10));
  dialog.exec();
}

}  // namespace

QString qt_file_filter(const QString& filter) {
  static const QRegularExpression trailing_patterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.remove(trailing_patterns);
    out << description + u'(' + qt_patterns(parts[i + 1]) + u')';
  }
  return out.join(QStringLiteral(";;"));
}

void Qt_UI_Services::information(const QString& text) {
  if (text.count(u'\n') >= BOX_LINES_LIMIT) {
    show_long_information(text);
    return;
  }
  QMessageBox box(QMessageBox::Information, APPLICATION_TITLE, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  set_button_texts(box);
  box.exec();
}

UI_Services::Answer Qt_UI_Services::ask_yes_no(const QString& text) {
  return ask(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

UI_Services::Answer Qt_UI_Services::ask_yes_no_cancel(const QString& text) {
  return ask(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
}

QStringList Qt_UI_Services::open_files(const QString& filter, bool several) {
  S_File_Dialog dialog(QApplication::activeWindow(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString Qt_UI_Services::save_file(const QString& filter, const QString& proposed) {
  S_File_Dialog dialog(QApplication::activeWindow(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

int Qt_UI_Services::show_modal(QDialog& dialog) { return dialog.exec(); }

std::unique_ptr<S_Progress_Display> Qt_UI_Services::start_progress(const QString& label) {
  return std::make_unique<Qt_Progress_Display>(label, QApplication::activeWindow());
}
