#include "cli_test_support.h"

#include <bit>
#include <cstdlib>
#include <sstream>

#include "model/rebound_project.h"
#include "model/s_byte_stream.h"
#include "model/s_file.h"
#include "tests/child_process.h"

namespace {

std::string read_all(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(read_file(test_support::utf8_path(path), bytes)) << path;
  return bytes;
}

// Runs a program of this build in the folder of the test, its output
// captured (standard output into stdout_path when one is named).
Cli_Result run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::string& stdout_path) {
  const test_support::Temp_Dir capture;
  const std::filesystem::path out =
      stdout_path.empty() ? capture / "out" : test_support::utf8_path(stdout_path);
  Cli_Result result;
  result.status = run_built_program(program, args, out, capture / "err", &result.peak_memory_kb);
  if (result.status < 0) ADD_FAILURE() << "the program did not exit normally";
  if (stdout_path.empty()) result.out = read_all(test_support::path_utf8(out));
  std::istringstream err(read_all(test_support::path_utf8(capture / "err")));
  for (std::string line; std::getline(err, line);) result.err.push_back(line);
  return result;
}

}  // namespace

Cli_Result run_cli(const std::vector<std::string>& args, const std::string& stdout_path) {
  return run_program(RV820_CLI, args, stdout_path);
}

Cli_Result run_samples(const std::vector<std::string>& args) { return run_program(RV820_SAMPLES, args, ""); }

std::string project_bytes(const Rebound_Project& project) {
  S_Byte_Writer out;
  EXPECT_TRUE(project.write(out));
  return out.bytes();
}

uint32_t float_bits(float x) { return std::bit_cast<uint32_t>(x); }

size_t cjk_display_width(const std::string& utf8) {
  size_t width = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += length == 3 ? 2 : 1;
    i += length;
  }
  return width;
}

void Cli_Test::write(const std::string& name, const std::string& bytes) const {
  ASSERT_TRUE(write_file_replacing(dir_ / name, bytes)) << name;
}

void Cli_Test::save(const Rebound_Project& project, const std::string& name) const {
  ASSERT_TRUE(project.save(dir_ / name)) << name;
}

std::string Cli_Test::read(const std::string& name) const { return read_all(path(name)); }

std::map<std::string, std::string> Cli_Test::files() const {
  std::map<std::string, std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    const std::string name = test_support::path_utf8(entry.path().filename());
    result[name] = entry.is_regular_file() ? read(name) : "(folder)";
  }
  return result;
}
