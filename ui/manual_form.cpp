#include "manual_form.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "engine/s_qt_text.h"

namespace {

constexpr int MANUAL_WIDTH = 760;
constexpr int MANUAL_HEIGHT = 640;

}  // namespace

TManual_Form::TManual_Form(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TManual_Form"));
  setWindowTitle(QStringLiteral("使用手册"));
  // A window of its own beside the main window, not a question to answer.
  setModal(false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  Manual_Browser = new QTextBrowser(this);
  Manual_Browser->setObjectName(QStringLiteral("Manual_Browser"));
  Manual_Browser->setOpenLinks(true);
  Manual_Browser->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Manual_Browser);
  resize(MANUAL_WIDTH, MANUAL_HEIGHT);
}

void TManual_Form::Show_Manual(const std::filesystem::path& file) {
  Manual_Browser->setSource(QUrl::fromLocalFile(path_to_qstring(file)), QTextDocument::MarkdownResource);
  show();
  raise();
  activateWindow();
}
