// The print-preview window over the real engine: it builds the report when
// it is shown, pages through it and prints it through the print dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "tests/engine/engine_test_support.h"
#include "tests/ui/scripted_ui_services.h"
#include "ui/report_print_preview_unit.h"

namespace {

const char* const PREVIEW_TEMPLATE = R"(<report>
  <detail row-height="12"><column label="名称列" width="1" field="构件名称"/></detail>
  <page-footer><text>第 {page} 页 共 {pages} 页</text></page-footer>
</report>
)";

class Preview_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(preview.Grid_Report.load_from_file(write_test_file(dir, "preview.xml", PREVIEW_TEMPLATE)));
    give_records(ROWS);
  }

  // Hands the engine records of components 1 to count.
  void give_records(int count) {
    Report_Records records;
    for (int n = 1; n <= count; ++n)
      records.push_back(text_record({{"构件名称", QStringLiteral("构件%1").arg(n)}}));
    preview.Grid_Report.set_records(records);
  }

  // Shows the window as the user opens it: one report per showing.
  void open() {
    preview.show();
    QCoreApplication::processEvents();
  }

  void trigger(const char* action) { preview.findChild<QAction*>(action)->trigger(); }
  QSpinBox& page_box() { return *preview.findChild<QSpinBox*>("Page_Number_Box"); }
  // The page number as the tool bar shows it: the box, then the label.
  QString page_label() {
    return page_box().text() + u' ' + preview.findChild<QLabel*>("Page_Number_Lbl")->text();
  }
  QGraphicsView& page_view() { return *preview.Gr_Print_Preview->findChild<QGraphicsView*>(); }
  // The point of the report at the middle of the view.
  QPointF view_centre() {
    QGraphicsView& view = page_view();
    return view.mapToScene(view.viewport()->rect().center());
  }

  // Chooses the PDF file in the print dialog and accepts it.
  void print_to(const QString& pdf) {
    services.dialog_steps.push_back([pdf, this](QDialog& dialog) {
      auto* print_dialog = qobject_cast<QPrintDialog*>(&dialog);
      EXPECT_TRUE(print_dialog);
      if (!print_dialog) return dialog.reject();
      print_dialog->printer()->setOutputFileName(pdf);
      ++dialogs;
      // done() keeps the printer as set here; accept() would take the
      // dialog's own fields.
      dialog.done(QDialog::Accepted);
    });
    trigger("Print_Act");
  }

  static constexpr int ROWS = 60;
  QTemporaryDir dir;
  // Answers the print dialog by the test's step; the preview asks nothing else.
  Scripted_UI_Services services;
  TReport_Print_Preview preview{services};
  int dialogs = 0;
};

TEST_F(Preview_Test, Window) {
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("RV820-数显回弹仪 - 打印预览"));
  EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(preview.size(), QSize(783, 452));
  EXPECT_EQ(preview.findChild<QPrintPreviewWidget*>("Gr_Print_Preview"), preview.Gr_Print_Preview);
}

// The report is built when the window is shown: records given while it is
// shown appear at the next showing, not at an activation.
TEST_F(Preview_Test, BuildsOncePerShowingAndPages) {
  open();
  const int pages = preview.Grid_Report.page_count();
  ASSERT_GT(pages, 2);
  EXPECT_EQ(preview.Gr_Print_Preview->pageCount(), pages);
  EXPECT_EQ(page_label(), QStringLiteral("第 1 页 / 共 %1 页").arg(pages));

  trigger("Next_Page_Act");
  EXPECT_EQ(preview.Gr_Print_Preview->currentPage(), 2);
  trigger("Last_Page_Act");
  EXPECT_EQ(preview.Gr_Print_Preview->currentPage(), pages);
  EXPECT_FALSE(preview.findChild<QAction*>("Next_Page_Act")->isEnabled());
  trigger("Prior_Page_Act");
  EXPECT_EQ(page_label(), QStringLiteral("第 %1 页 / 共 %2 页").arg(pages - 1).arg(pages));
  trigger("First_Page_Act");
  EXPECT_EQ(preview.Gr_Print_Preview->currentPage(), 1);

  give_records(1);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&preview, &activate);
  EXPECT_EQ(preview.Gr_Print_Preview->pageCount(), pages);

  preview.hide();
  open();
  EXPECT_EQ(preview.Gr_Print_Preview->pageCount(), 1);
  EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
}

// A dialog over the preview, and the activations that reach the window after
// it closed, build nothing: the next showing builds its own report once.
TEST_F(Preview_Test, ActivationsBetweenShowingsLeaveTheNextShowingItsReport) {
  open();
  const int pages = preview.Grid_Report.page_count();
  give_records(1);
  {
    QDialog over(&preview);
    over.show();
    QCoreApplication::processEvents();
    over.close();
  }
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&preview, &activate);
  EXPECT_EQ(preview.Gr_Print_Preview->pageCount(), pages);
  preview.hide();
  QCoreApplication::sendEvent(&preview, &activate);
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.Gr_Print_Preview->pageCount(), pages);

  give_records(ROWS);
  open();
  EXPECT_EQ(preview.Gr_Print_Preview->pageCount(), pages);
  EXPECT_EQ(page_label(), QStringLiteral("第 1 页 / 共 %1 页").arg(pages));
}

TEST_F(Preview_Test, OpensAtTheTopOfTheFirstPageFittedToTheWidth) {
  open();
  EXPECT_EQ(preview.Gr_Print_Preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
  EXPECT_EQ(preview.Gr_Print_Preview->currentPage(), 1);
  const QScrollBar& down = *page_view().verticalScrollBar();
  ASSERT_GT(down.maximum(), down.minimum());
  EXPECT_EQ(down.value(), down.minimum());
  // The window grows: still the top.
  preview.resize(preview.size() + QSize(200, 100));
  QCoreApplication::processEvents();
  EXPECT_EQ(down.value(), down.minimum());
}

TEST_F(Preview_Test, ZoomKeepsThePointInTheMiddleOfTheView) {
  open();
  QScrollBar& down = *page_view().verticalScrollBar();
  down.setValue((down.minimum() + down.maximum()) / 2);
  // Fitting to the width puts the page's middle in the middle: the point
  // keeps its height.
  const std::pair<const char*, bool> zooms[] = {
      {"Zoom_In_Act", true}, {"Zoom_In_Act", true}, {"Zoom_Out_Act", true}, {"Fit_Width_Act", false}};
  for (const auto& [zoom, across_too] : zooms) {
    SCOPED_TRACE(zoom);
    const QPointF before = view_centre();
    const qreal scale = page_view().transform().m11();
    trigger(zoom);
    EXPECT_NE(page_view().transform().m11(), scale);
    // Within a pixel or two of the view.
    const qreal pixels = 2 / page_view().transform().m11();
    EXPECT_NEAR(view_centre().y(), before.y(), pixels);
    if (across_too) {
      EXPECT_NEAR(view_centre().x(), before.x(), pixels);
    }
  }
}

TEST_F(Preview_Test, GoesToThePageNumberTyped) {
  open();
  ASSERT_NE(preview.findChild<QSpinBox*>("Page_Number_Box"), nullptr);
  const int pages = preview.Grid_Report.page_count();
  ASSERT_GE(pages, 3);
  page_box().selectAll();
  QTest::keyClicks(&page_box(), QStringLiteral("3"));
  EXPECT_EQ(preview.Gr_Print_Preview->currentPage(), 1);  // taken with Enter
  QTest::keyClick(&page_box(), Qt::Key_Return);
  EXPECT_EQ(preview.Gr_Print_Preview->currentPage(), 3);
  EXPECT_EQ(page_label(), QStringLiteral("第 3 页 / 共 %1 页").arg(pages));
}

TEST_F(Preview_Test, PrintsToThePdfFileChosenInTheDialog) {
  open();
  const QString pdf = dir.filePath("printed.pdf");
  print_to(pdf);
  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(pdf_pages(pdf), preview.Grid_Report.page_count());
  EXPECT_TRUE(pdf_text(pdf).contains(QStringLiteral("构件%1").arg(ROWS)));
  EXPECT_TRUE(services.informations().isEmpty());
}

TEST_F(Preview_Test, FailedPrintIsTold) {
  open();
  const QString pdf = dir.filePath("no-such-folder/printed.pdf");
  print_to(pdf);
  EXPECT_EQ(services.informations(), QStringList({QStringLiteral("报表文件[%1]导出失败！").arg(pdf)}));
}

TEST_F(Preview_Test, CancelledPrintDialogPrintsNothing) {
  open();
  const QString pdf = dir.filePath("cancelled.pdf");
  services.dialog_steps.push_back([&](QDialog& dialog) {
    qobject_cast<QPrintDialog*>(&dialog)->printer()->setOutputFileName(pdf);
    dialog.reject();
  });
  trigger("Print_Act");
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(services.informations().isEmpty());
}

}  // namespace
