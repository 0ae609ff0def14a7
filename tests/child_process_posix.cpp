#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child_process.h"

namespace {

// Forks and runs the program (searched on the PATH when asked), with
// standard output and standard error going to the files; an empty name for
// standard error drops it.
int run(const std::string& program, const std::vector<std::string>& arguments, bool search_path,
        const std::filesystem::path& out, const std::filesystem::path& err, long* peak_memory_kb) {
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), program);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err_fd =
      ::open(err.empty() ? "/dev/null" : err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_t child = -1;
  if (out_fd >= 0 && err_fd >= 0) child = ::fork();
  if (child == 0) {
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(err_fd, STDERR_FILENO);
    if (search_path) {
      ::execvp(argv[0], argv.data());
    } else {
      ::execv(argv[0], argv.data());
    }
    ::_exit(127);
  }
  if (out_fd >= 0) ::close(out_fd);
  if (err_fd >= 0) ::close(err_fd);
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return -1;
  if (peak_memory_kb) *peak_memory_kb = usage.ru_maxrss;
  return WEXITSTATUS(status);
}

}  // namespace

int run_built_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& out, const std::filesystem::path& err,
                      long* peak_memory_kb) {
  return run(program.string(), arguments, false, out, err, peak_memory_kb);
}

int run_host_program(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& out) {
  return run(program, arguments, true, out, {}, nullptr);
}
