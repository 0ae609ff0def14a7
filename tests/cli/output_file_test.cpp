// The files that the commands write: an existing output is replaced only with
// --force, IN.prj in place only when it is a project file, a folder that
// cannot take the temporary file fails the save, and a report or an export
// that cannot write its file says so.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <optional>

#include "cli_test_support.h"
#include "model/device_file.h"
#include "model/rebound_project.h"
#include "model/s_byte_stream.h"
#include "model/s_messages.h"
#ifndef _WIN32
#include "tests/hardening/fault_support.h"
#endif
#include "tools/device_file_writer.h"

namespace {

class Output_File_Test : public Cli_Test {
 protected:
  void SetUp() override {
    Cli_Test::SetUp();
    write("kz1.R82", device_file_bytes(sample_device("KZ-1", 10, 36)));
    Rebound_Project project;
    project.clear();
    const std::string bytes = read("kz1.R82");
    S_Byte_Reader in(bytes);
    import_device_file(*project.new_component(), in);
    save(project, "in.prj");
  }
};

struct Overwrite_Case {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the folder
  const char* output;             // the file the command writes
};
// Listed by its name (test names stay the same from run to run).
void PrintTo(const Overwrite_Case& c, std::ostream* os) { *os << c.name; }

class Existing_Output_Test : public Output_File_Test, public ::testing::WithParamInterface<Overwrite_Case> {
 protected:
  std::vector<std::string> args(bool force) const {
    std::vector<std::string> v;
    for (const std::string& a : GetParam().args) v.push_back(a[0] == '@' ? path(a.substr(1)) : a);
    if (force) v.push_back("--force");
    return v;
  }
};

TEST_P(Existing_Output_Test, IsRefusedWithoutForce) {
  const std::string output = GetParam().output;
  write(output, "the file that was there");
  const auto before = files();

  const Cli_Result result = run_cli(args(false));

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            std::vector<std::string>{"rv820-cli: " + path(output) + " exists; --force replaces it"});
  EXPECT_EQ(files(), before);
}

TEST_P(Existing_Output_Test, IsReplacedWithForce) {
  const std::string output = GetParam().output;
  write(output, "the file that was there");
  const Cli_Result result = run_cli(args(true));

  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.err.empty());
  EXPECT_NE(read(output), "the file that was there");
  if (output != "out.prj") return;
  Rebound_Project written;
  written.clear();
  EXPECT_EQ(written.load(path(output)), std::nullopt);
  EXPECT_EQ(written.component_count(), 1u);
}

TEST_P(Existing_Output_Test, IsNotAskedForWhenThereIsNone) {
  const Cli_Result result = run_cli(args(false));

  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.err.empty());
  EXPECT_EQ(files().count(GetParam().output), 1u);
}

// The report's PDF file takes the same rule; its suite has the templates
// (tests/report/cli_report_printing_test.cpp).
INSTANTIATE_TEST_SUITE_P(
    Commands, Existing_Output_Test,
    ::testing::Values(Overwrite_Case{"Import", {"import", "@out.prj", "@kz1.R82"}, "out.prj"},
                      Overwrite_Case{"Calc", {"calc", "@in.prj", "@out.prj"}, "out.prj"},
                      Overwrite_Case{"ExportWorkbook", {"export", "@in.prj", "@out.xlsx"}, "out.xlsx"},
                      Overwrite_Case{"ExportCsv", {"export", "@in.prj", "@out.csv"}, "out.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

// Modes, users and links that make a target unwritable are POSIX ones here;
// Windows keeps users out by access control lists, which Wine does not
// enforce, and MinGW's file system makes no links.
#ifndef _WIN32
// A report or an export that cannot write its file says why and exits with 1,
// before any work, and leaves everything as it was.
struct Unwritable_Case {
  const char* name;
  const char* target;  // in the test folder
  // Makes the target unwritable; false when that needs root and this is not.
  std::function<bool(const std::filesystem::path& folder)> prepare;
  bool unprivileged;  // run as a user without root's rights
};
void PrintTo(const Unwritable_Case& c, std::ostream* os) { *os << c.name; }

struct Writing_Command {
  const char* name;
  std::vector<std::string> args;  // "@" is the target
  const char* message;            // the failure, %s the target
};

class Unwritable_Output_Test : public Output_File_Test,
                               public ::testing::WithParamInterface<Unwritable_Case> {};

TEST_P(Unwritable_Output_Test, IsReportedAndNothingIsDone) {
  const Unwritable_Case& c = GetParam();
  const std::filesystem::path folder = std::filesystem::path(path("in.prj")).parent_path();
  if (!c.prepare(folder)) GTEST_SKIP() << "needs root";
  const Writing_Command commands[] = {
      {"report", {"report", path("in.prj"), "--pdf", "@.pdf", "--force"}, "报表文件[%s]导出失败！"},
      {"workbook export", {"export", path("in.prj"), "@.xlsx", "--force"}, "文件[%s]导出失败！"},
      {"CSV export", {"export", path("in.prj"), "@.csv", "--force"}, "文件[%s]导出失败！"},
  };
  for (const Writing_Command& command : commands) {
    SCOPED_TRACE(command.name);
    std::vector<std::string> args;
    std::string target;
    for (const std::string& arg : command.args) {
      args.push_back(arg[0] == '@' ? path(c.target) + arg.substr(1) : arg);
      if (arg[0] == '@') target = args.back();
    }
    const auto before = files();
    Cli_Result result;
    {
      std::optional<fault_support::Unprivileged_Scope> unprivileged;
      if (c.unprivileged) unprivileged.emplace();
      result = run_cli(args);
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::vector<std::string>{message_text(command.message, target)});
    EXPECT_EQ(files(), before);
  }
}

bool as_root() { return ::geteuid() == 0; }

INSTANTIATE_TEST_SUITE_P(
    Targets, Unwritable_Output_Test,
    ::testing::Values(Unwritable_Case{"AFolder", "folder",
                                      [](const std::filesystem::path& folder) {
                                        for (const char* extension : {".pdf", ".xlsx", ".csv"})
                                          std::filesystem::create_directory(
                                              folder / (std::string("folder") + extension));
                                        return true;
                                      },
                                      false},
                      Unwritable_Case{"InAMissingFolder", "missing/out", [](const auto&) { return true; },
                                      false},
                      Unwritable_Case{"InAReadOnlyFolder", "read-only/out",
                                      [](const std::filesystem::path& folder) {
                                        fault_support::open_to_everyone(folder);
                                        std::filesystem::create_directory(folder / "read-only");
                                        ::chmod((folder / "read-only").c_str(), 0555);
                                        return true;
                                      },
                                      true},
                      // Another user's link in a folder open to all and sticky (as /tmp),
                      // to a file of the one who runs the command.
                      Unwritable_Case{"APlantedLinkInAStickyFolder", "shared/out",
                                      [](const std::filesystem::path& folder) {
                                        if (!as_root()) return false;
                                        std::filesystem::create_directory(folder / "shared");
                                        ::chmod((folder / "shared").c_str(), 01777);
                                        for (const char* extension : {".pdf", ".xlsx", ".csv"}) {
                                          const std::filesystem::path link =
                                              folder / "shared" / (std::string("out") + extension);
                                          std::filesystem::create_symlink(folder / "in.prj", link);
                                          if (::lchown(link.c_str(), 65534, 65534) != 0) return false;
                                        }
                                        return true;
                                      },
                                      false},
                      Unwritable_Case{"ALinkToADevice", "null",
                                      [](const std::filesystem::path& folder) {
                                        for (const char* extension : {".pdf", ".xlsx", ".csv"})
                                          std::filesystem::create_symlink(
                                              "/dev/null", folder / (std::string("null") + extension));
                                        return true;
                                      },
                                      false}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

TEST_F(Output_File_Test, CalcInPlaceRefusesAnInputThatIsNoProjectFile) {
  const auto before = files();

  const Cli_Result result = run_cli({"calc", path("kz1.R82")});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.front(), "rv820-cli: the project to write must be a .prj file: " + path("kz1.R82"));
  EXPECT_EQ(files(), before);
}

// Folder permissions that keep a user out are POSIX modes here; Windows
// keeps users out by access control lists, which Wine does not enforce.
#ifndef _WIN32
TEST_F(Output_File_Test, AFolderThatCannotTakeTheTemporaryFileFailsTheSave) {
  // The file itself may be written, its folder may not: the save is not
  // made by writing into the file, which a failure would leave damaged.
  const std::filesystem::path folder = std::filesystem::path(path("in.prj")).parent_path();
  fault_support::open_to_everyone(folder);
  ::chmod(path("in.prj").c_str(), 0666);
  const auto before = files();
  ::chmod(folder.c_str(), 0555);
  Cli_Result result;
  {
    fault_support::Unprivileged_Scope unprivileged;
    result = run_cli({"calc", path("in.prj")});
  }
  ::chmod(folder.c_str(), 0755);

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, std::vector<std::string>{"工程文件[" + path("in.prj") + "]导出失败！"});
  EXPECT_EQ(files(), before);
}

#endif

}  // namespace
