// Qt_Report_Engine: the report engine on Qt Gui. It reads XML templates,
// takes the report's records as values and lays the report out once per
// device resolution into pages that it paints on a printer, a PDF writer or
// the print preview alike.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

#include "engine/report_engine.h"
#include "model/s_progress.h"

struct Report_Definition;
struct Report_Engine_State;

class Qt_Report_Engine : public Report_Engine {
 public:
  // field_names: the fields that the report's data gives, the only names a
  // template's placeholders may use.
  explicit Qt_Report_Engine(QStringList field_names);
  ~Qt_Report_Engine() override;
  Qt_Report_Engine(const Qt_Report_Engine&) = delete;
  Qt_Report_Engine& operator=(const Qt_Report_Engine&) = delete;

  // A successful load also drops the records given for the previous
  // template.
  // A font that the system lacks is replaced by the first Chinese face it
  // has (CJK_FACES), and last_warning says so unless it named another of
  // those faces.
  bool load_from_file(const QString& path) override;
  bool load_from_path(const std::filesystem::path& path) override;
  QString last_error() const override;
  QString last_warning() const override;
  QString layout_warning() const override;
  // The records belong to the loaded template: the next successful load
  // drops them.
  void set_records(const Report_Records& records) override;
  bool paint(QPainter& painter, QPagedPaintDevice& device) override;
  // Paints only the pages first to last (counted from 1, clamped to the
  // report); false when none of them exists. The progress counts the layout
  // (when the report is not yet laid out for the device) and then the pages
  // painted, in equal shares; when it says to stop, the paint stops there
  // and fails.
  bool paint(QPainter& painter, QPagedPaintDevice& device, int first_page, int last_page,
             const S_Progress& progress = {});
  // The number of pages of the report as the last paint laid it out.
  int page_count() const override;
  // Lays the report out for the device as a paint would and gives its
  // number of pages (0 when no template is loaded or the page is empty). The
  // progress counts the records laid out; when it says to stop, nothing is
  // kept and the count is 0.
  int lay_out(const QPagedPaintDevice& device, const S_Progress& progress = {});

  bool is_loaded() const;
  // The loaded template (a default page when none is loaded).
  const Report_Definition& definition() const;
  // The paper and orientation of the loaded template, without margins, for
  // the printer or PDF writer the report goes to.
  QPageLayout page_layout() const;
  // The template file's name without folder and extension.
  QString title() const;

  // Writes the report to a PDF file (replacing it safely). False
  // when no template is loaded, the file cannot be written or making it
  // failed.
  bool write_pdf(const QString& path);

 private:
  struct Layout_Cache;
  // The pages laid out for the device, or none.
  const Layout_Cache* laid_out_for(const QPagedPaintDevice& device, const S_Progress& progress);
  const QStringList field_names;
  std::shared_ptr<Report_Engine_State> state;
  std::unique_ptr<Layout_Cache> cache;
  QString error;
  QString warning;
  QString layout_note;
  unsigned generation = 0;  // changes with every template and every set of records
  int pages_laid_out = 0;
};
