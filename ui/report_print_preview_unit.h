// TReport_Print_Preview: the print-preview window. It owns the report
// engine for the whole run (Grid_Report) and shows the report's pages in
// Gr_Print_Preview, with zoom, page navigation (also by typing a page
// number) and printing. It opens at the top of the first page, fitted to
// the width; zooming keeps the point at the middle of the view in place.
//
// Where one command shows several reports one after another, "结束预览"
// closes the window with Series_Ended, so that the command shows no more.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>

#include "engine/qt_report_engine.h"
#include "model/s_progress.h"
#include "report/report_data.h"

class QAction;
class QGraphicsView;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;
class UI_Services;

class TReport_Print_Preview : public QDialog {
  Q_OBJECT

 public:
  // The print dialog and the messages go through the UI services.
  explicit TReport_Print_Preview(UI_Services& services, QWidget* parent = nullptr);

  // The window's result when the user ended the series of previews.
  static constexpr int Series_Ended = QDialog::Accepted + 1;
  ~TReport_Print_Preview() override;

  // The window became active: lays out the report of the records the
  // engine holds and shows it when the window has just been shown. Every
  // other activation (the window coming back from a dialog over it, or an
  // activation that reaches the window while it is hidden) keeps the report
  // as laid out, so the report is built exactly once per showing. A report
  // that cannot be made (memory running out) is told with "报表打印失败！"
  // and the window closes again. Building shows its progress; when the user
  // cancels it, the window closes with Series_Ended, without a message.
  void FormActivate();
  // The window was closed: the next showing builds the report afresh.
  void FormClose();

  // The report object; the print sequence hands it the records to show.
  Qt_Report_Engine Grid_Report;
  // Made when the window is first shown.
  QPrintPreviewWidget* Gr_Print_Preview = nullptr;

  QAction* Zoom_In_Act = nullptr;
  QAction* Zoom_Out_Act = nullptr;
  QAction* Fit_Width_Act = nullptr;
  QAction* Fit_Page_Act = nullptr;
  QAction* First_Page_Act = nullptr;
  QAction* Prior_Page_Act = nullptr;
  QAction* Next_Page_Act = nullptr;
  QAction* Last_Page_Act = nullptr;
  QAction* Print_Act = nullptr;
  QAction* Close_Act = nullptr;
  QAction* End_Preview_Act = nullptr;
  // The current page, where the user can type the page to go to, and the
  // count of pages after it.
  QSpinBox* Page_Number_Box = nullptr;
  QLabel* Page_Number_Lbl = nullptr;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Create_Preview();
  void Print_ActExecute();
  void Gr_Print_PreviewPaintRequested(QPrinter* printer);
  void Show_Page_Number();
  void Go_To_Page(int page);
  // The view inside Gr_Print_Preview that scrolls and scales the pages.
  QGraphicsView* Page_View() const;
  // Runs a zoom of the preview and brings the point that was in the middle
  // of the view back there.
  void Zoom_Keeping_Centre(const std::function<void()>& zoom);
  void Show_Top_Of_First_Page();
  void Scroll_To_Top();
  void Report_Failed();
  // Leaves the window without a report, tells the message if one is given,
  // and closes the window with the result once the event that was to build
  // it is over.
  void Close_Unbuilt(int result, const QString& told = {});

  UI_Services& services;
  std::unique_ptr<QPrinter> preview_printer;
  std::unique_ptr<QPrinter> output_printer;
  bool report_built = false;
  bool build_due = false;  // shown, and the report not yet built for it
  bool paint_failed = false;
  // The progress of the report being built for this showing, none otherwise.
  S_Progress building;
  // Shown at the top of the first page, and the user has not moved since.
  bool keeping_top = false;
};
