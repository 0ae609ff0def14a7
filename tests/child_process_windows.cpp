#include <windows.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

#include "child_process.h"

namespace {

std::wstring wide_of(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, text.data(), length);
  return text;
}

// One argument of a command line, quoted so that the C runtime's parser
// gives it back unchanged: backslashes double only before a quote.
std::wstring quoted(const std::wstring& argument) {
  std::wstring text = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, L'\\');
  return text + L"\"";
}

HANDLE inheritable_file(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &attributes, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Wine's names of a file on both sides, from its kernel32; absent outside Wine.
using Unix_Name = char*(CDECL*)(const wchar_t*);
using Dos_Name = wchar_t*(CDECL*)(const char*);

template <typename Function>
Function wine_function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
}

// The host's path of a Windows path ("C:\..."); any other text unchanged.
std::string host_argument(const std::string& argument) {
  const bool windows_path = argument.size() > 2 && std::isalpha(static_cast<unsigned char>(argument[0])) &&
                            argument[1] == ':' && (argument[2] == '\\' || argument[2] == '/');
  const auto unix_name = wine_function<Unix_Name>("wine_get_unix_file_name");
  if (!windows_path || !unix_name) return argument;
  char* name = unix_name(wide_of(argument).c_str());
  if (!name) return argument;
  std::string host = name;
  HeapFree(GetProcessHeap(), 0, name);
  return host;
}

// A word of a shell command.
std::string shell_quoted(const std::string& word) {
  std::string text = "'";
  for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

}  // namespace

int run_built_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& out, const std::filesystem::path& err,
                      long* peak_memory_kb) {
  if (peak_memory_kb) *peak_memory_kb = 0;
  std::filesystem::path file = program;
  // A path of the host (the build tree), given as Wine names it.
  const auto dos_name = wine_function<Dos_Name>("wine_get_dos_file_name");
  if (program.string().starts_with('/') && dos_name) {
    if (wchar_t* name = dos_name(program.string().c_str())) {
      file = name;
      HeapFree(GetProcessHeap(), 0, name);
    }
  }
  std::wstring command_line = quoted(file.wstring());
  for (const std::string& argument : arguments) command_line += L" " + quoted(wide_of(argument));
  const HANDLE out_handle = inheritable_file(out);
  const HANDLE err_handle = inheritable_file(err);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out_handle;
  startup.hStdError = err_handle;
  PROCESS_INFORMATION process{};
  const bool started = out_handle != INVALID_HANDLE_VALUE && err_handle != INVALID_HANDLE_VALUE &&
                       CreateProcessW(file.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  if (out_handle != INVALID_HANDLE_VALUE) CloseHandle(out_handle);
  if (err_handle != INVALID_HANDLE_VALUE) CloseHandle(err_handle);
  if (!started) return -1;
  DWORD status = 0;
  const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? static_cast<int>(status) : -1;
}

// Wine starts a Linux program from a Windows one but cannot wait for it or
// learn its exit status. So the program runs in the host's shell, which
// writes the status to a file when the program has ended, and this side
// waits for that file.
int run_host_program(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& out) {
  const auto dos_name = wine_function<Dos_Name>("wine_get_dos_file_name");
  if (!dos_name) return -1;  // not under Wine: the host has no such programs
  const std::filesystem::path status_file = out.string() + ".status";
  std::filesystem::remove(status_file);
  const std::string host_status = host_argument(std::filesystem::absolute(status_file).string());
  std::string script = shell_quoted(program);
  for (const std::string& argument : arguments) script += " " + shell_quoted(host_argument(argument));
  script += " >" + shell_quoted(host_argument(std::filesystem::absolute(out).string())) +
            " 2>/dev/null; echo $? >" + shell_quoted(host_status + ".part") + "; mv " +
            shell_quoted(host_status + ".part") + " " + shell_quoted(host_status);
  wchar_t* shell = dos_name("/bin/sh");
  if (!shell) return -1;
  const std::wstring shell_path = shell;
  HeapFree(GetProcessHeap(), 0, shell);
  std::wstring command_line = quoted(shell_path) + L" -c " + quoted(wide_of(script));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(shell_path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!std::filesystem::exists(status_file)) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int status = -1;
  std::ifstream(status_file) >> status;
  std::filesystem::remove(status_file);
  return status;
}
