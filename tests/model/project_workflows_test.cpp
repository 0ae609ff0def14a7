// The workflows on files that both front ends share: the project file's
// extension rule, the messages they fill in, and the import's failures.
#include "model/project_workflows.h"

#include <gtest/gtest.h>

#include "model/device_file.h"
#include "model/rebound_project.h"
#include "model/s_messages.h"
#include "tests/model/test_support.h"
#include "tools/device_file_writer.h"

using namespace test_support;

namespace {

TEST(Project_File_Path, AppendsTheExtensionUnlessTheNameEndsInExactlyPrj) {
  const std::pair<const char*, const char*> cases[] = {
      {"report", "report.prj"}, {"plan.prj", "plan.prj"},   {"upper.PRJ", "upper.PRJ.prj"},
      {"a.txt", "a.txt.prj"},   {"dot.", "dot..prj"},       {"dot.d/name", "dot.d/name.prj"},
      {"dir/.prj", "dir/.prj"}, {"a.prj/b", "a.prj/b.prj"}, {"kz1.R82", "kz1.R82.prj"},
  };
  for (const auto& [chosen, written] : cases)
    EXPECT_EQ(project_file_path(chosen).string(), written) << chosen;
}

TEST(Message_Text, FillsTheFirstPlaceholder) {
  EXPECT_EQ(message_text(PROJECT_LOAD_FAILED_MSG, "数据/工程.prj"), "工程文件[数据/工程.prj]导入失败！");
  EXPECT_EQ(message_text(COMPONENT_REMOVE_FAILED_MSG, 3), "构件[3]删除失败");
  EXPECT_EQ(message_text(NOTHING_TO_SAVE_MSG), "没有要保存的数据！");
  // A path holding a placeholder of its own is shown as it is.
  EXPECT_EQ(message_text(FILE_EXISTS_QUESTION, "a%s.prj"), "文件a%s.prj已存在，是否覆盖？");
  EXPECT_EQ(message_text(DEVICE_FILE_AREAS_CUT_MSG, "a%d.R82", 2),
            "构件文件[a%d.R82]不完整：2个测区的数据不全，缺少的数据按0读入！");
}

// A file cut in transfer is imported as the reader takes it (what is missing
// is zero), and the user is told which file it was and how much of it is
// missing.
TEST(Import_Device_Files, TellsOfEachFileCutShort) {
  const std::string whole = device_file_bytes(sample_device("CUT", 3, 36));
  ASSERT_EQ(whole.size(), 96u + 3 * 28);
  struct Case {
    const char* what;
    size_t size;
    const char* message;  // nullptr: nothing to tell
    uint32_t areas_cut;
  };
  const Case cases[] = {
      {"whole", whole.size(), nullptr, 0},
      {"inside the last area", 96 + 2 * 28 + 10, DEVICE_FILE_AREAS_CUT_MSG, 1},
      {"inside the first area", 96 + 27, DEVICE_FILE_AREAS_CUT_MSG, 3},
      {"after the header", 96, DEVICE_FILE_AREAS_CUT_MSG, 3},
      {"inside the header", 70, DEVICE_FILE_HEADER_CUT_MSG, 0},
      {"empty", 0, DEVICE_FILE_HEADER_CUT_MSG, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    put_file(dir / "cut.R82", whole.substr(0, c.size));
    put_file(dir / "next.R82", whole);
    Rebound_Project project;
    const std::vector<S_Failure> failures = import_device_files(project, {dir / "cut.R82", dir / "next.R82"});
    // Read as before: both files make a component.
    ASSERT_EQ(project.component_count(), 2u);
    if (!c.message) {
      EXPECT_TRUE(failures.empty());
      continue;
    }
    const std::string shown = path_text(dir / "cut.R82");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, c.message);
    EXPECT_EQ(failures[0].text, c.message == DEVICE_FILE_HEADER_CUT_MSG
                                    ? message_text(c.message, shown)
                                    : message_text(c.message, shown, c.areas_cut));
  }
}

TEST(Device_File_Shortfall, CountsTheAreasThatAreNotWhole) {
  EXPECT_TRUE(device_file_shortfall(95, 0).header);
  EXPECT_EQ(device_file_shortfall(96, 0).areas, 0u);
  EXPECT_EQ(device_file_shortfall(96 + 50 * 28, 50).areas, 0u);
  EXPECT_EQ(device_file_shortfall(96 + 50 * 28 - 1, 50).areas, 1u);
  // Bytes past the record's areas are not counted as areas.
  EXPECT_EQ(device_file_shortfall(96 + 10 * 28, 3).areas, 0u);
}

TEST(Import_Device_Files, TellsEachFailureInOrderAndGoesOn) {
  Temp_Dir dir;
  put_file(dir / "a.R82", device_file_bytes(sample_device("A", 3, 36)));
  put_file(dir / "long.R82", device_file_bytes(sample_device("L", 51, 33)));
  Rebound_Project project;
  const std::vector<S_Failure> failures =
      import_device_files(project, {dir / "a.R82", dir / "missing.R82", dir / "long.R82"});
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].message, DEVICE_FILE_OPEN_FAILED_MSG);
  EXPECT_EQ(failures[0].text, "构件文件[" + path_text(dir / "missing.R82") + "]打开失败！");
  EXPECT_EQ(failures[0].argument, path_text(dir / "missing.R82"));
  EXPECT_EQ(failures[1].message, DEVICE_FILE_IMPORT_FAILED_MSG);
  EXPECT_EQ(failures[1].text, "构件文件[" + path_text(dir / "long.R82") + "]导入失败！");
  // The file that did not import keeps its component.
  EXPECT_EQ(project.component_count(), 2u);
  EXPECT_FALSE(check_something_to_save(project));
  EXPECT_EQ(check_something_to_save(Rebound_Project())->message, NOTHING_TO_SAVE_MSG);
}

TEST(Project_Files, OpenAndSaveSayWhyTheyFailed) {
  Temp_Dir dir;
  Rebound_Project project;
  project.new_component();
  EXPECT_FALSE(save_project(project, dir / "p.prj"));
  EXPECT_FALSE(open_project(project, dir / "p.prj"));
  const std::optional<S_Failure> load = open_project(project, dir / "none.prj");
  ASSERT_TRUE(load);
  EXPECT_EQ(load->text, "工程文件[" + path_text(dir / "none.prj") + "]导入失败！");
  const std::optional<S_Failure> save = save_project(project, dir / "no/folder.prj");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->message, PROJECT_SAVE_FAILED_MSG);
}

}  // namespace
