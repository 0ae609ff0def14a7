// TManual_Form: the user manual (docs/manual.md, installed beside the
// templates) shown inside the program, beside the main window. Qt renders its
// Markdown; a link to another Markdown file of the same folder (the template
// reference) opens in the same window.
#pragma once

#include <QDialog>
#include <filesystem>

class QTextBrowser;

class TManual_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TManual_Form(QWidget* parent);

  // Shows the manual file, and the window in front.
  void Show_Manual(const std::filesystem::path& file);

  QTextBrowser* Manual_Browser;
};
