#include "s_failure.h"

#include <utility>

#include "s_messages.h"

std::string path_text(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

S_Failure make_failure(const char* message) { return {message, {}, std::nullopt, message_text(message), {}}; }

S_Failure make_failure(const char* message, std::string_view argument) {
  return {message, std::string(argument), std::nullopt, message_text(message, argument), {}};
}

S_Failure make_failure(const char* message, int64_t number) {
  return {message, {}, number, message_text(message, number), {}};
}

S_Failure make_failure(const char* message, std::string_view argument, int64_t number) {
  return {message, std::string(argument), number, message_text(message, argument, number), {}};
}

S_Failure plain_failure(std::string text) { return {nullptr, {}, std::nullopt, std::move(text), {}}; }

std::optional<S_Failure> failure_unless(bool succeeded, const char* message,
                                        const std::filesystem::path& file) {
  if (succeeded) return std::nullopt;
  return make_failure(message, path_text(file));
}

S_Failure with_reason(S_Failure failure, S_Failure reason) {
  failure.reasons.push_back(std::move(reason));
  return failure;
}

std::string failure_text(const S_Failure& failure) {
  std::string text = failure.text;
  for (const S_Failure& reason : failure.reasons) text += "\n" + failure_text(reason);
  return text;
}
