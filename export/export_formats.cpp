#include "export/export_formats.h"

#include <algorithm>

#include "export/csv_export.h"
#include "export/row_progress.h"
#include "export/workbook_export.h"
#include "model/rebound_project.h"

namespace {

std::optional<S_Failure> write_csv_file(const Export_Table& table, size_t rows, const std::filesystem::path& file,
                                        const S_Progress& progress) {
  Row_Progress count(progress, rows);
  return export_csv(count.counted(table), file);
}

const Export_Format FORMATS[] = {
    {Export_Kind::workbook, "Export_Excel_Act", "导出到Excel(&X)...", "Excel 工作簿(*.xlsx)|*.xlsx", ".xlsx",
     nullptr,
     [](const Rebound_Project& project, const std::filesystem::path& file, const S_Progress& progress) {
       return export_workbook(project, file, progress);
     }},
    {Export_Kind::component_csv, "Export_Csv_Act", "导出到CSV(&C)...", "CSV 文件(*.csv)|*.csv", ".csv",
     nullptr,
     [](const Rebound_Project& project, const std::filesystem::path& file, const S_Progress& progress) {
       return write_csv_file(component_table(project), project.component_count(), file, progress);
     }},
    {Export_Kind::area_csv, nullptr, nullptr, "CSV 文件(*.csv)|*.csv", ".csv", "--areas",
     [](const Rebound_Project& project, const std::filesystem::path& file, const S_Progress& progress) {
       return write_csv_file(area_table(project), area_rows(project), file, progress);
     }},
    {Export_Kind::batch_csv, nullptr, nullptr, "CSV 文件(*.csv)|*.csv", ".csv", "--batch",
     [](const Rebound_Project& project, const std::filesystem::path& file, const S_Progress& progress) {
       return write_csv_file(batch_table(project), 1, file, progress);
     }},
};

}  // namespace

std::span<const Export_Format> export_formats() { return FORMATS; }

const Export_Format& export_format(Export_Kind kind) {
  return *std::find_if(std::begin(FORMATS), std::end(FORMATS),
                       [kind](const Export_Format& format) { return format.kind == kind; });
}
