#include "foreign_reader.h"

#include <string>

#include "model/s_file.h"
#include "tests/child_process.h"
#include "tests/model/test_support.h"

namespace {

nlohmann::json run_reader(const char* script, const std::filesystem::path& path) {
  const test_support::Temp_Dir capture;
  std::string out;
  const int status = run_host_program("/usr/bin/python3", {script, path.string()}, capture / "out");
  if (status != 0 || !read_file(capture / "out", out)) return nullptr;
  return nlohmann::json::parse(out, nullptr, false);
}

}  // namespace

nlohmann::json read_workbook(const std::filesystem::path& path) {
  return run_reader(RV820_READ_WORKBOOK, path);
}

nlohmann::json read_csv(const std::filesystem::path& path) { return run_reader(RV820_READ_CSV, path); }
