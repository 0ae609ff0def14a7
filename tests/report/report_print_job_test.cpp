// Printing a report on a printer: a job that fails half-way is aborted while
// it is still open, since ending the painter hands it to the print system.
#include "ui/report_print_job.h"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>

#include "engine/qt_report_engine.h"
#include "report/report_data.h"

namespace {

// A printer's engine that records what the printer and the painter ask of it.
class Recording_Print_Engine : public QPaintEngine, public QPrintEngine {
 public:
  bool begin(QPaintDevice*) override { return record("begin"); }
  bool end() override { return record("end"); }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
  QVariant property(PrintEnginePropertyKey) const override { return {}; }
  bool newPage() override { return record("newPage"); }
  bool abort() override { return record("abort"); }
  int metric(QPaintDevice::PaintDeviceMetric) const override { return 72; }
  QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

  QStringList calls;

 private:
  bool record(const char* call) {
    calls << QString::fromLatin1(call);
    return true;
  }
};

class Recording_Printer : public QPrinter {
 public:
  explicit Recording_Printer(Recording_Print_Engine& engine) { setEngines(&engine, &engine); }
};

TEST(Report_Print_Job_Test, AJobThatFailsIsAbortedBeforeItIsEnded) {
  Recording_Print_Engine recorder;
  Recording_Printer printer(recorder);
  // An engine without a template paints nothing: the job fails after the
  // painter began on the printer.
  Qt_Report_Engine engine(report_field_names());
  EXPECT_FALSE(print_report(engine, printer));
  EXPECT_EQ(recorder.calls, QStringList({"begin", "abort", "end"}));
}

}  // namespace
