#include "s_messages.h"

std::string message_text(const char* message, std::string_view argument) {
  std::string text = message;
  for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size();
       at = text.find('%', at + 1)) {
    if (text[at + 1] == 's' || text[at + 1] == 'd') {
      text.replace(at, 2, argument);
      break;
    }
  }
  return text;
}

std::string message_text(const char* message, int64_t number) {
  return message_text(message, std::to_string(number));
}

std::string message_text(const char* message, std::string_view text, int64_t number) {
  // One pass over the message, so that a %d in the text stays as it is.
  const std::string_view format = message;
  std::string out;
  for (size_t at = 0; at < format.size(); ++at) {
    const char kind = at + 1 < format.size() && format[at] == '%' ? format[at + 1] : '\0';
    if (kind == 's' || kind == 'd') {
      out += kind == 's' ? std::string(text) : std::to_string(number);
      ++at;
    } else {
      out += format[at];
    }
  }
  return out;
}
