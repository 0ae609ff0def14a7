// An export killed half-way, as by a closed terminal or a shutdown, leaves
// nothing behind: no scratch folder or file in the temporary folder, no
// temporary file beside its target, and the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "export/workbook_export.h"
#include "model/rebound_project.h"
#include "tests/model/test_support.h"

namespace {

using test_support::Temp_Dir;

TEST(Killed_Export, LeavesNothingBehind) {
  // Large enough that writing the workbook takes a good while.
  Rebound_Project project;
  for (int i = 0; i < 3000; ++i) {
    R_Component& c = *project.new_component();
    ASSERT_TRUE(c.set_area_count(MAX_AREAS));
    for (uint32_t a = 0; a < MAX_AREAS; ++a) c.areas[a].strength = static_cast<float>(i + a) / 7;
  }
  for (const int delay_ms : {30, 300}) {
    SCOPED_TRACE(delay_ms);
    Temp_Dir temporary;  // the export's temporary folder (TMPDIR)
    Temp_Dir target;
    test_support::put_file(target / "p.xlsx", "the old file\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("TMPDIR", temporary.path().c_str(), 1);
      // Files made under this umask would be open to everyone.
      ::umask(0);
      export_workbook(project, target / "p.xlsx");
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    ::usleep(static_cast<useconds_t>(delay_ms) * 1000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the export ended before it was killed";

    EXPECT_EQ(temporary.listing(), "");
    EXPECT_EQ(target.listing(), "p.xlsx");
    EXPECT_EQ(test_support::file_bytes(target / "p.xlsx"), "the old file\n");
  }
}

}  // namespace
