// Writes sample instrument files and a sample project into a folder:
//   rv820-samples DIR      (--help: the usage)
// DIR/samples/*.R82 (four components) and DIR/sample.prj (imported and
// calculated, with two components ticked).
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>

#include "device_file_writer.h"
#include "evaluation/caculate2.h"
#include "model/device_file.h"
#include "model/gbk_codec.h"
#include "model/project_workflows.h"
#include "model/rebound_project.h"
#include "model/s_byte_stream.h"
#include "model/s_file.h"

namespace {

constexpr char USAGE[] =
    "usage: rv820-samples DIR\n"
    "Writes four sample instrument files into DIR/samples and the sample project DIR/sample.prj.\n"
    "A DIR that begins with \"-\" is given as ./-NAME.\n";

// The arguments are paths of the system's kind: wide on Windows, where the
// narrow ones lose every character outside the ANSI code page.
template <typename Char>
int generate(int argc, Char** argv) {
  const std::filesystem::path first = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path();
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  // An option, even a mistyped one, never becomes the name of a folder.
  if (argc != 2 || first.empty() || first.native().front() == '-') {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const std::filesystem::path& dir = first;
  std::error_code ec;
  std::filesystem::create_directories(dir / "samples", ec);

  struct Sample {
    const char* name;
    int areas;
    int base;
  };
  const Sample samples[] = {{"KZ-1", 10, 36}, {"KZ-2", 12, 41}, {"L-3", 10, 33}, {"B-4", 4, 45}};
  Rebound_Project project;
  project.project_name.assign(utf8_to_gbk("示例工程"));
  int index = 0;
  for (const Sample& s : samples) {
    const std::string bytes = device_file_bytes(sample_device(s.name, s.areas, s.base));
    const std::filesystem::path file = dir / "samples" / (std::string(s.name) + ".R82");
    if (!write_file_replacing(file, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", path_text(file).c_str());
      return 1;
    }
    R_Component* c = project.new_component();
    S_Byte_Reader in(bytes);
    import_device_file(*c, in);
    calculate_component(*c);
    c->set_checked(index++ < 2 ? 1 : 0);
  }
  if (!project.save(dir / "sample.prj")) {
    std::fprintf(stderr, "cannot write %s\n", path_text(dir / "sample.prj").c_str());
    return 1;
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  // The same bytes as on other systems: "\n", not "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return generate(argc, argv);
}
#else
int main(int argc, char** argv) { return generate(argc, argv); }
#endif
