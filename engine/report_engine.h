// The report engine as printing sees it: a template is loaded, the report's
// records are handed to it as values, and the laid-out pages are painted onto
// a printer or a PDF file.
#pragma once

#include <QString>
#include <filesystem>

#include "engine/report_records.h"
#include "engine/s_qt_text.h"

class QPagedPaintDevice;
class QPainter;

class Report_Engine {
 public:
  virtual ~Report_Engine() = default;

  // Loads a template file. On success it replaces the previous definition and
  // its fields; on failure the previous definition stays and last_error says
  // why (with the line where the template is broken).
  virtual bool load_from_file(const QString& path) = 0;
  // The same for a path exactly as the file system gave it, bytes that are
  // no UTF-8 included; an engine that reads files itself reads that path.
  virtual bool load_from_path(const std::filesystem::path& path) {
    return load_from_file(path_to_qstring(path));
  }
  virtual QString last_error() const = 0;
  // What the last successful load had to change to print the template (a
  // font the system lacks, and the face used instead); empty when nothing.
  virtual QString last_warning() const { return {}; }
  // What the last layout had to cut short (a page header or footer too tall
  // for the page); empty when nothing.
  virtual QString layout_warning() const { return {}; }

  // The records of the report to build from the loaded template (a field
  // the template does not use is left out); they replace those given
  // before.
  virtual void set_records(const Report_Records& records) = 0;

  // Lays the report out on the device's resolution and paints its
  // pages with the painter (already begun on the device), starting a new
  // device page between its pages. False when nothing could be painted.
  virtual bool paint(QPainter& painter, QPagedPaintDevice& device) = 0;

  // The number of pages of the last paint.
  virtual int page_count() const = 0;
};
