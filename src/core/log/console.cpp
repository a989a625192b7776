/*
 * One mutex serializes every printed line and every sink change, so lines from different threads
 * never interleave. The mutex and the sink are function-local statics, built on first use.
 */
#include "core/log/console.h"

#include <cstdio>
#include <mutex>

namespace vantorell::log {
namespace {

std::mutex& console_mutex() {
    static std::mutex m;
    return m;
}

std::function<void(std::string_view)>& console_sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void console(std::string_view line) {
    std::lock_guard lock(console_mutex());
    if (console_sink()) {
        // The sink runs under the lock, so it must not call console or set_console_sink, since the
        // mutex is not recursive.
        console_sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void set_console_sink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(console_mutex());
    console_sink() = std::move(sink);
}

}  // namespace vantorell::log
