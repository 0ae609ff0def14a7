// Why a step failed, in the one form that the readers, the workflows, the
// exports and the print sequence give it: the message of the message table
// (model/s_messages.h), what fills its placeholders, the text filled in, and
// where the message alone does not say why, the reasons beneath it. Success
// is an empty std::optional<S_Failure>. Nothing here shows anything: the
// window puts failure_text in a box, the command line writes it to standard
// error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct S_Failure {
  const char* message = nullptr;
  std::string argument;           // what fills the %s (a path, a name)
  std::optional<int64_t> number;  // what fills the %d
  std::string text;               // the message filled in
  std::vector<S_Failure> reasons;
  friend bool operator==(const S_Failure&, const S_Failure&) = default;
};

// A path as the messages show it (UTF-8).
std::string path_text(const std::filesystem::path& path);

// The failure of a message, filled in as message_text fills it.
S_Failure make_failure(const char* message);
S_Failure make_failure(const char* message, std::string_view argument);
S_Failure make_failure(const char* message, int64_t number);
S_Failure make_failure(const char* message, std::string_view argument, int64_t number);

// A reason in the words of the part that failed (a template's error), which
// is no message of the table.
S_Failure plain_failure(std::string text);

// Nothing when the step succeeded, else the failure of the message naming
// the file.
std::optional<S_Failure> failure_unless(bool succeeded, const char* message,
                                        const std::filesystem::path& file);

// The failure with the reason added beneath it.
S_Failure with_reason(S_Failure failure, S_Failure reason);

// What the user is told: the text, then each reason's on a line of its own.
std::string failure_text(const S_Failure& failure);
