// Starts programs for the suites and waits for them: the built rv820-cli,
// and the host's readers of what the program wrote (poppler's tools, Python).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs a program of this build with the arguments (UTF-8), its standard
// output and standard error written to the files named; gives its exit
// status, or -1 when it could not be started or did not end normally.
// Where the system tells it, peak_memory_kb receives the program's largest
// resident size (0 where it does not).
int run_built_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& out, const std::filesystem::path& err,
                      long* peak_memory_kb = nullptr);

// Runs a program of the host, found on its PATH, with its standard output
// written to the file named and its standard error dropped; gives its exit
// status as run_built_program does. The Windows build's suites run under
// Wine, and the host's programs are Linux ones: there, an argument that is
// a Windows path is given to them as the host's path of the same file.
int run_host_program(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& out);
