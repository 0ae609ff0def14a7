#include "cli_json.h"

#include "cli_output.h"

// Texts come from the GBK codec, which always gives valid UTF-8; should one
// ever not be, its broken bytes are written as U+FFFD rather than failing.
std::string json_text(const Cli_Json& document) {
  return document.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void print_json(const Cli_Json& document) { write_output(json_text(document) + "\n"); }
