#pragma once
// The program's log: one line per event on standard output, safe to call from any thread.

#include <functional>
#include <string_view>

namespace vantorell::log {

void console(std::string_view line);

// Tests catch the lines instead of printing them; an empty sink restores printing.
void set_console_sink(std::function<void(std::string_view)> sink);

}  // namespace vantorell::log
