#include "workbook_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "export/row_progress.h"
#include "export_tables.h"
#include "model/rebound_project.h"
#include "model/s_file.h"
#include "model/s_messages.h"
#include "model/s_text_width.h"

namespace {

// The most characters a cell of a workbook holds.
constexpr size_t CELL_TEXT_LIMIT = 32767;
// Column widths, in the width of a digit: room beside the widest text, and
// the most a column of long remarks takes.
constexpr double COLUMN_PADDING = 2;
constexpr double COLUMN_WIDTH_LIMIT = 60;
constexpr uint8_t PAPER_A4 = 9;

// The text cut after the characters a cell can hold (UTF-8, whole characters).
std::string_view cell_text(std::string_view text) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && characters++ == CELL_TEXT_LIMIT)
      return text.substr(0, at);
  }
  return text;
}

// The text a cell shows: a figure with its column's decimals.
std::string shown_text(const Export_Cell& cell, int decimals) {
  if (!cell.number || decimals == 0) return cell.text;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, *cell.number);
  return text;
}

class Workbook_Writer {
 public:
  explicit Workbook_Writer(lxw_workbook* workbook) : workbook_(workbook) {
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
    format_set_align(bold_, LXW_ALIGN_CENTER);
    for (int decimals = 1; decimals <= 2; ++decimals) {
      figures_[decimals] = workbook_add_format(workbook_);
      format_set_num_format(figures_[decimals], decimals == 1 ? "0.0" : "0.00");
    }
  }

  // False at the first cell or setting the workbook refuses.
  bool add_sheet(const Export_Table& table) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, table.name);
    if (!sheet) return false;
    const std::vector<double> widths = column_widths(table);
    for (size_t c = 0; c < widths.size(); ++c) {
      if (!ok(worksheet_set_column(sheet, col(c), col(c), widths[c], nullptr))) return false;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, PAPER_A4);
    worksheet_fit_to_pages(sheet, 1, 0);
    // Printed rows of figures are read along their grid lines.
    worksheet_gridlines(sheet, LXW_SHOW_ALL_GRIDLINES);
    if (!ok(worksheet_repeat_rows(sheet, 0, 0))) return false;
    for (size_t c = 0; c < table.columns.size(); ++c) {
      if (!ok(worksheet_write_string(sheet, 0, col(c), table.columns[c].header.c_str(), bold_))) return false;
    }
    lxw_row_t row_number = 0;
    return table.for_each_row([&](const Export_Table::Row& row) {
      ++row_number;
      for (size_t c = 0; c < row.size(); ++c) {
        if (!write_cell(sheet, row_number, col(c), row[c], table.columns[c].decimals)) return false;
      }
      return true;
    });
  }

 private:
  static lxw_col_t col(size_t c) { return static_cast<lxw_col_t>(c); }
  static bool ok(lxw_error error) { return error == LXW_NO_ERROR; }

  bool write_cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Export_Cell& cell, int decimals) {
    if (cell.number) return ok(worksheet_write_number(sheet, row, col, *cell.number, figures_[decimals]));
    if (cell.text.empty()) return true;
    const std::string text(cell_text(cell.text));
    return ok(worksheet_write_string(sheet, row, col, text.c_str(), nullptr));
  }

  static std::vector<double> column_widths(const Export_Table& table) {
    std::vector<size_t> widest;
    for (const Export_Column& column : table.columns) widest.push_back(display_width(column.header));
    table.for_each_row([&](const Export_Table::Row& row) {
      for (size_t c = 0; c < row.size(); ++c)
        widest[c] = std::max(widest[c], display_width(shown_text(row[c], table.columns[c].decimals)));
      return true;
    });
    std::vector<double> widths;
    for (const size_t width : widest)
      widths.push_back(std::min(static_cast<double>(width) + COLUMN_PADDING, COLUMN_WIDTH_LIMIT));
    return widths;
  }

  lxw_workbook* workbook_;
  lxw_format* bold_ = nullptr;   // the header row: bold and centred
  lxw_format* figures_[3] = {};  // by decimals; none for 0
};

// Writes the workbook into the file of that name; libxlsxwriter keeps its
// scratch files in scratch_folder.
bool write_workbook(const Rebound_Project& project, const std::filesystem::path& file,
                    const std::filesystem::path& scratch_folder, const S_Progress& progress) {
  // libxlsxwriter takes UTF-8 names (on Windows it opens them as such).
  const std::u8string name = file.u8string();
  std::u8string scratch = scratch_folder.u8string();
  lxw_workbook_options options = {};
  // Rows go to the file as they are written, so that a large project does
  // not hold every cell in memory; texts are then kept in their cells.
  options.constant_memory = LXW_TRUE;
  options.tmpdir = reinterpret_cast<char*>(scratch.data());
  lxw_workbook* workbook = workbook_new_opt(reinterpret_cast<const char*>(name.c_str()), &options);
  if (!workbook) return false;
  Workbook_Writer writer(workbook);
  // Each table is walked twice: to measure its columns, and to write it.
  Row_Progress rows(progress, 2 * (project.component_count() + area_rows(project) + 1));
  const bool written = writer.add_sheet(rows.counted(component_table(project))) &&
                       writer.add_sheet(rows.counted(area_table(project))) &&
                       writer.add_sheet(rows.counted(batch_table(project)));
  // Closing also frees the workbook, so it is closed whatever came before.
  const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
  return written && closed;
}

}  // namespace

std::optional<S_Failure> export_workbook(const Rebound_Project& project, const std::filesystem::path& path,
                                         const S_Progress& progress) {
  S_File_Writer writer;
  return export_workbook(project, path, writer, progress);
}

std::optional<S_Failure> export_workbook(const Rebound_Project& project, const std::filesystem::path& path,
                                         S_File_Writer& writer, const S_Progress& progress) {
  // libxlsxwriter writes the workbook straight into the replacement's
  // temporary file, by its name, with its scratch files beside it: none of
  // it is seen by another user, and a killed export leaves nothing behind
  // (see s_platform::Replacement).
  s_platform::Replacement replacement;
  const bool written = replacement.begin(path) &&
                       write_workbook(project, replacement.file_name(), replacement.folder(), progress) &&
                       writer.sync(replacement.file()) && replacement.commit();
  return failure_unless(written, EXPORT_FAILED_MSG, path);
}
