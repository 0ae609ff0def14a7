#include "export/export_formats.h"

#include <algorithm>

#include "export/csv_export.h"
#include "export/workbook_export.h"

namespace {

const Export_Format FORMATS[] = {
    {Export_Kind::workbook, "Export_Excel_Act", "导出到Excel(&X)...", "Excel 工作簿(*.xlsx)|*.xlsx", ".xlsx",
     nullptr,
     [](const Rebound_Project& project, const std::filesystem::path& file) {
       return export_workbook(project, file);
     }},
    {Export_Kind::component_csv, "Export_Csv_Act", "导出到CSV(&C)...", "CSV 文件(*.csv)|*.csv", ".csv",
     nullptr,
     [](const Rebound_Project& project, const std::filesystem::path& file) {
       return export_csv(component_table(project), file);
     }},
    {Export_Kind::area_csv, nullptr, nullptr, "CSV 文件(*.csv)|*.csv", ".csv", "--areas",
     [](const Rebound_Project& project, const std::filesystem::path& file) {
       return export_csv(area_table(project), file);
     }},
    {Export_Kind::batch_csv, nullptr, nullptr, "CSV 文件(*.csv)|*.csv", ".csv", "--batch",
     [](const Rebound_Project& project, const std::filesystem::path& file) {
       return export_csv(batch_table(project), file);
     }},
};

}  // namespace

std::span<const Export_Format> export_formats() { return FORMATS; }

const Export_Format& export_format(Export_Kind kind) {
  return *std::find_if(std::begin(FORMATS), std::end(FORMATS),
                       [kind](const Export_Format& format) { return format.kind == kind; });
}
