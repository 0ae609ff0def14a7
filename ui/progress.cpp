#include "ui/progress.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <algorithm>

#include "ui/ui_services.h"

namespace {

// The dialog appears when the work lasts longer than this.
constexpr int SHOW_AFTER_MS = 500;
// The bar's steps: the window is painted again at each, and no more often.
constexpr int BAR_STEPS = 1000;

}  // namespace

bool S_Progress_Display::step(size_t, size_t) { return !cancelled_; }

Qt_Progress_Display::Qt_Progress_Display(const QString& label, QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, BAR_STEPS, parent)) {
  dialog_->setObjectName(QStringLiteral("Progress_Dialog"));
  dialog_->setWindowTitle(APPLICATION_TITLE);
  // Once shown, nothing but its cancel button takes the user's input: the
  // work runs inside the handler that started it.
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setMinimumDuration(SHOW_AFTER_MS);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setValue(0);
}

Qt_Progress_Display::~Qt_Progress_Display() { dialog_->close(); }

bool Qt_Progress_Display::step(size_t done, size_t total) {
  const int value = total == 0 ? BAR_STEPS : static_cast<int>(static_cast<double>(done) / total * BAR_STEPS);
  if (value == shown_) return !cancelled_;
  shown_ = value;
  // A visible modal dialog lets the events through itself as its bar moves
  // (its cancel button among them); before it shows, the window is only
  // painted, so that no click starts other work in the middle of this one.
  const bool was_visible = dialog_->isVisible();
  dialog_->setValue(std::max(value, 1));
  if (!was_visible) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  cancelled_ = cancelled_ || dialog_->wasCanceled();
  return !cancelled_;
}
