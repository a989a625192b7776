/*
 * Installs a console sink that appends each line under a mutex and removes the sink on
 * destruction. lines() copies the list under the lock, and the count and prefix checks work on
 * that copy.
 */
#pragma once
// Catches the program's console lines for the lifetime of the object.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "core/log/console.h"

namespace vantorell::testing {

class ConsoleCapture {
public:
    ConsoleCapture() {
        // The sink captures this, so the destructor replaces it with an empty one.
        log::set_console_sink([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~ConsoleCapture() { log::set_console_sink({}); }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int count(const std::string& line) const {
        const auto all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
    // rfind from position 0 can only match at the start, which makes this a prefix test.
    bool has_prefix(const std::string& prefix) const {
        for (const auto& line : lines()) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace vantorell::testing
