// Long work in the window: importing many files, calculating many components,
// exporting, building many reports. The work reports its steps through an
// S_Progress; the display turns them into a dialog with a bar and a cancel
// button that appears once the work has lasted half a second, and keeps the
// window painted meanwhile.
#pragma once

#include <QString>
#include <cstddef>
#include <memory>

#include "model/project_workflows.h"

class QProgressDialog;
class QWidget;

// One piece of long work's display, for as long as it lives. This base shows
// nothing and never cancels.
class S_Progress_Display {
 public:
  virtual ~S_Progress_Display() = default;

  // Done of total steps; false once the user cancelled.
  virtual bool step(size_t done, size_t total);
  // True when the user cancelled the work.
  bool cancelled() const { return cancelled_; }
  // The steps of the work go to this display, which must outlive the work.
  S_Progress progress() {
    return [this](size_t done, size_t total) { return step(done, total); };
  }

 protected:
  bool cancelled_ = false;
};

// The display as a QProgressDialog over the window, modal to it once shown.
class Qt_Progress_Display : public S_Progress_Display {
 public:
  Qt_Progress_Display(const QString& label, QWidget* parent);
  ~Qt_Progress_Display() override;

  bool step(size_t done, size_t total) override;

 private:
  std::unique_ptr<QProgressDialog> dialog_;
  int shown_ = -1;  // the bar's last value, in thousandths
};
